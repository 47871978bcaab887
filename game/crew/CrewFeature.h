#pragma once
// The crew: the 28 robbers on the street, hiring and levelling them in the bank-job panel
// (robber 1 at the top, the newest row to hire at the bottom), and prison.
#include <array>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "game/crew/RobManager.h"
#include "game/frame/Panel.h"
#include "game/frame/PanelRows.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class Income;
class SceneFrame;

// What one tap on the street hit among the robbers (the tutorial's steps 4 and 5 end so).
struct RobberTaps {
    bool offer = false;   // a robber offering a buff
    bool debuff = false;  // a robber showing a debuff and no offer
};

class CrewFeature final : public Panel, public HoldTarget {
  public:
    CrewFeature(SceneFrame& frame, Income& income) : frame_(frame), income_(income) {}

    Robber& robber(int index) { return robManager->at(index); }
    const Robber& robber(int index) const { return robManager->at(index); }
    // What a robber's delivery pays into and shows on: the city layer and the gold label.
    RobberStreet Street() const;

    // Start-up: the 28 robbers, and either the first RobUnlockIndex or the stored crew.
    void LoadCrew();
    // Rebuilds the robbers from the stored levels (set directly, a negative level counts
    // as 0), puts every hired one on the street, jails the stored prisoners with their
    // release times, and sums the crew gold per second.
    void LoadRob();
    // The stored robbers after a retirement: every level 0, each prison flag as it is now,
    // and the current RobUnlockIndex.
    void SaveRob();
    // A retirement: every figure leaves the street, all 28 robbers anew and unhired, one
    // row, no crew income, and that stored (SaveRob).
    void ResetForRetirement();
    // Puts hired robber `index` on the street at the hideout, on a lane drawn at random.
    void RunRobber(int index);

    // The bank-job panel. Rows are rebuilt on opening and after a hire; between rebuilds
    // only labels, pictures and enabled states change.
    void LoadRobberInfo();
    // Hires robber `index` (0-based) if it is not hired, else levels it up, if gold
    // allows; with `refresh` ends with RobUIRefrash. `sender` is not used.
    void BuyRobber(eng::Node* sender, int index, bool refresh);
    // Buys robber `index` out of prison for one gem; nothing without a gem or a prisoner.
    void ReleaseRob(eng::Node* sender, int index);
    // Rewrites row `index`'s labels; with `rebuild` (and a row left to unlock) rebuilds
    // the panel so that the new row shows.
    void ChangeRobInfo(int index, bool rebuild);
    void RobUIRefrash();  // every frame while the panel shows: button states
    // The pending affordable mark over the bank-job tab, from the next robber's price.
    void UpdateAffordableMark();

    // Prison. Jails robber `index`: hidden, stopped, twelve hours; stored "Rob%dPrison".
    void Prison(int index);
    // Every 1 s while the bank-job panel shows a prisoner: the countdown labels, and the
    // release of every robber whose countdown reads zero.
    void PrisonTimeTick(float dt);
    // Every 1 s while a robber is in prison, whatever is open: the releases.
    void PrisonReleaseTick(float dt);
    // A robber out of prison (by time or for a gem): stored free, back on the street, and
    // its row, if the panel shows it, a level-up row again.
    void FreeRobber(int index);

    // Buffs and debuffs (BuffTicks.cpp). Every 20 s: now and then a hired robber without
    // an effect gets a buff offer (the buff tick also saves the gold) or a debuff.
    void BuffTick(float dt);
    void DebuffTick(float dt);
    // Robber `index` takes its buff offer: buffed for two minutes, on its own timer.
    void TakeBuff(int index);
    // Two minutes after robber `index` took its buff: that buff ends.
    void EndBuffTick(int index, float dt);
    // The agent's crew-wide buff: every unlocked robber, the one to hire next included, is
    // buffed; at its end every one of them is again, but a buff taken from an offer keeps
    // its own two minutes.
    void ApplyCrewBuff();
    void EndCrewBuff();
    // A tap on the street hits every robber whose figure meets `square` (city
    // coordinates): an offer is taken (or pays a gem), a debuff is cured. What it hit.
    RobberTaps TouchRobbers(const eng::Rect& square);

    // Panel and HoldTarget.
    void Build() override { LoadRobberInfo(); }
    void Refresh() override { RobUIRefrash(); }
    HoldTarget* Hold() override { return this; }
    int HoldRows() const override { return robUnlockIndex; }
    // A prisoner's row holds the release button: holding it must not level him up.
    bool Held(int row) const override;
    void BuyHeld(int row) override { BuyRobber(nullptr, row, false); }
    int& LastHeld() override { return lastBoughtRob; }

    std::unique_ptr<RobManager> robManager;  // the 28 robbers; replaced at retirement
    // Rows of the panel: hired robbers + 1, at most 28; stored "RobUnlockIndex".
    int robUnlockIndex = 1;
    int lastBoughtRob = 0;  // index of the row bought or held last (an arrest sets it too)

    std::array<PanelRow, Robber::kCount> rows;
    ButtonPictures hireButton, lvupButton, releaseButton;  // in the scene's language

    // Tutorial step 3 (the guidance shows it): a finger on robber 1's button; the first
    // hire ends it.
    RowTutorial tutorial3;
    void ShowTutorial3();  // the step waits, with its mark over the bank-job tab

  private:
    // The prisoners' terms now: every robber whose countdown reads zero goes free; with
    // `showCountdown` the panel's rows show the time left. The ticks stop with the last.
    void CountPrison(bool showCountdown);

    SceneFrame& frame_;
    Income& income_;
};
