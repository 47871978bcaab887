#pragma once
// One mission from its roll to its end: the state the icon, the offer and the per-frame
// tick share. No nodes: the missions feature shows what this decides. What a mission does
// to the taps is the income's (Income::TapAmount reads `taps` while `running` is set);
// this keeps both in step.
//
// Life of a mission: Roll (the icon waits, then shows for 2 s) -> a present pays at once
// and Finish; a call is Offered (running from here on), then Started by the offer's OK or
// Withdrawn when the offer is closed any other way -> Tick once per frame until the task
// ends -> the next Roll.
#include <string>

#include "game/missions/MissionTable.h"
#include "game/state/Income.h"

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

    // `taps` is the income's mission terms, `running` the scene's mission-running flag:
    // both outlive the mission.
    Mission(MissionTaps& taps, bool& running) : taps_(taps), running_(running) {}

    int kind() const { return taps_.kind; }  // 0 none, 1..11
    const MissionKindInfo& info() const { return MissionInfo(taps_.kind); }
    bool running() const { return running_; }
    bool started() const { return started_; }  // the task of a call runs
    int tapsLeft() const { return taps_.tapsLeft; }
    int framesLeft() const { return framesLeft_; }
    // Kinds 5 and 6: the boosted taps so far; kind 7: 30 x G once it is over.
    float collectedGold() const { return taps_.collectedGold; }
    float delaySeconds() const { return delaySeconds_; }

    // A new mission from a roll in 1..200; a roll outside it gives no mission.
    void Roll(int roll);
    // The call was tapped: its offer is up and the mission counts as running.
    void Offer() { running_ = true; }
    // The offer's OK (kinds 5 to 11): the task's counters. Nothing for a present.
    void Start();
    // The offer went away unanswered: nothing is paid, no task runs.
    void Withdraw() { Finish(); }
    // A present paid or a task over: no mission until the next roll.
    void Finish();
    // The player gave the running task up: it ends as one that ran out of time (Failed,
    // nothing paid). Idle if no task runs.
    Step GiveUp();

    // One frame of the task; `terms` as they are now.
    Step Tick(const MissionTerms& terms);

    // Gold a present of kinds 1 to 3 pays, or the prize of a challenge (kinds 8 to 11):
    // the kind's factor times T + G or P. 0 for the other kinds.
    static float Reward(int kind, const MissionTerms& terms);

    bool showsTimer() const { return started_ && taps_.kind != 11; }
    bool showsTaps() const { return started_ && info().family == MissionFamily::TapChallenge; }

  private:
    MissionTaps& taps_;
    bool& running_;
    bool started_ = false;
    int framesLeft_ = 0;
    float delaySeconds_ = 0;
};

// "%02d:%02d" of frames / 60 and frames mod 60, as the timer label reads.
std::string MissionTimerText(int frames);
// "%d taps left".
std::string MissionTapsText(int taps);
