// The info panel under the city: its picture and its five figures.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"

void SceneFrame::MakeInfoPicture() {
    info.picture = MakePicture(ctx, Localized("info_text.png"), {0, 80}, 1);
    uiLayer->addChild(info.picture, -1);
    // On a screen taller than 16:9 the city ends above the info panel: a console fills
    // the gap (elsewhere it lies under the info panel).
    auto console = MakePicture(ctx, "ui/console.png", {0, visibleHeight - 944});
    console->setAnchorPoint({0, 1});
    uiLayer->addChild(console, -2);
}

void SceneFrame::MakeInfoLabels(const Income& income) {
    info.allTotalGold = NumberLabel("", {506, 292});
    info.touchCount = NumberLabel("", {471, 240});
    info.goldPerTap = NumberLabel("", {506, 136});
    info.goldPerSecond = NumberLabel("", {506, 84});
    info.goldPerSecondWithTaps = NumberLabel("", {506, 188});
    for (auto& label : {info.allTotalGold, info.touchCount, info.goldPerTap, info.goldPerSecond,
                        info.goldPerSecondWithTaps}) {
        uiLayer->addChild(label, -1);
    }
    ChangeInfoLabels(income);
}

void SceneFrame::ChangeInfoLabels(const Income& income) {
    float perSecond = income.ShownCrewIncome();
    info.allTotalGold->setString(DisplayGold(pAllTotalGold, true));
    info.touchCount->setString(std::to_string(touchCount));
    info.goldPerTap->setString(DisplayGold(income.ShownTapIncome(), true));
    info.goldPerSecond->setString(DisplayGold(perSecond, false));
    info.goldPerSecondWithTaps->setString(DisplayGold(perSecond + income.tapGoldThisSecond, false));
}
