// The tap on the city street and the scene's touch handlers.
#include <cstdio>

#include "engine/app/Context.h"
#include "engine/input/Touch.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

// A touch is handled only while fewer than this many touches are down.
constexpr int kMaxTouches = 3;
// The swipe that closes the panel starts on its top edge: from the close button's y up to
// this much above it, and travels down at least kSwipeDistance.
constexpr float kSwipeEdge = 130;
constexpr float kSwipeDistance = 20;

}  // namespace

float GameScene::TapAmount() {
    float t = tapIncomeTotal;
    if (hacking.gold10) t = t * 10;
    t = t + t;  // hacking income is always doubled
    if (riotOn) t = t + t;
    t = t * companyIncomeMultiplier;
    if (missionRunning) {
        switch (hacking.questKind) {
            case 5:
                t = t * 5;
                hacking.questCollectedGold += t;
                break;
            case 6:
                t = t * 20;
                hacking.questCollectedGold += t;
                break;
            case 8:
            case 9:
            case 10:
            case 11:
                hacking.questTapsLeft -= 1;
                break;
            default:
                break;
        }
    }
    return t;
}

void GameScene::EarnTap(eng::Vec2 point) {
    const float t = TapAmount();
    AddGold(t);
    tapGoldThisSecond += t;
    hacking.tapGoldSinceCutscene += t;
    // The top-bar label catches up when the coin lands.
    GoldEffect(DisplayGold(t, true), point);
    touchCount += 1;
    SaveKey(ctx.store(), key::TouchCount, touchCount);
    PlayEffect("sound/gold_s.wav");
}

eng::Vec2 GameScene::CityPoint(eng::Vec2 screen) const {
    return {screen.x - cityLayer->position().x, screen.y - cityScrollView->position().y};
}

eng::Rect GameScene::HitSquare(eng::Vec2 cityPoint) {
    constexpr float kSide = 200;
    return {cityPoint.x - kSide / 2, cityPoint.y - kSide / 2, kSide, kSide};
}

bool GameScene::TapEarnsGold(eng::Vec2 p) const {
    if (titleShowing || modalPopupOpen) return false;
    if (!panelBackground->isVisible()) {
        // Anywhere on the city layer as its parent sees it; buttons above have taken theirs.
        return cityLayer->boundingBox().containsPoint(p);
    }
    // The panel covers the lower half: only the street above it pays.
    const float half = visibleHeight / 2;
    return eng::Rect(0, half, 1136, half).containsPoint(p);
}

void GameScene::ReleaseCityTouches() {
    // Whatever closed the panel meanwhile, the city gets back what this touch took.
    if (!hacking.cityTouchesHeld) return;
    cityScrollView->setTouchEnabled(true);
    hacking.cityTouchesHeld = false;
}

bool GameScene::onTouchBegan(eng::Touch& touch) {
    const eng::Vec2 p = touch.location();
    hacking.touchesBegun += 1;
    if (hacking.touchesBegun < kMaxTouches) {
        hacking.touchStart = p;
        if (TapEarnsGold(p)) EarnTap(p);
        // Robbers (buff offers, debuffs) and the police officer are tested here next, in
        // that order, against HitSquare(CityPoint(p)); their subsystems add those steps.

        // Dragging the panel's rows must not scroll the city behind them.
        if (panelOpen && p.y < closeButton->position().y && cityScrollView->isTouchEnabled()) {
            cityScrollView->setTouchEnabled(false);
            hacking.cityTouchesHeld = true;
        }
    }
    // The title goes away on any touch, counted or not; the same touch earned nothing.
    if (titleShowing) DismissTitle();
    if (tapClosePopupOpen) {
        tapClosePopupOpen = false;
        modalPopupOpen = false;
        ClosePopup(nullptr);
        PlayEffect("sound/button1.wav");
    }
    return true;
}

void GameScene::onTouchCancelled(eng::Touch&) {
    hacking.holdCounter = 0;
    hacking.touchesBegun = 0;
    ReleaseCityTouches();
}

void GameScene::onTouchEnded(eng::Touch& touch) {
    hacking.holdCounter = 0;
    hacking.touchesBegun = 0;
    const eng::Vec2 end = touch.location();

    const float edge = closeButton->position().y;
    const float startY = hacking.touchStart.y;
    if (startY >= edge && startY <= edge + kSwipeEdge && end.y - startY <= -kSwipeDistance) {
        CloseUI(nullptr);
    }
    ReleaseCityTouches();
    // The mission icon is tested here next; the missions add that step.
}
