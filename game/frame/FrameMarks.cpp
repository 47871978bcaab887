// The pulsing marks over the tabs.
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/frame/SceneFrame.h"

namespace {

// The centre of each tab the affordable marks stand over, by MarkTab.
constexpr float kMarkX[] = {96, 282, 468};

}  // namespace

void SceneFrame::ShowAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = affordableMarks_[static_cast<int>(tab)];
    // One mark a tab: a second call while the mark stands would otherwise lose the reference to
    // the first, and RemoveAffordableMark could no longer find it.
    if (slot.lock()) return;
    slot = AddTabMark(tab);
}

eng::Ref<eng::Sprite> SceneFrame::AddTabMark(MarkTab tab) {
    auto mark = eng::Sprite::create(ctx, "ui/tutorial/texcl.png");
    // Anchored at its foot, so the pulse grows upwards and the mark stays on its spot.
    mark->setAnchorPoint({0.5f, 0});
    mark->setPosition(kMarkX[static_cast<int>(tab)], 6);
    uiLayer->addChild(mark, 5);
    mark->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.25f, 1.5f),
        eng::ScaleTo::create(0.25f, 1),
    })));
    return mark;
}

void SceneFrame::RemoveAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = affordableMarks_[static_cast<int>(tab)];
    if (auto mark = slot.lock()) mark->removeFromParent();
    slot.reset();
}

// Acts only on a change, so it can be called again and again: affordable going no, yes, yes, no
// does nothing, shows, does nothing, removes. Code that removes the mark directly must also clear
// `shown`, or the mark stays away until the tab has been unaffordable once. The tutorial's mark
// gives way to the new one and is not put back.
void SceneFrame::UpdateAffordableMark(bool& shown, bool affordable, MarkTab tab,
                                      eng::WeakRef<eng::Sprite>& tutorialMark) {
    if (affordable && !shown) {
        shown = true;
        ShowAffordableMark(tab);
        if (auto mark = tutorialMark.lock()) mark->removeFromParent();
        tutorialMark.reset();
    } else if (!affordable && shown) {
        shown = false;
        RemoveAffordableMark(tab);
    }
}
