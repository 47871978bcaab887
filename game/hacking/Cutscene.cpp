// The hacking cut-in in the corner while taps earn.
#include "engine/action/Actions.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"
#include "game/hacking/HackingFeature.h"

// Grows the corner picture and loops its four frames while taps bring in gold. CutsceneTick
// compares the gold gathered since its last call with cutsceneShowing, acts only on a change, and
// then zeroes the sum. MakeCutscene has to come first, as the tick does nothing to the picture
// without it.
void HackingFeature::MakeCutscene() {
    hackCutscene = MakePicture(frame_.ctx, "ui/hcut1.png", {12, frame_.visibleHeight - 362}, 0);
    frame_.uiLayer->addChild(hackCutscene, -1);
}

void HackingFeature::CutsceneTick(float /*dt*/) {
    const float gold = tapGoldSinceCutscene;
    if (gold > 0 && !cutsceneShowing && hackCutscene) {
        cutsceneShowing = true;
        hackCutscene->runAction(eng::ScaleTo::create(0.125f, 2));
        HackCutScene(true);
    } else if (gold == 0 && cutsceneShowing && hackCutscene) {
        cutsceneShowing = false;
        HackCutScene(false);
    }
    tapGoldSinceCutscene = 0;
}

void HackingFeature::HackCutScene(bool on) {
    if (on) {
        auto frames = eng::Animate::create(
            {"ui/hcut1.png", "ui/hcut2.png", "ui/hcut3.png", "ui/hcut4.png"}, 0.1f);
        cutsceneAnimation = hackCutscene->runAction(eng::RepeatForever::create(frames));
        return;
    }
    hackCutscene->runAction(eng::ScaleTo::create(0.125f, 0));
    // Only the frame loop is stopped, by its kept handle, so the shrinking started just above runs
    // on.
    if (cutsceneAnimation) hackCutscene->stopAction(cutsceneAnimation);
    cutsceneAnimation.reset();
}
