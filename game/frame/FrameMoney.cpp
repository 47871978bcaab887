// The money counters loaded from the save, kept in it, and shown in the top bar.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";

}  // namespace

// The check keys record that a counter has been set up once. Without Gold_Check, gold starts at 0
// and the flag and a zero touch count are written; with it, both are read back.
void SceneFrame::LoadMoney() {
    eng::Store& store = ctx.store();
    if (!LoadKey(store, key::Gold_Check)) {
        pGold = 0;
        SaveKey(store, key::Gold_Check, true);
        SaveKey(store, key::TouchCount, 0);
    } else {
        pGold = ReadMoney(store, key::Gold);
        touchCount = ReadCount(store, key::TouchCount);
    }
    if (!LoadKey(store, key::TGold_Check)) {
        pTotalGold = 0;
        SaveKey(store, key::TGold_Check, true);
    } else {
        pTotalGold = ReadMoney(store, key::TotalGold);
    }
    // This total has no check key: a reading of 0 is simply written back as 0, which changes no
    // amount.
    pAllTotalGold = ReadMoney(store, key::AllTotalGold);
    if (pAllTotalGold == 0) SaveKey(store, key::AllTotalGold, 0.0f);
    // The counters' plate, so that figures crossing the sky leave the numbers readable.
    auto plate = MakePicture(ctx, "ui/counters.png", {0, visibleHeight});
    // Anchored at its top-left corner, the plate hangs down from the top of the view; depth -1
    // draws it behind the labels at depth 0.
    plate->setAnchorPoint({0, 1});
    uiLayer->addChild(plate, -1);
    goldLabel = NumberLabel("#" + DisplayGold(pGold, true), {12, visibleHeight - 68});
    uiLayer->addChild(goldLabel, 0);
}

void SceneFrame::LoadGems() {
    eng::Store& store = ctx.store();
    DataManager& gemStore = DataManager::shared();
    // The flag tells a new save, which is given 10 gems, from one whose gems are all spent: a
    // stored 0 must stay 0.
    if (!LoadKey(store, key::Gem_Check)) {
        gems = 10;
        SaveKey(store, key::Gem_Check, true);
        gemStore.SetGem(10);
    } else {
        gemStore.LoadGem();
        // The scene's own copy, which ShowGems draws. A change made only in DataManager does not
        // show until this copy follows.
        gems = gemStore.GetGem();
    }
    gemLabel = NumberLabel("@" + std::to_string(gems), {12, visibleHeight - 108});
    uiLayer->addChild(gemLabel, 0);
}

void SceneFrame::SaveGold() {
    WriteMoneyCounters(ctx.store());
}

void SceneFrame::ShowGold() {
    // Before LoadMoney has made the label there is nothing to update; LoadMoney builds the first
    // text from pGold itself.
    if (goldLabel) goldLabel->setString("#" + DisplayGold(pGold, true));
}

void SceneFrame::ShowGems() {
    if (gemLabel) gemLabel->setString("@" + std::to_string(gems));
}

// The label comes back without a parent, so the caller adds it. Scaling works from the lower-left
// anchor, so longer numbers grow to the right.
eng::Ref<eng::Label> SceneFrame::NumberLabel(const std::string& text, eng::Vec2 position) {
    auto label = eng::Label::createWithBMFont(ctx, kFont, text);
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    label->setScale(2);
    return label;
}
