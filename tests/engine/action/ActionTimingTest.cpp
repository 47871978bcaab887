// Exact time over long runs: carried-over time, instants passed over by long frames, rates that
// change while an action runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/node/Node.h"

using namespace eng;

namespace {

// The nearest float to 1/60 lies slightly above it, about 0.0166666675, so sixty steps add up to a
// hair over one second. Tests that count frames therefore mostly allow one frame either way.
constexpr float kFrame = 1.0f / 60;

// Steps until the action is done; returns the number of frames it took (or `limit`).
int framesUntilDone(Action& action, int limit, float dt = kFrame) {
    // Counting starts at 1, so the result is the number of steps made, including the one that
    // finished the action.
    for (int frame = 1; frame <= limit; ++frame) {
        action.step(dt);
        if (action.isDone()) return frame;
    }
    // The limit also comes back when the action ends exactly on the last step, so callers pass one
    // far above the count they expect, such as 10000 against 3600.
    return limit;
}

TEST(ActionTiming, LegsUnderSpeedEndOnTheFrameOfTheirTotal) {
    auto node = Node::create();
    int legsDone = 0;
    auto trip = Speed::create(
        Sequence::create({MoveTo::create(30, {1136, 0}), CallFunc::create([&] { ++legsDone; }),
                          MoveTo::create(30, {0, 0}), CallFunc::create([&] { ++legsDone; })}),
        1);
    trip->startWithTarget(node.get());
    const int frames = framesUntilDone(*trip, 10000);
    // Two legs of 30 s at 60 frames a second make 3600 frames. The time left over when the first
    // leg ends must go into the second, or the trip ends late.
    EXPECT_NEAR(frames, 3600, 1);
    EXPECT_EQ(legsDone, 2);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST(ActionTiming, RepeatedSequenceKeepsNoDriftOverAnHour) {
    auto node = Node::create();
    std::vector<int> fired;  // the frame of each callback
    int frame = 0;
    auto loop = RepeatForever::create(Sequence::create(
        {DelayTime::create(0.7f), CallFunc::create([&] { fired.push_back(frame); }),
         MoveBy::create(0.3f, {1, 0})}));
    loop->startWithTarget(node.get());
    // The loop counts with the outer variable, which the callback captured by reference, so each
    // entry in fired is the number of the frame being stepped.
    for (frame = 1; frame <= 60 * 3600; ++frame) loop->step(kFrame);

    ASSERT_EQ(fired.size(), 3600u);
    int worst = 0;
    for (size_t k = 0; k < fired.size(); ++k) {
        // Round k calls back at k + 0.7 s, on the first frame at or after it: round 0 is due on
        // frame 42, round 1 on frame 102. The small subtraction keeps a product a hair above 42
        // from rounding up to 43.
        const int due = static_cast<int>(std::ceil((k + 0.7) * 60 - 1e-6));
        worst = std::max(worst, std::abs(fired[k] - due));
    }
    // The worst round is checked, not the mean, because a loss grows: 1 ms dropped per round would
    // put the last callback about 216 frames late.
    EXPECT_LE(worst, 1);
    EXPECT_NEAR(node->position().x, 3600, 0.05);
}

TEST(ActionTiming, LongFrameRunsEachInstantExactlyOnce) {
    auto node = Node::create();
    std::vector<char> calls;
    auto seq = Sequence::create(
        {DelayTime::create(1), CallFunc::create([&] { calls.push_back('a'); }),
         MoveBy::create(1, {10, 0}), CallFunc::create([&] { calls.push_back('b'); }),
         Repeat::create(CallFunc::create([&] { calls.push_back('r'); }), 3),
         MoveBy::create(1, {0, 10})});
    seq->startWithTarget(node.get());
    seq->step(0.5f);
    EXPECT_TRUE(calls.empty());
    // One step covers the 0.5 s left of the delay, both moves and the instants between them, with
    // most of its 100 s unused.
    seq->step(100);
    EXPECT_EQ(std::string(calls.begin(), calls.end()), "abrrr");
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(node->position(), Vec2(10, 10));
    // Stepping a finished sequence must neither call back again nor move the node.
    seq->step(1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(ActionTiming, InstantAtAFrameBoundaryRunsInThatFrame) {
    auto node = Node::create();
    int calls = 0;
    auto seq = Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })});
    seq->startWithTarget(node.get());
    // 0.25 and 0.5 are exact in binary, so the second step lands on the boundary with no rounding
    // to hide behind. No time is left over then, yet the callback still has to run in that step.
    seq->step(0.25f);
    EXPECT_EQ(calls, 0);
    seq->step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seq->isDone());
}

