#pragma once
// The agent's missions: the icon that pops up near the top of the city (a present, or a
// ringing call), the offer popup with the agent, the task's timer and taps labels, the
// rewards and the falling coins. Off until stored "isQuest" is true.
//
// Node fields point at nodes the layers own: weak, except the icon, which lives as long
// as the scene.
#include <string>

#include "engine/base/Types.h"
#include "game/missions/FallingCoins.h"
#include "game/missions/Mission.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class CrewFeature;
class Income;
class SceneFrame;

class MissionsFeature {
  public:
    MissionsFeature(SceneFrame& frame, Income& income, CrewFeature& crew);

    // Start-up: the icon, and the first mission if missions are on.
    void LoadMissions();
    // The (empty) icon at scale 2 on the UI layer.
    void CreateQuest();
    // Switches the missions on for good (the last tutorial step): stored "isQuest" and
    // the first mission at once.
    void SwitchOn();
    // Rolls the next mission and starts its icon's appearance: a present grows in place,
    // a call drops in from above the screen; either waits its delay, shows for 2 s, then
    // HideQuest.
    void StartQuest();
    // An appearance nobody tapped: the icon goes up out of sight, the next mission rolls.
    void HideQuest();
    // A touch ended at `p` (screen): on the icon with no popup open, the icon leaves the
    // screen and setQuest runs. Says whether it did.
    bool TouchEnded(eng::Vec2 p);
    // The icon was tapped: a present pays; a call closes the panel and opens its offer.
    void setQuest();
    // Pays a present, or starts a call's task (the offer's OK).
    void ApplyQuest(int kind);
    // Every frame while a task runs: its labels, its end.
    void QuestTimeTick(float dt);
    // `count` coins (at most 100) fall down the screen.
    void QuestEffect(int count);
    // 30 s after kind 7 started: every unlocked robber's buff ends (one taken from an
    // offer keeps its own two minutes).
    void EndAllBuffTick(float dt);
    // The back key closed every popup: an offer that was up is withdrawn unpaid and the
    // next mission rolled, so nothing is left running.
    void PopupsClosed();
    // The back key over a running task asks this (in the scene's language), so that no
    // task (the 500 taps have no time limit) keeps the tabs and events away for good.
    std::string GiveUpQuestion() const;
    // The answer yes: the task fails as one that ran out of time; the next mission rolls.
    void GiveUp();

    Mission mission;
    float prize = 0;                      // shown in the offer of kinds 8 to 11
    eng::Ref<eng::Sprite> icon;           // the mission icon on the UI layer
    eng::WeakRef<eng::Sprite> offer;      // the offer popup while it is up
    eng::WeakRef<eng::Label> timerLabel;  // "%02d:%02d" while a timed task runs
    eng::WeakRef<eng::Label> tapsLabel;   // "%d taps left" while a challenge runs
    FallingCoins coins;

  private:
    // The offer goes from the popup stack.
    void RemoveOffer();
    // A label that grows, waits, fades and goes: a reward, a sum or "Fail".
    void ShowResult(const std::string& text);
    // Gold into the three counters, the gold label, the save.
    void Pay(float gold);
    void RemoveTaskLabels();
    // The end of a task, as the tick found it.
    void EndTask(const Mission::Step& step);

    SceneFrame& frame_;
    Income& income_;
    CrewFeature& crew_;
};
