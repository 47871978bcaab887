#pragma once
// One mission from its roll to its end: the state the icon, the offer, the tap handler
// and the per-frame tick share. No nodes: the missions feature shows what this decides.
//
// Life of a mission: Roll (the icon waits, then shows for 2 s) -> a present pays at once
// and Finish; a call is Offered (running from here on), then Started by the offer's OK or
// Withdrawn when the offer is closed any other way -> Tick once per frame until the task
// ends -> the next Roll.
#include <string>

#include "game/missions/MissionTable.h"
#include "game/missions/MissionTerms.h"

class Mission {
  public:
    enum class Outcome {
        Idle,     // no task runs: nothing to do
        Running,  // the task goes on
        Paid,     // a tap challenge was met: `gold` is paid and shown
        Shown,    // a timed boost is over: `gold` is shown, nothing more is paid
        Failed,   // a tap challenge ran out of time: "Fail", nothing paid
    };
    struct Step {
        Outcome outcome = Outcome::Idle;
        float gold = 0;
    };

    int kind = 0;  // 0 none, 1..11
    float delaySeconds = 0;
    bool running = false;  // from the offer to the end of the task
    bool started = false;  // the task of a call runs (its tick is scheduled)
    int tapsLeft = 0;
    int framesLeft = 0;
    float collectedGold = 0;  // kinds 5 and 6: the boosted taps; kind 7: 30 x G at the end

    const MissionKindInfo& info() const { return MissionInfo(kind); }

    // A new mission from a roll in 1..200; a roll outside it gives no mission.
    void Roll(int roll);
    // The call was tapped: its offer is up and the mission counts as running.
    void Offer() { running = true; }
    // The offer's OK (kinds 5 to 11): the task's counters.
    void Start();
    // The offer went away unanswered: nothing is paid, no task runs.
    void Withdraw() { Finish(); }
    // A present paid or a task over: no mission until the next roll.
    void Finish();

    // A tap worth `gold` while the task runs: what it earns. Kinds 5 and 6 multiply it
    // and collect the result; kinds 8 to 11 count the tap.
    float Tap(float gold);
    // One frame of the task; `terms` as they are now.
    Step Tick(const MissionTerms& terms);

    // Gold a present of kinds 1 to 3 pays, or the prize of a challenge (kinds 8 to 11):
    // the kind's factor times T + G or P. 0 for the other kinds.
    static float Reward(int kind, const MissionTerms& terms);

    bool showsTimer() const { return started && kind != 11; }
    bool showsTaps() const { return started && info().family == MissionFamily::TapChallenge; }
};

// "%02d:%02d" of frames / 60 and frames mod 60, as the timer label reads.
std::string MissionTimerText(int frames);
// "%d taps left".
std::string MissionTapsText(int taps);
