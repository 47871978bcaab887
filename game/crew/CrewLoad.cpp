// The crew at start-up and after a retirement, putting a robber on the street, and the
// mark that says the next one can be hired.
#include <cmath>
#include <memory>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/crew/CrewFeature.h"
#include "game/crew/CrewSave.h"
#include "game/frame/SceneFrame.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

// Lanes of the street, front to back; a figure on a lower lane is drawn over those behind.
constexpr int kFrontLane = 174;
constexpr int kBackLane = 186;
constexpr int kLaneDepth = 190;  // figure depth = kLaneDepth - lane: 16 at the front, 4 at the back

}  // namespace

RobberStreet CrewFeature::Street() const {
    return {frame_.cityLayer, frame_.goldLabel, &income_, &frame_.soundOn};
}

void CrewFeature::LoadCrew() {
    eng::Context& ctx = frame_.ctx;
    eng::Store& store = ctx.store();
    robManager = std::make_unique<RobManager>(ctx);
    robManager->AllCreate();
    if (!LoadKey(store, key::Rob_Check)) {
        SaveKey(store, key::Rob_Check, true);
        robUnlockIndex = 1;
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
    robUnlockIndex = rows;
}

void CrewFeature::RunRobber(int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    if (!r.figure) return;
    eng::Node* city = frame_.cityLayer.get();
    const int lane = frame_.ctx.random().uniform(kFrontLane, kBackLane);
    const float walkLine = static_cast<float>((r.highLine() ? 4 : 2) * lane);
    r.figure->setAnchorPoint({0, 0});
    r.figure->setPosition(0, walkLine);
    r.SetState(RobberState::Outbound, walkLine, Street());
    if (r.figure->parent() == city) {
        // Back from prison: it is still on the street, on its new lane now.
        r.figure->setLocalZOrder(kLaneDepth - lane);
    } else {
        city->addChild(r.figure, kLaneDepth - lane);
    }
}

void CrewFeature::LoadRob() {
    eng::Store& store = frame_.ctx.store();
    income_.crewGoldPerSecond = LoadRobLevels(store, *robManager);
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
        const double stored = LoadKey(store, key::RobTime(i + 1));
        r.releaseTime = ReleaseTimeFrom(stored, frame_.ctx.clock().now(), i + 1);
        // A damaged time is stored mended: otherwise every start would count a new full term.
        if (static_cast<double>(r.releaseTime) != std::floor(stored))
            SaveKey(store, key::RobTime(i + 1), static_cast<double>(r.releaseTime));
    }
}

void CrewFeature::SaveRob() {
    SaveRobForRetirement(frame_.ctx.store(), *robManager, robUnlockIndex);
}

void CrewFeature::ResetForRetirement() {
    // The old robbers take their figures off the street as they go.
    robManager = std::make_unique<RobManager>(frame_.ctx);
    robManager->AllCreate();
    robUnlockIndex = 1;
    lastBoughtRob = 0;
    rows = {};
    SaveRob();
    income_.crewGoldPerSecond = 0;
}

bool CrewFeature::Held(int row) const {
    auto button = rows.at(static_cast<size_t>(row)).button.lock();
    return button && button->isSelected() && !robber(row).inPrison;
}

void CrewFeature::UpdateAffordableMark() {
    const int next = robUnlockIndex - 1;
    if (!robManager || next < 0 || next >= Robber::kCount) return;
    Robber& r = robber(next);
    if (r.hired) return;
    frame_.UpdateAffordableMark(r.notified, r.basePrice <= pGold, MarkTab::BankJob, tutorial3.mark);
}
