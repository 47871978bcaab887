// The back key and the exit prompt's answers.
#include <cmath>

#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/bridge/GameSharing.h"
#include "game/state/StoredKeys.h"

void GameScene::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Mute) etc.MuteKey();
    if (key != eng::KeyCode::Back) return;
    if (GameSharing::CloseHostScreen(frame.ctx.host())) return;
    if (exitPrompt.showing()) {
        exitPrompt.Hide();
        return;
    }
    frame.tabs.CloseUI(nullptr);
    // Save as if leaving: a player who answers yes, or kills the game now, loses nothing.
    SaveKey(frame.ctx.store(), key::EndTime, std::floor(frame.ctx.clock().now()));
    frame.SaveGold();
    if (frame.ModalOpen()) {
        // The gold waiting in the safe box lives only in memory: it is collected, not
        // thrown away with its popup.
        const bool collected = safe.CollectBeforeBackKey();
        frame.CloseAllPopups();
        police.PopupsCleared();
        missions.PopupsClosed();
        if (collected) safe.ResumeAfterCollect();
        return;
    }
    if (missions.mission.started()) {
        // A running task keeps the tabs and the events away until it ends: the key offers
        // a way out of it, whatever it is.
        exitPrompt.Ask(
            missions.GiveUpQuestion(),
            [this](eng::Node*) {
                exitPrompt.Hide();
                frame.PlayEffect("sound/button1.wav");
            },
            [this](eng::Node*) {
                exitPrompt.Hide();
                frame.PlayEffect("sound/button1.wav");
                missions.GiveUp();
            });
        return;
    }
    exitPrompt.Show([this](eng::Node* s) { ApplyExitNo(s); },
                    [this](eng::Node* s) { ApplyExitYes(s); });
}

void GameScene::ApplyExitNo(eng::Node*) {
    exitPrompt.Hide();
    frame.PlayEffect("sound/button1.wav");
    police.ResumeRoulette();
}

void GameScene::ApplyExitYes(eng::Node*) {
    eng::Context& ctx = frame.ctx;
    frame.PlayEffect("sound/button1.wav");
    // A box still on screen (a popup closed over it clears the modal flag, so the key
    // prompted) is collected, as any quitting does.
    Quitting();
    exitPrompt.Hide();
    // Taps under the prompt kept earning since the key press saved: save once more.
    SaveKey(ctx.store(), key::EndTime, std::floor(ctx.clock().now()));
    frame.SaveGold();
    ctx.store().flush();
    LeaveScene();
    ctx.director().end();
}
