// Buffs and debuffs on robbers in the street: the icons, the leg under way running again
// at the new rate, the hoppers taking it from their next hop, and the ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action/Speed.h"
#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/crew/Buff.h"
#include "game/missions/MissionsFeature.h"
#include "tests/game/crew/CrewFixture.h"

namespace {

// Plays the game scene with robbers on the street and measures what buffs and debuffs do to leg
// rates, hops, icons and crossing times. BuffTest sets a robber off from a known point, steps the
// clock and compares positions with computed ones; a crossing is 1136 points and takes 30 s at
// speed 1. BuffDrawTest adds scripted random numbers and taps, so that the ticks offering effects
// and the taps answering them take a known branch. The script has to be set before the tick or tap
// that draws from it.
constexpr double kFrame = eng::Harness::kFrame;

class BuffTest : public CrewTest {
  protected:
    // Seconds until robber `number` next turns at the bank (or comes home), frame by frame.
    double UntilStateChanges(int number, double limit = 120) {
        // The state at entry is the reference, so the count ends at the first change. The result
        // is a whole number of frames and can run past the true moment, which is why callers allow
        // two or three frames. If nothing changes, the loop gives up at `limit` and the caller's
        // comparison fails instead of hanging.
        const RobberState from = R(number).state;
        double t = 0;
        while (R(number).state == from && t < limit) {
            h->frames(1);
            t += kFrame;
        }
        return t;
    }
    // A robber set out from the hideout just now.
    Robber& SetOut(int number) {
        Robber& r = R(number);
        // The figure moves before the state is set because a leg starts where the figure stands.
        // In the other order the leg would begin from wherever the robber had already walked to.
        r.figure->setPositionX(0);
        r.SetState(RobberState::Outbound, r.walkLine(), crew().Street());
        return r;
    }
};

TEST_F(BuffTest, ABuffTakenHalfwayRunsTheRestOfTheStreetInAQuarterOfTheLeg) {
    Start(Crew({1}, 2));
    Robber& r = SetOut(1);  // speed 1: 30 s to the bank
    h->seconds(15);
    const float middle = r.figure->positionX();
    EXPECT_NEAR(middle, 568, 2);
    r.ApplyBuff(1);
    EXPECT_TRUE(r.buffed);
    EXPECT_EQ(r.outboundLeg->speed(), BuffRules::kRestartRate);
    EXPECT_EQ(r.walkAnimation->speed(), BuffRules::kBuffedFrames);
    // The buff restarts the leg: the 568 points left get a fresh 30 s, run at 4, so 7.5 s.
    // Speeding up the old leg's remaining 15 s would give 3.75 s instead.
    EXPECT_NEAR(UntilStateChanges(1), 7.5, 2 * kFrame) << "30 s again from the middle, at 4";
    // The way home, still buffed, at 2.5.
    EXPECT_EQ(r.returnLeg->speed(), 2.5f);
    // The rate of 4 belonged to the restarted leg alone. The way home is a full crossing at 1 +
    // 1.5 = 2.5, so 12 s.
    EXPECT_NEAR(UntilStateChanges(1), 30 / 2.5, 2 * kFrame);
}

TEST_F(BuffTest, ADebuffedWalkerGoesOnAtAThirdOfItsPaceUntilTappedFree) {
    Start(Crew({1}, 2));
    Robber& r = SetOut(1);
    h->seconds(15);
    r.Debuf(1);
    EXPECT_TRUE(r.debuffOffered);
    EXPECT_TRUE(r.debuffed);
    EXPECT_EQ(r.walkAnimation->speed(), BuffRules::kDebuffRate);
    // At 0.34 these 30 s bring the robber about 193 points past the middle, to about 761. The 19.8
    // s left of the leg then need some 58.2 s on the clock, well inside the helper's limit of 120.
    h->seconds(30);
    // Restarted mid-street with its 30 s at 0.34: 10.2 s of 30 have passed.
    EXPECT_NEAR(r.figure->positionX(), 568 + 568 * 10.2 / 30, 3);
    EXPECT_EQ(r.state, RobberState::Outbound);
    // The whole way home at 0.34 too.
    EXPECT_NEAR(UntilStateChanges(1), (30 - 10.2) / 0.34, 3 * kFrame);
    EXPECT_FLOAT_EQ(r.returnLeg->speed(), BuffRules::kDebuffRate);

    // Tapped free: on from where it is, at its own pace.
    const float before = r.figure->positionX();
    r.EndDebuf();
    EXPECT_FALSE(r.debuffed);
    EXPECT_FALSE(r.debuffOffered);
    EXPECT_EQ(r.debuffIcon, nullptr);
    EXPECT_EQ(r.returnLeg->speed(), 1);
    EXPECT_EQ(r.walkAnimation->speed(), 1);
    // The robber had only just turned, so a full crossing lies ahead: 37.9 points in this second
    // at rate 1, where 0.34 would give about 12.9. The position falls on the way home, hence
    // before minus after.
    h->seconds(1);
    EXPECT_NEAR(before - r.figure->positionX(), 1136 / 30.0, 1.5);
}

// The end of a buff or a debuff leaves the leg under way where it is: the rest of it at
// the robber's own pace, neither from its start again nor at the effect's rate. Robber 1
// (30 s a crossing) walks 10 s, takes the effect (the leg again from there, its 30 s at
// 4 or 0.34), walks 2 s more and loses it: 30 - 2 x rate seconds of the leg are left.
struct EffectEnd {
    bool buff;
    bool outbound;
};

class EffectEndTest : public BuffTest, public ::testing::WithParamInterface<EffectEnd> {};

TEST_P(EffectEndTest, TheEndOfAnEffectLeavesTheLegWhereItIs) {
    const EffectEnd& c = GetParam();
    Start(Crew({1}, 2));
    Robber& r = R(1);
    r.figure->setPositionX(c.outbound ? Robber::kHideoutX : Robber::kBankX);
    r.SetState(c.outbound ? RobberState::Outbound : RobberState::Homebound, r.walkLine(),
               crew().Street());
    h->seconds(10);
    float rate = 0;
    if (c.buff) {
        r.ApplyBuff(1);
        rate = BuffRules::kRestartRate;
    } else {
        r.Debuf(1);
        rate = BuffRules::kDebuffRate;
    }
    h->seconds(2);
    const float x = r.figure->positionX();
    if (c.buff) {
        r.EndBuff();
    } else {
        r.EndDebuf();
    }
    const eng::Ref<eng::Speed>& leg = c.outbound ? r.outboundLeg : r.returnLeg;
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->speed(), 1);
    EXPECT_EQ(r.walkAnimation->speed(), 1);
    EXPECT_EQ(r.figure->positionX(), x) << "not moved by the end itself";
    EXPECT_NEAR(UntilStateChanges(1), 30 - 2 * rate, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Legs, EffectEndTest,
                         ::testing::Values(EffectEnd{true, true}, EffectEnd{true, false},
                                           EffectEnd{false, true}, EffectEnd{false, false}));

TEST_F(BuffTest, HoppersAndTheGliderChangeOnlyFromTheirNextLegOrHop) {
    Start(Crew({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 11));
    Robber& glider = R(8);
    Robber& hopper = R(10);
    h->seconds(0.5);
    const float gliderRate = glider.outboundLeg->speed();
    glider.ApplyBuff(8);
    hopper.ApplyBuff(10);
    EXPECT_EQ(glider.outboundLeg->speed(), gliderRate) << "the glider's flight goes on as it was";
    EXPECT_EQ(hopper.HopFactor(), 3) << "the next hop is a third as long";
    // The buff has to end first: a buffed robber's factor is 3 whether or not it is debuffed too,
    // so the debuff would not show.
    hopper.EndBuff();
    hopper.ApplyDebuf(10);
    // The factor divides a hop's time, so 0.33 makes a hop about three times as long.
    EXPECT_EQ(hopper.HopFactor(), 0.33f);
    glider.EndBuff();
    glider.ApplyDebuf(8);
    EXPECT_EQ(glider.outboundLeg->speed(), BuffRules::kDebuffRate) << "a debuff slows it at once";
}

TEST_F(BuffTest, IconsRestOnTheHeadAndGoWithTheEffect) {
    Start(Crew({1, 1}, 3));
    Robber& one = R(1);
    // Buff only makes an offer and shows its icon; ApplyBuff turns the offer into the effect and
    // removes the icon. Debuf has no such middle step and slows the robber at once.
    one.Buff(1);
    one.Buff(1);  // offered twice: still one icon
    ASSERT_NE(one.buffIcon, nullptr);
    EXPECT_EQ(one.buffIcon->parent(), one.figure.get());
    int icons = 0;
    for (const auto& child : one.figure->children()) icons += child == one.buffIcon;
    EXPECT_EQ(icons, 1);
    const eng::Size picture = one.figure->contentSize();
    EXPECT_EQ(one.buffIcon->position().x, picture.width / 2 - 25);
    EXPECT_EQ(one.buffIcon->position().y, 46 - picture.height);
    EXPECT_TRUE(one.buffOffered);
    EXPECT_FALSE(one.buffed) << "an offer is only an offer";
    one.ApplyBuff(1);
    EXPECT_FALSE(one.buffOffered);
    EXPECT_EQ(one.buffIcon, nullptr);

    R(2).Debuf(2);
    EXPECT_EQ(R(2).debuffIcon->position().y, 84 - R(2).figure->contentSize().height);
    h->seconds(0.45);
    EXPECT_EQ(h->spritesShowing("character/debuff_1.png").size(), 1u) << "the frames go round";
    const auto missing = MissingPictures();
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(BuffTest, TheFlashGrowsFadesAndGoes) {
    Start(Crew({1}, 2));
    Robber& r = R(1);
    r.BuffEffect(frame().cityLayer.get());
    EXPECT_EQ(Showing("ui/buff1_fx.png"), 1);
    EXPECT_EQ(Showing("ui/buff2_fx.png"), 1);
    h->seconds(0.3);
    EXPECT_EQ(Showing("ui/buff1_fx.png"), 0);
    EXPECT_EQ(Showing("ui/buff2_fx.png"), 0);
}

class BuffDrawTest : public BuffTest {
  protected:
    void Draws(std::vector<int> values) { h->context().random().script(std::move(values)); }
    // `crew` for minutes of play with nothing over the street: no roulette, no blacklist
    // popup with the floors, and no tutorial step (the tutorial's officer, who keeps the
    // random ones away, has not come yet).
    static std::function<void(eng::Store&)> Quiet(const std::function<void(eng::Store&)>& crew) {
        return [crew](eng::Store& s) {
            crew(s);
            s.setBool("FirstRoulet", true);
            s.setInt("DestFiredIndex", 16);
            for (int n = 2; n <= 5; ++n) s.setBool("isTutorial" + std::to_string(n), true);
        };
    }
    // Taps the middle of robber `number`'s figure as the player sees it, the city scrolled
    // to show it first.
    void TapRobber(int number) {
        const eng::Rect box = R(number).figure->boundingBox();
        const float left = frame().visibleWidth - Robber::kBankX;
        frame().cityScrollView->setContentOffset(
            {std::clamp(frame().visibleWidth / 2 - box.midX(), left, 0.0f), 0});
        h->tap(eng::Vec2{box.midX(), box.midY()} + frame().cityLayer->position() +
               frame().cityScrollView->position());
    }
};

TEST_F(BuffDrawTest, OffersComeToAHiredRobberWithoutAnEffectAndNotWhileATutorialWaits) {
    Start([](eng::Store& s) {
        Crew({1, 1}, 3)(s);
        s.setBool("isTutorial4", true);
        s.setBool("isTutorial5", true);
    });
    // The first value is the chance: 1 and 10 pass, 11 fails. The second is an index counted from
    // zero, so 1 picks robber 2 and 0 picks robber 1.
    Draws({10, 1});
    crew().BuffTick(20);
    EXPECT_TRUE(R(2).buffOffered);
    EXPECT_FALSE(R(2).buffed) << "only offered";
    EXPECT_EQ(h->store().getFloat("Gold"), pGold) << "the buff tick saves the gold";
    Draws({10, 1});
    crew().DebuffTick(20);
    EXPECT_FALSE(R(2).debuffed) << "one effect at a time";
    Draws({11});
    crew().DebuffTick(20);
    EXPECT_FALSE(R(1).debuffed);
    EXPECT_EQ(h->context().random().scriptedLeft(), 0u) << "no robber drawn past the chance";
    Draws({10, -1});
    crew().DebuffTick(20);
    EXPECT_FALSE(R(1).debuffed) << "-1 is no offer";
    Draws({10, 0});
    crew().DebuffTick(20);
    EXPECT_TRUE(R(1).debuffed);
    EXPECT_TRUE(R(1).debuffOffered);

    frame().tutorialPending[4] = true;
    // The offer from the first tick is taken back, so that a true flag below could only come from
    // the new tick.
    R(2).WithdrawBuff();
    Draws({1, 1});
    crew().BuffTick(20);
    EXPECT_FALSE(R(2).buffOffered);
    // One of the two values is used up: the chance is drawn before the waiting tutorial stops the
    // tick.
    EXPECT_EQ(h->context().random().scriptedLeft(), 1u) << "no robber drawn";
}

// Every buff taken ends two minutes after it was taken, a second one taken meanwhile
// included; a robber buffed again has its two minutes afresh.
TEST_F(BuffDrawTest, EveryBuffTakenEndsTwoMinutesAfterItWasTaken) {
    Start(Quiet(Crew({1, 1}, 3)));
    R(1).Buff(1);
    Draws({11});
    TapRobber(1);
    EXPECT_TRUE(R(1).buffed);
    EXPECT_EQ(Count("sound/button1.wav"), 2) << "the title's and this one";
    EXPECT_EQ(Showing("ui/buff1_fx.png"), 1);
    h->seconds(60);
    R(2).Buff(2);
    Draws({11});
    TapRobber(2);
    EXPECT_TRUE(R(2).buffed);
    h->seconds(59.9);
    EXPECT_TRUE(R(1).buffed) << "not before its two minutes";
    h->seconds(0.2);
    EXPECT_FALSE(R(1).buffed) << "the first, at its time";
    EXPECT_TRUE(R(2).buffed) << "the second has a minute to go";
    R(1).Buff(1);
    Draws({11});
    TapRobber(1);
    ASSERT_TRUE(R(1).buffed) << "taken again";
    h->seconds(59.8);
    EXPECT_TRUE(R(2).buffed);
    h->seconds(0.2);
    EXPECT_FALSE(R(2).buffed) << "the second, at its time";
    EXPECT_TRUE(R(1).buffed) << "buffed again: two minutes afresh";
    h->seconds(60.1);
    EXPECT_FALSE(R(1).buffed);
    EXPECT_EQ(R(1).walkAnimation->speed(), 1) << "back at its own pace";
}

// No buff offer and no debuff starts while a mission runs: from its offer on, whatever
// the kind, until it ends; the same draws offer them before and after.
struct MissionGate {
    const char* what;
    int roll;  // the mission's roll
    int kind;  // accepted as this kind; 0 leaves the offer up
};

class MissionGateTest : public BuffDrawTest, public ::testing::WithParamInterface<MissionGate> {
  protected:
    // A buff tick and a debuff tick that both pick robber 1; whether each gave it its
    // effect (which then goes again).
    std::pair<bool, bool> Ticks() {
        Robber& r = R(1);
        Draws({1, 0});
        crew().BuffTick(20);
        const bool offered = r.buffOffered;
        r.WithdrawBuff();
        Draws({1, 0});
        crew().DebuffTick(20);
        const bool debuffed = r.debuffed;
        r.EndDebuf();
        return {offered, debuffed};
    }
};

TEST_P(MissionGateTest, NoBuffOrDebuffStartsWhileAMissionRuns) {
    const MissionGate& c = GetParam();
    Start(Quiet(Crew({1}, 2)));
    EXPECT_EQ(Ticks(), std::make_pair(true, true)) << "before the mission";
    MissionsFeature& m = scene->missions;
    Draws({c.roll, 400});
    m.StartQuest();
    m.setQuest();
    if (c.kind) m.ApplyQuest(c.kind);
    ASSERT_TRUE(frame().missionRunning) << c.what;
    EXPECT_EQ(Ticks(), std::make_pair(false, false)) << c.what;
    h->seconds(0.5);
    EXPECT_EQ(Ticks(), std::make_pair(false, false)) << c.what << ", half a second on";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissionGateTest,
                         ::testing::Values(MissionGate{"an offer waiting for its OK", 140, 0},
                                           MissionGate{"a frenzy (kind 5)", 140, 5},
                                           MissionGate{"a tap challenge (kind 8)", 171, 8},
                                           MissionGate{"the 500 taps (kind 11)", 195, 11}));

class CrewBuffTest : public BuffDrawTest {
  protected:
    // The agent's crew-wide buff (mission kind 7), offered and accepted now.
    void StartCrewBuff() {
        MissionsFeature& m = scene->missions;
        Draws({160, 400});
        m.StartQuest();
        m.setQuest();
        m.ApplyQuest(7);
        ASSERT_TRUE(frame().missionRunning);
    }
};

// Two robbers hired and the third to hire next: the crew-wide buff reaches all three and
// ends on all three; its end tick goes with it, so a buff taken later has its two minutes.
TEST_F(CrewBuffTest, TheCrewWideBuffEndsOnEveryUnlockedRobberAndItsTickWithIt) {
    Start(Quiet(Crew({1, 1}, 3)));
    StartCrewBuff();
    for (int number = 1; number <= 4; ++number) {
        EXPECT_EQ(R(number).buffed, number <= 3) << "robber " << number << " buffed";
    }
    h->seconds(29.9);
    EXPECT_TRUE(R(3).buffed) << "thirty seconds";
    h->seconds(0.2);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_FALSE(R(number).buffed) << "robber " << number << ": the last unlocked too";
    }
    EXPECT_FALSE(frame().IsScheduled(timer::EndAllBuffTick));
    h->seconds(0.5);  // the mission's last frame
    ASSERT_FALSE(frame().missionRunning);

    R(1).Buff(1);
    Draws({11});
    TapRobber(1);
    ASSERT_TRUE(R(1).buffed);
    h->seconds(119.8);
    EXPECT_TRUE(R(1).buffed) << "no end every thirty seconds";
    h->seconds(0.3);
    EXPECT_FALSE(R(1).buffed);
}

// A buff the player took before the crew-wide one keeps its own two minutes.
TEST_F(CrewBuffTest, ABuffTakenBeforeTheCrewWideOneEndsAtItsOwnTime) {
    Start(Quiet(Crew({1, 1}, 3)));
    R(1).Buff(1);
    Draws({11});
    TapRobber(1);
    h->seconds(10);
    StartCrewBuff();
    h->seconds(30.1);
    EXPECT_FALSE(R(2).buffed);
    EXPECT_TRUE(R(1).buffed) << "eighty seconds of its own to go";
    h->seconds(80);
    EXPECT_FALSE(R(1).buffed);
}

TEST_F(BuffDrawTest, AnOfferPaysAGemOneTimeInTenAndADebuffIsTappedAway) {
    Start(Crew({1, 1}, 3));
    const int gems = frame().gems;
    R(1).Buff(1);
    Draws({10});
    TapRobber(1);
    EXPECT_EQ(frame().gems, gems + 1);
    EXPECT_EQ(h->store().getInt("GlobalGem"), gems + 1);
    EXPECT_FALSE(R(1).buffOffered);
    EXPECT_FALSE(R(1).buffed);
    EXPECT_EQ(R(1).buffIcon, nullptr);
    EXPECT_EQ(Count("sound/starscore_get.wav"), 1);

    R(2).Debuf(2);
    h->frames(1);
    TapRobber(2);
    EXPECT_FALSE(R(2).debuffed);
    EXPECT_EQ(R(2).debuffIcon, nullptr);
    EXPECT_EQ(R(2).outboundLeg->speed(), 1);
}

}  // namespace
