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
        MissionTaps taps;
        bool running = false;
        Mission m(taps, running);
        m.Roll(c.roll);
        EXPECT_EQ(m.kind(), c.kind) << "roll " << c.roll;
        EXPECT_EQ(m.delaySeconds(), c.delay) << "roll " << c.roll;
        EXPECT_FALSE(running);
    }
    // The gem is one roll in two hundred; a roll outside the range is no mission.
    int gems = 0;
    for (int r = 1; r <= kMissionRollMax; ++r) gems += MissionKindForRoll(r) == 4;
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(MissionKindForRoll(0), 0);
    EXPECT_EQ(MissionKindForRoll(201), 0);
    EXPECT_EQ(MissionInfo(12).family, MissionFamily::None);
}

// An income of `taps` a tap and `crew` a second: the figures the terms are made of.
Income IncomeOf(float taps, float crew = 0, bool riot = false, bool night = false,
                float company = 1) {
    Income income;
    income.tapIncomeTotal = taps;
    income.crewGoldPerSecond = crew;
    income.riotOn = riot;
    income.night = night;
    income.companyIncomeMultiplier = company;
    return income;
}

TEST(MissionRewardTest, PresentsAndPrizesFollowTheTermsOfTheIncomeNow) {
    struct Case {
        Income income;
        int kind;
        float reward;
    };
    const Case cases[] = {
        // Tap income 10, day, no riot, no crew, multiplier 1: T + G = P = 20.
        {IncomeOf(10), 1, 100},
        {IncomeOf(10), 2, 200},
        {IncomeOf(10), 3, 600},
        {IncomeOf(10), 8, 200},
        {IncomeOf(10), 9, 400},
        {IncomeOf(10), 10, 1000},
        {IncomeOf(10), 11, 2000},
        // The crew counts in presents only, with night; the riot doubles both.
        {IncomeOf(10, 4, false, true), 1, (20 + 12) * 5.0f},
        {IncomeOf(10, 4, false, true), 8, 200},
        {IncomeOf(10, 4, true, true, 1.2f), 1, (40 + 24) * 1.2f * 5},
        {IncomeOf(10, 4, true, true, 1.2f), 8, 40 * 1.2f * 10},
        // A gem present and the timed boosts pay no gold here.
        {IncomeOf(10, 4, true, true), 4, 0},
        {IncomeOf(10, 4, true, true), 5, 0},
        {IncomeOf(10, 4, true, true), 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mission::Reward(c.kind, c.income.MissionTermsNow()), c.reward)
            << "kind " << c.kind;
    }
    // P and G are what the info panel shows.
    const Income income = IncomeOf(10, 4, true, true, 1.5f);
    EXPECT_EQ(income.MissionTermsNow().p, income.ShownTapIncome());
    EXPECT_EQ(income.MissionTermsNow().g, income.ShownCrewIncome());
    EXPECT_FLOAT_EQ(income.MissionTermsNow().g, 2 * 4 * 2 * 1.5f * 1.5f);
}

// A mission on an income of 2 a tap (a tap earns 4), offered and accepted.
class MissionTaskTest : public ::testing::Test {
  protected:
    void Accept(int kind) {
        mission.Roll(0);
        income.missionTaps.kind = kind;
        mission.Offer();
        mission.Start();
    }
    float Tap() { return income.TapAmount(running); }
    // Runs frames until the task ends (or `frames` pass): the last step and how many ran.
    std::pair<Mission::Step, int> RunFrames(int frames) {
        Mission::Step step;
        for (int i = 1; i <= frames; ++i) {
            step = mission.Tick(income.MissionTermsNow());
            if (step.outcome != Mission::Outcome::Running) return {step, i};
        }
        return {step, frames};
    }

    Income income = IncomeOf(2);
    bool running = false;
    Mission mission{income.missionTaps, running};
};

