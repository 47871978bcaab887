#pragma once
// The police and fortune: officers who take up posts on the street and arrest robbers
// coming home with a haul (the arrest popup; prison itself is the crew's), the
// investigation roulette that may confiscate the gold, and the blacklist whose targets
// the company's floors fire one by one.
//
// Operations keep the game's names; the hubs call them. Times are seconds, positions
// design units (the officer on the city layer).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "game/police/BlackList.h"
#include "game/police/BlackListView.h"
#include "game/police/Cop.h"
#include "game/police/RouletteView.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class CityFeature;
class CrewFeature;
class Income;
class SceneFrame;

class PoliceFeature {
  public:
    PoliceFeature(SceneFrame& frame, Income& income, CityFeature& city, CrewFeature& crew)
        : frame_(frame), income_(income), city_(city), crew_(crew) {}

    // ---- officers (PoliceCops.cpp) ----
    // Every 120 s: one time in ten an officer comes, unless tutorial 6 is pending, a
    // mission runs or the roulette is armed.
    void CopTick(float dt);
    // A new officer at a post drawn on the street, with the caution sign and the siren;
    // one that `arrests` checks for a robber to take from 10 s on, every second.
    void RunCop(bool arrests);
    void PrisonRob(float dt);   // every 10 s: (re)starts the checks
    void PrisonTick(float dt);  // every 1 s: the arrest, if a homebound robber passes
    // The arrest popup for robber `index`: the portrait with a cage dropping onto it.
    void LoadPopup(int index);
    // A tap whose hit square (city coordinates) meets the standing officer: knocked
    // away, with a gem or the ten-fold tap boost. Whether it hit.
    bool TouchOfficer(const eng::Rect& square);
    // The knocked-out officer has flown off: it and the hit effect go.
    void AttackCop(eng::Node* sender);
    void EndGold10Tick(float dt);  // 5 s after the boost began

    // ---- the roulette (PoliceRoulette.cpp) ----
    // Start-up, before the money is read: the confiscations still to settle. A stored
    // roulette or result in a save without a game, or a result outside 0..2, is cleared
    // (logged).
    void CheckStoredRoulette();
    void RouletTick(float dt);   // once, 60 s after start; then RouletTick2
    void RouletTick2(float dt);  // every 180 s
    // The first roulette of the game, from the ticker once the company is rich enough.
    void FirstRoulette(bool& pending);
    // Shows the roulette (nothing while a mission runs). One already on screen stays the
    // one to play.
    void LoadRoulet();
    void RouletDelay(float dt);  // 1 s after: the stop button arms
    void StopRoulet(eng::Node* sender);
    void ApplyRoulet(double rotation);  // the arrow has come to rest
    // A confiscation, kind 0 all the gold, 1 half: stored after those still waiting, on a
    // popup of its own over theirs. Each is settled as itself.
    void LoadRouletResult(int kind);
    // The three ways to settle the newest confiscation on screen (each popup's own buttons
    // settle that popup's).
    void ApplyRouletOK(eng::Node* sender);
    void ApplyRouletGem(eng::Node* sender);
    void ApplyRouletAd(eng::Node* sender);
    // After the safe box's OK and the exit prompt's no: every stored confiscation not on
    // screen comes back, oldest first, then a stored roulette over them.
    void ResumeRoulette();
    // Confiscations waiting to be settled.
    int VerdictsWaiting() const { return static_cast<int>(verdicts_.size()); }
    // The back key cleared the popup layer: the roulette's pieces are gone with it (the
    // store still says what comes back).
    void PopupsCleared();

    // ---- the blacklist (PoliceBlackList.cpp) ----
    void LoadBlackInfo();
    void SaveBlackInfo();
    // Start-up: the stored list, or the first target on a new game.
    void LoadBlackListState();
    // A new game or a retirement: no target fired, the first one next (stored).
    void ResetBlackList();
    // The building tick at `buildLevel`: fires the current target when its tier is
    // reached (one per tick, never during a mission, never after the fifteenth).
    void BlackListStep(int buildLevel);
    void LoadBlackList();       // the list, to look at (the ETC panel's row)
    void LoadBlackListEvent();  // the list, firing the current target
    void NextBlackList();       // the stamp has landed
    // The ending, 2 s after the fifteenth target; the late game sets it.
    std::function<void()> startEnding;
    // Runs startEnding after the ending's delay.
    void ScheduleEnding();

    // ---- state ----
    std::unique_ptr<Cop> cop;             // the officer referenced now, if any
    eng::Ref<eng::Sprite> caution;        // blinking on the UI layer while one stands
    eng::Ref<eng::Sprite> hitEffect;      // the burst where the officer was hit
    RouletteView roulette;                // on the popup layer while it shows
    eng::WeakRef<eng::Node> resultPopup;  // the newest confiscation popup on screen
    eng::WeakRef<eng::Node> arrestPopup;  // the newest arrest popup
    int64_t lastRouletStart = 0;          // Unix seconds; 0: none in this run

    int destFiredIndex = 0;                         // targets fired, 0..16; stored "DestFiredIndex"
    std::array<bool, BlackList::kTargets> fired{};  // stored "isFired%d"
    int blackListTier = 3;                          // the building level of the current target
    BlackListView blackList;
    bool stampPending = false;  // a target is fired and its stamp has not landed yet
    eng::WeakRef<eng::Node> blackListPopup;

  private:
    // The caution sign and the officer's arrest checks go; the officer stays referenced.
    void StandDown();
    // The list on a new popup; a firing hides its OK button until the stamp lands.
    void BuildBlackList();
    // Closes `popup` if it is open (not just the newest one): its own OK or settle button.
    void ClosePopupOf(const eng::WeakRef<eng::Node>& popup);
    // A confiscation waiting, and its popup while that shows.
    struct Verdict {
        int kind;
        eng::WeakRef<eng::Node> popup;
    };
    enum class Settlement { Accept, Bribe, Video };
    void ShowVerdict(Verdict& verdict);
    // Settles the confiscation whose popup is `popup` (nothing if it is not one).
    void Settle(const eng::WeakRef<eng::Node>& popup, Settlement how);
    void SaveVerdicts();
    std::vector<Verdict> verdicts_;  // oldest first, as stored

    SceneFrame& frame_;
    Income& income_;
    CityFeature& city_;
    CrewFeature& crew_;
};
