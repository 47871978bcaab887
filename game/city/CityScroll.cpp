// What the scene does when either of its scroll views moves.
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kCityViewHeight = 944;
// Scrolled this far left the player has learned the slide.
constexpr float kSlideLearnedX = -380;

}  // namespace

void GameScene::scrollViewDidScroll(eng::ScrollView* view) {
    if (view == panelScrollView.get()) {
        // Reopening the tab shows the list where it was left.
        if (openPanel >= 0 && openPanel < static_cast<int>(panelOffsets.size())) {
            panelOffsets[openPanel] = panelScrollView->contentOffset().y;
        }
        return;
    }
    if (view != cityScrollView.get()) return;

    // The far backdrop follows at half speed, for drags that began on the city.
    if (hacking.touchStart.y >= visibleHeight - kCityViewHeight) {
        backdropLayer->setPositionX(cityLayer->positionX() / 2);
    }
    if (cityLayer->positionX() <= kSlideLearnedX && !city.slideDone) {
        city.slideDone = true;
        slideHintShown = true;
        SaveKey(ctx.store(), key::isSlide, true);
        if (auto arrow = state.slideArrow.lock()) arrow->removeFromParent();
        state.slideArrow.reset();
        // The guidance's demonstrating hand is removed here too once it exists.
    }
}
