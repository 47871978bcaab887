// A broken invariant stops the monkey's play with the seed, the time and the steps that led
// there (that one seed plays one game is runner_checks.sh's).
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "Monkey.h"

namespace {

class MonkeyPlay : public GameTest {
  protected:
    std::string Play(MonkeyOptions o) {
        Monkey monkey(
            o, [this]() -> eng::Harness& { return *h; }, [] { return std::string(); });
        return monkey.Play();
    }
};

TEST_F(MonkeyPlay, ABrokenInvariantStopsThePlayAndSaysWhereAndHow) {
    Start();
    MonkeyOptions o;
    o.seconds = 30;
    o.seed = 9;
    o.restarts = false;
    o.nodeLimit = 20;  // the game scene alone holds more
    const std::string failure = Play(o);
    EXPECT_NE(failure.find("monkey seed 9, rate 4: after 1.00 s of play: the scene holds "),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("nodes (at most 20). Latest steps:"), std::string::npos) << failure;
}

}  // namespace
