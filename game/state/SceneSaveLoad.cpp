// The game scene's saving and loading of the money and the PCs.
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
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

void GameScene::LoadRob() {
    eng::Store& store = ctx.store();
    crewGoldPerSecond = LoadRobLevels(store, *crew.robManager);
    for (int i = 0; i < Robber::kCount; ++i) {
        Robber& r = robber(i);
        if (r.hired) RunRobber(i);
        if (!LoadKey(store, key::RobPrison(i + 1))) continue;
        if (!r.hired) {
            // Only a hired robber can be arrested; the flag is left in the store as it is.
            eng::log("saved \"%s\" is set for a robber not hired; it is ignored",
                     key::RobPrison(i + 1).name.c_str());
            continue;
        }
        Prison(i);
        r.releaseTime =
            ReleaseTimeFrom(LoadKey(store, key::RobTime(i + 1)), ctx.clock().now(), i + 1);
    }
}

void GameScene::SaveRob() {
    SaveRobForRetirement(ctx.store(), *crew.robManager, crew.robUnlockIndex);
}
