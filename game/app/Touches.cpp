// The game scene's touch dispatch and its scroll views, in the game's order.
#include "engine/input/Touch.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"

namespace {

// A touch is handled only while fewer than this many touches are down.
constexpr int kMaxTouches = 3;

}  // namespace

void GameScene::onEnter() {
    eng::Layer::onEnter();
    auto touches = std::make_shared<eng::TouchListener>();
    touches->swallow = true;
    touches->onBegan = [this](eng::Touch& touch) { return onTouchBegan(touch); };
    touches->onEnded = [this](eng::Touch& touch) { onTouchEnded(touch); };
    touches->onCancelled = [this](eng::Touch& touch) { onTouchCancelled(touch); };
    addTouchListener(touches);
}

bool GameScene::onTouchBegan(eng::Touch& touch) {
    const eng::Vec2 p = touch.location();
    touchesBegun += 1;
    if (touchesBegun < kMaxTouches) {
        frame.touchStart = p;
        if (hacking.TapEarnsGold(p)) hacking.EarnTap(p);
        const eng::Vec2 c = city.CityPoint(p);
        const eng::Rect square = CityFeature::HitSquare(c);
        guidance.RobbersTapped(crew.TouchRobbers(square));
        if (police.TouchOfficer(square)) guidance.OfficerHit();
        GuardPanelDrag(p);
    }
    // The title goes away on any touch, counted or not; the same touch earned nothing.
    if (frame.titleShowing) title.DismissTitle();
    frame.CloseTapClosePopup();
    return true;
}

void GameScene::onTouchEnded(eng::Touch& touch) {
    frame.tabs.ReleaseHold();
    touchesBegun = 0;
    frame.tabs.CloseOnSwipe(frame.touchStart.y, touch.location().y);
    ReleaseCityTouches();
    missions.TouchEnded(touch.location());
}

void GameScene::onTouchCancelled(eng::Touch&) {
    frame.tabs.ReleaseHold();
    touchesBegun = 0;
    ReleaseCityTouches();
}

void GameScene::scrollViewDidScroll(eng::ScrollView* view) {
    if (view == frame.panelScrollView.get()) {
        frame.tabs.RememberOffset();
        return;
    }
    if (view != frame.cityScrollView.get()) return;
    city.FollowScroll();
    if (city.ScrolledFarLeft()) guidance.SlideLearned();
}

void GameScene::GuardPanelDrag(eng::Vec2 p) {
    eng::ScrollView& cityView = *frame.cityScrollView;
    if (frame.panelOpen && p.y < frame.tabs.closeButton->position().y &&
        cityView.isTouchEnabled()) {
        cityView.setTouchEnabled(false);
        cityTouchesHeld = true;
    }
}

void GameScene::ReleaseCityTouches() {
    // Whatever closed the panel meanwhile, the city gets back what this touch took.
    if (!cityTouchesHeld) return;
    frame.cityScrollView->setTouchEnabled(true);
    cityTouchesHeld = false;
}
