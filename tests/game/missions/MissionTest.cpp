// The mission model: the roll table, the reward terms and a task's frames and taps.
#include <gtest/gtest.h>

#include "game/missions/Mission.h"

namespace {

struct RollCase {
    int roll, kind;
    float delay;
};

TEST(MissionRollTest, EachRollPicksItsKindWithItsDelay) {
    const RollCase cases[] = {
        {1, 1, 36},     {100, 1, 36}, {101, 2, 40},   {120, 2, 40},   {121, 3, 50},
        {130, 3, 50},   {131, 4, 80}, {132, 5, 80},   {151, 5, 80},   {152, 6, 100},
        {158, 6, 100},  {159, 7, 60}, {170, 7, 60},   {171, 8, 60},   {182, 8, 60},
        {183, 9, 80},   {190, 9, 80}, {191, 10, 100}, {194, 10, 100}, {195, 11, 160},
        {200, 11, 160},
    };
    for (const RollCase& c : cases) {
        Mission m;
        m.Roll(c.roll);
        EXPECT_EQ(m.kind, c.kind) << "roll " << c.roll;
        EXPECT_EQ(m.delaySeconds, c.delay) << "roll " << c.roll;
        EXPECT_FALSE(m.running);
    }
    // The gem is one roll in two hundred; a roll outside the range is no mission.
    int gems = 0;
    for (int r = 1; r <= kMissionRollMax; ++r) gems += MissionKindForRoll(r) == 4;
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(MissionKindForRoll(0), 0);
    EXPECT_EQ(MissionKindForRoll(201), 0);
    EXPECT_EQ(MissionInfo(12).family, MissionFamily::None);
}

TEST(MissionRewardTest, PresentsAndPrizesFollowTheTermsOfTheIncomeNow) {
    struct Case {
        MissionIncome income;
        int kind;
        float reward;
    };
    const Case cases[] = {
        // Tap income 10, day, no riot, no crew, multiplier 1: T + G = P = 20.
        {{10, 0, false, false, 1}, 1, 100},
        {{10, 0, false, false, 1}, 2, 200},
        {{10, 0, false, false, 1}, 3, 600},
        {{10, 0, false, false, 1}, 8, 200},
        {{10, 0, false, false, 1}, 9, 400},
        {{10, 0, false, false, 1}, 10, 1000},
        {{10, 0, false, false, 1}, 11, 2000},
        // The crew counts in presents only, with night; the riot doubles both.
        {{10, 4, false, true, 1}, 1, (20 + 12) * 5.0f},
        {{10, 4, false, true, 1}, 8, 200},
        {{10, 4, true, true, 1.2f}, 1, (40 + 24) * 1.2f * 5},
        {{10, 4, true, true, 1.2f}, 8, 40 * 1.2f * 10},
        // A gem present and the timed boosts pay no gold here.
        {{10, 4, true, true, 1}, 4, 0},
        {{10, 4, true, true, 1}, 5, 0},
        {{10, 4, true, true, 1}, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mission::Reward(c.kind, ComputeMissionTerms(c.income)), c.reward)
            << "kind " << c.kind;
    }
    const MissionTerms t = ComputeMissionTerms({10, 4, true, true, 1.5f});
    EXPECT_FLOAT_EQ(t.g, 2 * 4 * 2 * 1.5f * 1.5f);
}

// A mission of `kind`, offered and accepted.
Mission Started(int kind) {
    Mission m;
    m.kind = kind;
    m.Offer();
    m.Start();
    return m;
}

// Runs frames until the task ends (or `frames` pass): the last step and how many ran.
std::pair<Mission::Step, int> RunFrames(Mission& m, int frames, const MissionTerms& terms) {
    Mission::Step step;
    for (int i = 1; i <= frames; ++i) {
        step = m.Tick(terms);
        if (step.outcome != Mission::Outcome::Running) return {step, i};
    }
    return {step, frames};
}

TEST(MissionTaskTest, ATapChallengeIsMetByItsLastTapInTimeAndFailsAfter) {
    const MissionTerms terms = ComputeMissionTerms({10, 0, false, false, 1});
    // The 30th tap lands before the 600th frame: paid on that frame.
    {
        Mission m = Started(8);
        EXPECT_EQ(m.framesLeft, 600);
        RunFrames(m, 599, terms);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(m.Tap(4), 4);  // taps are not boosted
        const auto [step, frames] = RunFrames(m, 10, terms);
        EXPECT_EQ(step.outcome, Mission::Outcome::Paid);
        EXPECT_EQ(step.gold, 200);
        EXPECT_EQ(frames, 1);
        EXPECT_FALSE(m.running);
        EXPECT_EQ(m.kind, 0);
    }
    // 29 taps: the 600th frame fails it, and nothing is paid.
    {
        Mission m = Started(8);
        for (int i = 0; i < 29; ++i) m.Tap(4);
        const auto [step, frames] = RunFrames(m, 2000, terms);
        EXPECT_EQ(step.outcome, Mission::Outcome::Failed);
        EXPECT_EQ(step.gold, 0);
        EXPECT_EQ(frames, 600);
        EXPECT_FALSE(m.running);
    }
    // Kind 11 has no timer: it waits for ever and pays on its 500th tap.
    {
        Mission m = Started(11);
        EXPECT_FALSE(m.showsTimer());
        EXPECT_TRUE(m.showsTaps());
        for (int i = 0; i < 499; ++i) m.Tap(1);
        auto [step, frames] = RunFrames(m, 100000, terms);
        EXPECT_EQ(step.outcome, Mission::Outcome::Running);
        EXPECT_EQ(m.framesLeft, kUntimedFrames);
        m.Tap(1);
        std::tie(step, frames) = RunFrames(m, 10, terms);
        EXPECT_EQ(step.outcome, Mission::Outcome::Paid);
        EXPECT_EQ(step.gold, 2000);
    }
}

TEST(MissionTaskTest, TimedBoostsPayTapByTapAndShowTheirSum) {
    const MissionTerms terms = ComputeMissionTerms({10, 4, false, false, 1});
    // Kind 5: a 4-gold tap earns 20; the end shows what the boosted taps earned.
    Mission five = Started(5);
    EXPECT_TRUE(five.showsTimer());
    EXPECT_FALSE(five.showsTaps());
    EXPECT_EQ(five.Tap(4), 20);
    EXPECT_EQ(five.Tap(2), 10);
    auto [step, frames] = RunFrames(five, 5000, terms);
    EXPECT_EQ(step.outcome, Mission::Outcome::Shown);
    EXPECT_EQ(step.gold, 30);
    EXPECT_EQ(frames, 1200);
    EXPECT_EQ(five.Tap(4), 4);  // over: taps are plain again

    Mission six = Started(6);
    EXPECT_EQ(six.Tap(4), 80);
    EXPECT_EQ(RunFrames(six, 5000, terms).second, 600);

    // Kind 7 boosts no tap; its label reports 30 x G, which nobody is paid.
    Mission seven = Started(7);
    EXPECT_EQ(seven.Tap(4), 4);
    std::tie(step, frames) = RunFrames(seven, 5000, terms);
    EXPECT_EQ(step.outcome, Mission::Outcome::Shown);
    EXPECT_EQ(step.gold, 30 * terms.g);
    EXPECT_EQ(frames, 1800);
}

TEST(MissionTaskTest, AnOfferWithdrawnLeavesNothingRunning) {
    Mission m;
    m.Roll(140);  // kind 5
    m.Offer();
    EXPECT_TRUE(m.running);
    m.Withdraw();
    EXPECT_FALSE(m.running);
    EXPECT_EQ(m.kind, 0);
    EXPECT_EQ(m.Tap(4), 4);
    EXPECT_EQ(m.Tick({}).outcome, Mission::Outcome::Idle);
    // A present has no task to start.
    m.kind = 1;
    m.Start();
    EXPECT_FALSE(m.started);
}

TEST(MissionTextTest, TimerAndTapLabels) {
    EXPECT_EQ(MissionTimerText(1200), "20:00");
    EXPECT_EQ(MissionTimerText(599), "09:59");
    EXPECT_EQ(MissionTimerText(0), "00:00");
    EXPECT_EQ(MissionTapsText(30), "30 taps left");
}

}  // namespace
