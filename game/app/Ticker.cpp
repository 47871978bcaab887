// The game scene's one-second heartbeat, in the game's order.
#include "game/app/GameScene.h"
#include "game/app/OnlinePlay.h"

void GameScene::SaveGoldTick(float) {
    frame.ChangeInfoLabels(income);
    // Must come before the reset below, or the hint would always be given 0.
    guidance.TapHintTick(income.tapGoldThisSecond);
    income.tapGoldThisSecond = 0;
    // The return is settled first and then marked as settled, in that order.
    if (frame.BackFromAway()) {
        safe.SettleComingBack();
        frame.SettledComingBack();
    }
    guidance.TutorialTick();
    hacking.UpdateAffordableMark();
    crew.UpdateAffordableMark();
    safe.UpdateAffordableMark();
    guidance.SlideHintTick();
    police.FirstRoulette(guidance.rouletFirstPending);
    // Null when there is no online play.
    if (session.online) session.online->Tick(*this);
}
