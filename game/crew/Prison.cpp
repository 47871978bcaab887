// Robbers in prison: jailing, the countdown to release, and coming out.
#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/crew/CrewFeature.h"
#include "game/crew/CrewText.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Timers.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

// Jails a robber, counts its term down and lets it out again. Jailing hides the figure, has
// SetState stop its leg and set the release time, saves the flag and schedules two ticks. Both
// ticks run the same count over the robbers, and one of them may also write the countdown into the
// panel rows. A robber whose seconds have run out goes to FreeRobber, and the pass that finds
// nobody left inside unschedules both ticks.
void CrewFeature::Prison(int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    lastBoughtRob = i;
    if (r.figure) r.figure->setVisible(false);
    r.SetState(RobberState::Jailed, 0, {});
    SaveKey(frame_.ctx.store(), key::RobPrison(i + 1), true);
    frame_.Schedule(timer::PrisonTimeTick, [this](float dt) { PrisonTimeTick(dt); });
    frame_.Schedule(timer::PrisonReleaseTick, [this](float dt) { PrisonReleaseTick(dt); });
    frame_.Unschedule(timer::PrisonTick);
}

void CrewFeature::PrisonTimeTick(float) {
    CountPrison(frame_.panelOpen && frame_.openPanel == PanelId::BankJob);
}

// Writes no label, so releases through this tick do not depend on which panel is open.
void CrewFeature::PrisonReleaseTick(float) {
    CountPrison(false);
}

void CrewFeature::CountPrison(bool showCountdown) {
    const double now = frame_.ctx.clock().now();
    bool anyLeft = false;
    for (int i = 0; i < Robber::kCount; ++i) {
        Robber& r = robber(i);
        if (!r.inPrison) continue;
        // The row and the release read the same whole seconds: free at "00:00:00".
        const int64_t left = r.PrisonSecondsLeft(now);
        if (showCountdown) {
            // The row holds its label weakly: if the label is gone, only the text is skipped and
            // the release below still happens.
            if (auto label = rows[i].second.lock())
                label->setString(PrisonCountdown(static_cast<double>(left)));
        }
        // The count is cut toward zero: with 0.4 s to go it is already 0 and the robber comes out,
        // with 1.2 s it is 1 and the ticks go on.
        if (left <= 0) {
            FreeRobber(i);
        } else {
            anyLeft = true;
        }
    }
    if (anyLeft) return;
    frame_.Unschedule(timer::PrisonTimeTick);
    frame_.Unschedule(timer::PrisonReleaseTick);
}

void CrewFeature::FreeRobber(int i) {
    Robber& r = robber(i);
    r.inPrison = false;
    SaveKey(frame_.ctx.store(), key::RobPrison(i + 1), false);
    if (r.figure) r.figure->setVisible(true);
    RunRobber(i);

    // The row, if the panel shows it, becomes the level-up row a rebuild would make.
    PanelRow& row = rows[i];
    auto button = row.button.lock();
    // Without a live button there is no row to change; the robber is already free and running by
    // now.
    if (!button) return;
    if (auto cage = row.cover.lock()) cage->removeFromParent();
    row.cover.reset();
    button->setNormalImage(lvupButton.normal);
    button->setSelectedImage(lvupButton.pressed);
    button->setDisabledImage(lvupButton.disabled);
    button->setCallback([this, i](eng::Node* s) { BuyRobber(s, i, true); });
    // Gold exactly equal to the price is enough.
    button->setEnabled(r.price <= pGold);
    if (auto l = row.price.lock()) l->setString("#" + DisplayGold(r.price, true));
    if (auto l = row.second.lock()) l->setString(NextRateText(r.nextGoldPerSecond));
}
