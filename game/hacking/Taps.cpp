// A tap on the city street, and the hacking help caption that says what it earns.
#include <limits>
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/hacking/HackingFeature.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kHackCaption[3][2] = {
    {"Hacking income : Every tap on the screen takes ", " gold from the bank."},
    {"해킹 수익 : 탭할 때마다 은행을 해킹해 ", "골드씩 빼냅니다."},
    {"ハッキング収入 : タップするたびに銀行をハッキングして、", "ゴールドを盗みます。"},
};

}  // namespace

bool HackingFeature::TapEarnsGold(eng::Vec2 p) const {
    const SceneFrame& f = frame_;
    if (f.titleShowing || f.ModalOpen()) return false;
    if (!f.tabs.panelBackground->isVisible()) {
        // Anywhere on the city layer as its parent sees it; buttons above have taken theirs.
        return f.cityLayer->boundingBox().containsPoint(p);
    }
    // The panel covers the lower half: only the street above it pays.
    const float half = f.visibleHeight / 2;
    return eng::Rect(0, half, kCityLayerSize.width, half).containsPoint(p);
}

void HackingFeature::EarnTap(eng::Vec2 point) {
    SceneFrame& f = frame_;
    const float t = income_.TapAmount(f.missionRunning);
    AddGold(f.ctx.store(), t);
    income_.tapGoldThisSecond += t;
    tapGoldSinceCutscene += t;
    // The top-bar label catches up when the coin lands.
    f.GoldEffect(DisplayGold(t, true), point);
    // Counted up to the most an int holds, where it stays.
    if (f.touchCount < std::numeric_limits<int>::max()) f.touchCount += 1;
    SaveKey(f.ctx.store(), key::TouchCount, f.touchCount);
    f.PlayEffect("sound/gold_s.wav");
}

std::string HackingFeature::HelpText() const {
    const int l = LanguageIndex(frame_.language);
    return kHackCaption[l][0] + DisplayGold(income_.ShownTapIncome(), true) + kHackCaption[l][1];
}
