// The crew in the game scene: the robbers at start-up and putting one on the street.
#include <memory>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/state/StoredKeys.h"

namespace {

// Lanes of the street, front to back; a figure on a lower lane is drawn over those behind.
constexpr int kFrontLane = 174;
constexpr int kBackLane = 186;
constexpr int kLaneDepth = 190;  // figure depth = kLaneDepth - lane: 16 at the front, 4 at the back

}  // namespace

RobberStreet GameScene::Street() const {
    return {cityLayer, goldLabel};
}

void GameScene::LoadCrew() {
    eng::Store& store = ctx.store();
    crew.robManager = std::make_unique<RobManager>(ctx);
    crew.robManager->AllCreate();
    if (!LoadKey(store, key::Rob_Check)) {
        SaveKey(store, key::Rob_Check, true);
        crew.robUnlockIndex = 1;
        SaveKey(store, key::RobUnlockIndex, 1);
        return;
    }
    LoadRob();
    // Every hired robber keeps its row, and the row after the last hired one offers the
    // next; a damaged index is brought back into 1..28 (and left in the store as it is).
    const int stored = LoadKey(store, key::RobUnlockIndex);
    int highestHired = 0;
    for (int i = 0; i < Robber::kCount; ++i) {
        if (robber(i).hired) highestHired = i + 1;
    }
    const int needed = highestHired < Robber::kCount ? highestHired + 1 : Robber::kCount;
    int rows = stored;
    if (rows < needed) rows = needed;
    if (rows > Robber::kCount) rows = Robber::kCount;
    if (rows != stored) {
        eng::log("saved \"RobUnlockIndex\" is %d; showing %d rows of the bank-job panel", stored,
                 rows);
    }
    crew.robUnlockIndex = rows;
}

void GameScene::RunRobber(int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    if (!r.figure) return;
    const int lane = ctx.random().uniform(kFrontLane, kBackLane);
    const float walkLine = static_cast<float>((r.highLine() ? 4 : 2) * lane);
    r.figure->setAnchorPoint({0, 0});
    r.figure->setPosition(0, walkLine);
    r.SetState(RobberState::Outbound, walkLine, Street());
    if (r.figure->parent() == cityLayer.get()) {
        // Back from prison: it is still on the street, on its new lane now.
        r.figure->setLocalZOrder(kLaneDepth - lane);
    } else {
        cityLayer->addChild(r.figure, kLaneDepth - lane);
    }
}
