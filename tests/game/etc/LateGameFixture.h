#pragma once
// The running game for the shop, riot, retirement and ending tests.
#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "tests/game/GameFixture.h"

class LateGameTest : public GameTest {
  protected:
    ShopFeature& shop() const { return scene->shop; }
    RiotFeature& riot() const { return scene->riot; }
    RetireFeature& retire() const { return scene->retire; }

    // How often achievement `id` was unlocked through the host.
    int Unlocked(int id) const {
        int n = 0;
        for (const auto& call : h->context().host().calls()) {
            n += call.method == "openAchievement" && call.args.size() == 1 &&
                 call.args[0] == eng::HostValue(id);
        }
        return n;
    }
    // Runs the preparations in turn.
    static std::function<void(eng::Store&)> All(
        std::vector<std::function<void(eng::Store&)>> steps) {
        return [steps](eng::Store& s) {
            for (const auto& step : steps) step(s);
        };
    }
};
