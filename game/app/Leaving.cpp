// The game scene's leaving steps.
#include "game/app/GameScene.h"
#include "game/frame/SceneUtil.h"

void GameScene::onExit() {
    LeaveScene();
    eng::Layer::onExit();
}

void GameScene::LeaveScene() {
    if (left_) return;
    // Set before the steps run, so onExit after a quit through the prompt does not repeat them.
    left_ = true;
    RunLeavingSteps(frame.ctx, *this);
}

void GameScene::Quitting() {
    safe.CollectBeforeQuitting();
}
