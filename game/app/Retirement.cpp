// The retirement's steps, in the game's order: what the run gives up and what it keeps.
#include "game/app/GameScene.h"

void GameScene::ApplyRetireYes(eng::Node*) {
    frame.tabs.CloseUI(nullptr);
    frame.Unschedule(timer::RiotTimeTick);  // the riot itself goes on
    retire.PayBonus();
    retire.ResetGold();
    city.ResetForRetirement();
    hacking.ResetForRetirement();
    crew.ResetForRetirement();
    safe.ResetForRetirement();
    retire.ResetTapCount();
    police.ResetBlackList();
    guidance.ResetForRetirement();
    retire.FinishRetirement();
}
