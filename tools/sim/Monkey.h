#pragma once
// A seeded random player: taps anywhere (the street, the panels, the tabs, the popups),
// drags, holds, several fingers, the back key, leaving and coming back, clock jumps and
// restarts, at a chosen rate, for a stretch of simulated time. Every simulated second it
// checks the invariants; the first that breaks ends the play with the seed, the time and
// the steps that led there (in scenario form, so they can be replayed by hand).
//
// The same seed on the same save plays the same game.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "Draws.h"
#include "Invariants.h"

namespace eng {
class Harness;
}

struct MonkeyOptions {
    double seconds = 60;   // simulated play
    double rate = 4;       // actions per simulated second, on average
    uint64_t seed = 1;     // the monkey's own draws (the game's are seeded apart)
    bool restarts = true;  // may close the game and start it again
    size_t nodeLimit = InvariantCheck::kDefaultNodeLimit;
};

class Monkey {
  public:
    // `harness` answers the harness in use (a restart makes a new one); `restart` closes the
    // game and starts it again on the same save, answering "" or what went wrong.
    Monkey(MonkeyOptions options, std::function<eng::Harness&()> harness,
           std::function<std::string()> restart);

    // Plays. "" when every check held; otherwise what broke, with the seed, the simulated
    // time and the latest steps.
    std::string Play();

    // What was done, as JSON fields (",\"actions\":{...},\"checks\":N").
    std::string Report() const;

  private:
    uint64_t Next();
    double Uniform(double lo, double hi);
    int Pick(int n);
    bool Chance(double p);

    // Runs `n` frames, checking the invariants at each simulated second; false when one
    // broke (failure_ says what).
    bool Frames(int n);
    // A finger goes down ('d'), moves ('m') or comes up ('u'), handled in one frame.
    bool Touch(char phase, float x, float y, int finger = 0);
    bool Act();
    void Note(const std::string& kind, const std::string& step);

    MonkeyOptions options_;
    std::function<eng::Harness&()> harness_;
    std::function<std::string()> restart_;
    InvariantCheck check_;
    Draws draws_;
    long frames_ = 0;  // simulated frames played
    long checks_ = 0;
    std::string failure_;
    std::deque<std::string> latest_;  // the latest steps, oldest first
    std::map<std::string, long> counts_;
};