TEST(ActionTiming, RepeatForeverOfAnInstantRunsOncePerFrame) {
    auto node = Node::create();
    int calls = 0;
    auto loop = RepeatForever::create(CallFunc::create([&] { ++calls; }));
    loop->startWithTarget(node.get());
    // An instant uses up no time, so repeating it for as long as time remains would never return
    // from the step. One run per step is the rule.
    for (int i = 0; i < 5; ++i) loop->step(kFrame);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(loop->isDone());
}

TEST(ActionTiming, SpeedChangeMidLegGoesOnFromWhereItIs) {
    auto node = Node::create();
    auto leg = Speed::create(MoveTo::create(30, {1136, 0}), 1);
    leg->startWithTarget(node.get());
    for (int i = 0; i < 15 * 60; ++i) leg->step(kFrame);
    EXPECT_NEAR(node->position().x, 568, 0.05);

    // Only the remaining time is rescaled: 15 s at rate 4 is 3.75 s, or 225 frames. The node goes
    // on from 568 without a jump.
    leg->setSpeed(4);  // the second half now takes 15 s / 4
    const int frames = framesUntilDone(*leg, 10000);
    EXPECT_NEAR(frames, 15 * 60 / 4, 1);
    EXPECT_EQ(node->position().x, 1136);

    auto held = Speed::create(MoveBy::create(1, {10, 0}), 0);
    // The move starts from 1136, where the last leg left the node. At rate 0 no time reaches it,
    // so it neither moves nor ends, however long the step.
    held->startWithTarget(node.get());
    held->step(5);
    EXPECT_EQ(node->position().x, 1136);
    held->setSpeed(-2);  // taken as 0
    held->step(5);
    EXPECT_EQ(node->position().x, 1136);
    EXPECT_FALSE(held->isDone());
}

TEST(ActionTiming, SpeedScalesTheTimeItHandsBack) {
    // A Speed's leftover is in the caller's time: 0.5 s of inner time left at rate 2 is 0.25 s.
    auto node = Node::create();
    auto fast = Speed::create(MoveBy::create(1, {10, 0}), 2);
    fast->startWithTarget(node.get());
    // 0.75 s at rate 2 gives the move 1.5 s, of which it needs 1.
    EXPECT_DOUBLE_EQ(fast->advance(0.75), 0.25);
    EXPECT_TRUE(fast->isDone());

    // Inside a RepeatForever the animation rate follows the Speed: frames change 2.5 times
    // as often.
    int rounds = 0;
    auto anim = Speed::create(RepeatForever::create(Sequence::create(
                                  {DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })})),
                              2.5f);
    anim->startWithTarget(node.get());
    for (int i = 0; i < 60; ++i) anim->step(kFrame);
    // One second at rate 2.5 is 2.5 s of inner time, or 25 rounds of 0.1 s. The last round ends
    // right at the edge, so rounding may shift it by one.
    EXPECT_NEAR(rounds, 25, 1);
}

TEST(ActionTiming, EasedSequenceStillRunsItsCallbackOnce) {
    auto node = Node::create();
    int calls = 0;
    auto eased = EaseInOut::create(
        Sequence::create({MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++calls; }),
                          MoveBy::create(1, {10, 0})}),
        2);
    eased->startWithTarget(node.get());
    // The easing bends the progress but not the length: 1 s + 1 s is still 120 frames, and the
    // callback between the moves must not be skipped or repeated.
    EXPECT_EQ(framesUntilDone(*eased, 1000), 120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->position().x, 20);
}

}  // namespace
