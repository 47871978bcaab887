#pragma once
// The guidance: the tutorial steps that teach a new player one gesture at a time (tap,
// swipe, upgrade a PC, hire a robber, take a buff, cure a debuff, hit a cop), the tap and
// swipe hints, and the five-page how-to-play popup the ETC panel replays.
//
// A step goes pending (its stored "done" key is false) -> shown (once per run, when the
// ticker finds its condition) -> done (its gesture made: the key is stored). A step shown
// and not done shows again after a restart. Steps 2 and 3 live on the hacking and crew
// panels (those features end them); steps 4 to 6 end here, on the taps the touch hub
// reports. Hint nodes are weak: their layers or figures own them.
#include <array>

#include "engine/base/Types.h"
#include "game/guidance/TutorialRules.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class CityFeature;
class CrewFeature;
struct RobberTaps;
class HackingFeature;
class MissionsFeature;
class PoliceFeature;
class SceneFrame;

class GuidanceFeature {
  public:
    GuidanceFeature(SceneFrame& frame, HackingFeature& hacking, CrewFeature& crew,
                    CityFeature& city, PoliceFeature& police, MissionsFeature& missions)
        : frame_(frame),
          hacking_(hacking),
          crew_(crew),
          city_(city),
          police_(police),
          missions_(missions) {}

    // Start-up: the pending tutorials (into the frame), the first roulette and the slide.
    void LoadGuidance();

    // ---- the ticker's steps ----
    // Every second: the tap hint comes on the fifth second without a tap while the player
    // has no gold, and goes with the first second that has one (`tapGold` > 0). Taps do
    // not reset the idle count; it only counts while no hint shows.
    void TapHintTick(float tapGold);
    // Every second, after the tap hint: each step whose condition holds shows, in order.
    void TutorialTick();
    // Every second: once gold passes 10, the arrow and the finger that show the city
    // slides, once.
    void SlideHintTick();

    // ---- the steps ----
    void Tutorial2();  // the mark over the hacking tab; a finger on PC 1's button
    void Tutorial3();  // the mark over the bank-job tab; a finger on robber 1's button
    void Tutorial4();  // robber 1 offers a buff, with an arrow and its text
    void Tutorial5();  // robber 2 gets a debuff, with an arrow and its text
    void Tutorial6();  // an officer who never arrests, with an arrow and its text
    // The swipe demonstration, a loop: the finger presses at the right, drags left, lifts.
    void SlideAction();
    void SlideAction2();
    void SlideAction3();

    // ---- the gestures (the touch hub reports them) ----
    // A tap hit robbers: one offering a buff ends step 4, one with a debuff step 5 (also
    // when the step stood aside: the gesture is learnt all the same).
    void RobbersTapped(RobberTaps hit);
    // A tap knocked the officer away: it ends step 6, which switches the missions on and
    // unlocks the company upgrade.
    void OfficerHit();
    // The player has scrolled the city far enough: the arrow and finger go, the slide is
    // learned.
    void SlideLearned();
    // A retirement: robbers and officer are new, so a step 4 to 6 shown and not done
    // loses its figure; it may show again in this run.
    void ResetForRetirement();

    // ---- the replay (TutorialReplay.cpp) ----
    // The how-to-play popup on its last page seen (modal; the panel closes first).
    void LoadPopuptuto();
    void prevPop(eng::Node* sender);  // page - 1, from 1 to 5
    void nextPop(eng::Node* sender);  // page + 1, from 5 to 1
    static constexpr int kReplayPages = 5;

    // Whether step `step` has shown in this run and waits for its gesture.
    bool Waiting(int step) const;

    bool slideHintShown = false;      // stored "isSlide"
    bool slideDone = false;           // scrolled far enough since the arrow came
    bool rouletFirstPending = false;  // not stored "FirstRoulet"

    int idleSeconds = 0;  // without taps, while no tap hint shows
    bool tapHintShown = false;
    eng::WeakRef<eng::Sprite> tapHint;      // "ui/tutorial/ttap.png" on the UI layer
    eng::WeakRef<eng::Sprite> slideArrow;   // "ui/tutorial/tsarrow.png" on the UI layer
    eng::WeakRef<eng::Sprite> slideFinger;  // the swipe demonstration's finger

    // Steps 4 to 6 while they wait: the arrow on the figure and the text on the UI layer.
    struct Pointer {
        eng::WeakRef<eng::Sprite> arrow, text;
    };
    std::array<Pointer, tutorial::kLast + 1> pointers;
    eng::WeakRef<eng::Node> replayPopup;  // the how-to-play popup while it shows
    eng::WeakRef<eng::Sprite> replayPicture;

  private:
    TutorialFacts Facts() const;
    // Steps 4 and 5 waiting on a mark their robber no longer shows: a mark gone otherwise
    // than by the tap (the crew-wide buff took the offer) brings the step again when it is
    // due; a robber in prison makes the step stand aside for this run, so that it keeps
    // the random offers away no longer. Neither is stored: a restart shows it again.
    void CheckMarks();
    void Withdraw(int step);
    // The blinking arrow on `figure` at (x, y) and the step's text, for step `step`.
    void Point(int step, eng::Sprite& figure, float y, const char* text);
    // Step `step`'s gesture is made: its pointer goes and its key is stored.
    void Done(int step);
    void ShowReplayPage();
    void CloseReplay();

    // Shown in this run, by step (steps 2 and 3 keep theirs on their features).
    std::array<bool, tutorial::kLast + 1> shown_{};
    // Stood aside in this run (CheckMarks), by step.
    std::array<bool, tutorial::kLast + 1> stoodAside_{};
    int replayPage_ = 1;

    SceneFrame& frame_;
    HackingFeature& hacking_;
    CrewFeature& crew_;
    CityFeature& city_;
    PoliceFeature& police_;
    MissionsFeature& missions_;
};