TEST_F(MissionTaskTest, ATapChallengeIsMetByItsLastTapInTimeAndFailsAfter) {
    // The 30th tap lands before the 600th frame: paid on that frame, P x 10 = 40.
    Accept(8);
    EXPECT_EQ(mission.framesLeft(), 600);
    RunFrames(599);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Tap(), 4);  // taps are counted, not boosted
    auto [step, frames] = RunFrames(10);
    EXPECT_EQ(step.outcome, Mission::Outcome::Paid);
    EXPECT_EQ(step.gold, 40);
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(running);
    EXPECT_EQ(mission.kind(), 0);

    // 29 taps: the 600th frame fails it, and nothing is paid.
    Accept(8);
    for (int i = 0; i < 29; ++i) Tap();
    std::tie(step, frames) = RunFrames(2000);
    EXPECT_EQ(step.outcome, Mission::Outcome::Failed);
    EXPECT_EQ(step.gold, 0);
    EXPECT_EQ(frames, 600);
    EXPECT_FALSE(running);

    // Kind 11 has no timer: it waits for ever and pays on its 500th tap.
    Accept(11);
    EXPECT_FALSE(mission.showsTimer());
    EXPECT_TRUE(mission.showsTaps());
    for (int i = 0; i < 499; ++i) Tap();
    std::tie(step, frames) = RunFrames(100000);
    EXPECT_EQ(step.outcome, Mission::Outcome::Running);
    EXPECT_EQ(mission.framesLeft(), kUntimedFrames);
    Tap();
    std::tie(step, frames) = RunFrames(10);
    EXPECT_EQ(step.outcome, Mission::Outcome::Paid);
    EXPECT_EQ(step.gold, 400);
}

TEST_F(MissionTaskTest, TimedBoostsPayTapByTapAndShowTheirSum) {
    // Kind 5: a 4-gold tap earns 20; the end shows what the boosted taps earned.
    Accept(5);
    EXPECT_TRUE(mission.showsTimer());
    EXPECT_FALSE(mission.showsTaps());
    EXPECT_EQ(Tap(), 20);
    EXPECT_EQ(Tap(), 20);
    auto [step, frames] = RunFrames(5000);
    EXPECT_EQ(step.outcome, Mission::Outcome::Shown);
    EXPECT_EQ(step.gold, 40);
    EXPECT_EQ(frames, 1200);
    EXPECT_EQ(Tap(), 4);  // over: taps are plain again

    Accept(6);
    EXPECT_EQ(Tap(), 80);
    EXPECT_EQ(RunFrames(5000).second, 600);

    // Kind 7 boosts no tap; its label reports 30 x G, which nobody is paid.
    income.crewGoldPerSecond = 3;
    Accept(7);
    EXPECT_EQ(Tap(), 4);
    std::tie(step, frames) = RunFrames(5000);
    EXPECT_EQ(step.outcome, Mission::Outcome::Shown);
    EXPECT_EQ(step.gold, 30 * 6);
    EXPECT_EQ(frames, 1800);
}

TEST_F(MissionTaskTest, AnOfferWithdrawnLeavesNothingRunning) {
    mission.Roll(140);  // kind 5
    EXPECT_EQ(mission.kind(), 5);
    EXPECT_FALSE(running);
    mission.Offer();
    EXPECT_TRUE(running);
    mission.Withdraw();
    EXPECT_FALSE(running);
    EXPECT_EQ(mission.kind(), 0);
    EXPECT_EQ(Tap(), 4);
    EXPECT_EQ(mission.Tick({}).outcome, Mission::Outcome::Idle);
    // A present has no task to start.
    mission.Roll(1);
    mission.Start();
    EXPECT_FALSE(mission.started());
    EXPECT_FALSE(running);
}

TEST(MissionTextTest, TimerAndTapLabels) {
    EXPECT_EQ(MissionTimerText(1200), "20:00");
    EXPECT_EQ(MissionTimerText(599), "09:59");
    EXPECT_EQ(MissionTimerText(0), "00:00");
    EXPECT_EQ(MissionTapsText(30), "30 taps left");
}

}  // namespace
