// The game scene's saving and loading of the money and the PCs.
#include "engine/app/Context.h"
#include "game/app/GameScene.h"
#include "game/state/SaveLoad.h"

float GameScene::LoadGold(const std::string&) {
    return ReadMoney(ctx.store(), key::Gold);
}

float GameScene::LoadGold2() {
    return ReadMoney(ctx.store(), key::TotalGold);
}

void GameScene::SaveGold() {
    WriteMoneyCounters(ctx.store());
}

void GameScene::LoadHack() {
    tapIncomeTotal = LoadHackLevels(ctx.store(), hacking.hackManager);
}

void GameScene::SaveHack() {
    SaveHackForRetirement(ctx.store(), hacking.hackUnlockIndex);
}
