// The ETC panel open, headless: the per-frame refresh of its buttons alone, and a whole
// frame of the game with the list showing. Nothing is held and nothing changes, so the
// refresh only reads the state and confirms each button's enabled state.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/node/Node.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

namespace {

struct EtcOpen {
    std::unique_ptr<eng::Harness> h;
    QrnApplication app;
    GameScene* scene = nullptr;

    bool Open() {
        eng::HarnessOptions options;
        options.assetRoot = QRN_ASSETS;
        h = std::make_unique<eng::Harness>(options);
        h->store().setBool("isIntro", true);
        if (!h->start(app)) return false;
        h->seconds(2.6);
        scene = dynamic_cast<GameScene*>(
            h->find([](eng::Node& n) { return dynamic_cast<GameScene*>(&n) != nullptr; }));
        if (!scene) return false;
        h->tap(375, 1000);  // the title
        h->seconds(1);
        scene->frame.tabs.ViewUI_safe(nullptr);
        pGold = 1e6f;  // the safe box's upgrade can be paid
        h->frames(2);
        return scene->frame.panelOpen && scene->frame.openPanel == PanelId::Etc;
    }
};

void EtcRefresh(benchmark::State& state) {
    EtcOpen game;
    if (!game.Open()) {
        state.SkipWithError("the ETC panel did not open");
        return;
    }
    for (auto _ : state) game.scene->etc.SafeUIRefrash();
}

void EtcPanelFrame(benchmark::State& state) {
    EtcOpen game;
    if (!game.Open()) {
        state.SkipWithError("the ETC panel did not open");
        return;
    }
    for (auto _ : state) game.h->frames(1);
}

}  // namespace

BENCHMARK(EtcRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(EtcPanelFrame)->Unit(benchmark::kMicrosecond);
