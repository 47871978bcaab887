// Robbers on the street: every movement style's crossings, the turn at the bank with the
// money pack, the delivery and its multipliers, the sounds, and a leg's rate mid-way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/action/Speed.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "tests/game/crew/CrewFixture.h"

namespace {

constexpr double kFrame = eng::Harness::kFrame;

struct Trip {
    int number;
    bool buffed, debuffed;
    float startX;      // where the robber sets out from
    double outbound;   // seconds to the bank
    double homebound;  // seconds back to the hideout
};

// The crossings as the game's rules give them. Walkers take 30 / speed seconds a crossing
// (the part still ahead of them), at a rate of 1, + 1.5 buffed, - 0.66 debuffed; the
// glider 30 / speed at 2.5 buffed, else 0.34 debuffed. Hops are fixed times divided by
// f = 3 buffed, else 0.33 debuffed: the hopper 1.5 + 0.8 out and 1.8 + 0.5 home (not
// divided), the skipper 2 × 2.14 (home not divided), the dasher 1.25 + 0.25, the fast
// skipper 2 × 0.375, the teleporter 15 frames of 0.1; ten hops of 113.6 a crossing. The
// leaper takes 0.2 + 1 s a hop and seven hops of 189.3 (the last overshoots the edge).
constexpr std::array<Trip, Robber::kCount> kTrips{{
    {1, false, false, 0, 30, 30},
    {2, true, false, 0, 15 / 2.5, 15 / 2.5},
    {3, false, true, 0, 7.5 / 0.34, 7.5 / 0.34},
    {4, true, true, 0, 30 / 1.8 / 1.84, 30 / 1.8 / 1.84},
    {5, false, false, 0, 30 / 2.3, 30 / 2.3},
    {6, false, false, 0, 30 / 1.4, 30 / 1.4},
    {7, false, false, 0, 12, 12},
    {8, true, true, 0, 30 / 2.2 / 2.5, 30 / 2.2 / 2.5},
    {9, false, false, 0, 30 / 4.4, 30 / 4.4},
    {10, true, false, 0, 10 * 2.3 / 3, 10 * 2.3},
    {11, false, false, 0, 10 * 4.28, 10 * 4.28},
    {12, false, false, 568, 0.5 * 30 / 3.3, 30 / 3.3},  // restarted mid-street
    {13, false, false, 0, 75, 75},
    {14, false, false, 0, 10, 10},
    {15, false, false, 0, 1.5, 1.5},
    {16, false, false, 0, 30 / 1.9, 30 / 1.9},
    {17, false, false, 0, 30 / 2.7, 30 / 2.7},
    {18, false, false, 0, 30 / 1.6, 30 / 1.6},
    {19, false, false, 0, 25, 25},
    {20, false, true, 0, 10 * 1.5 / 0.33, 10 * 1.5 / 0.33},
    {21, true, false, 0, 10 * 0.75 / 3, 10 * 0.75 / 3},
    {22, false, false, 0, 30 / 4.1, 30 / 4.1},
    {23, true, false, 0, 10 * 1.5 / 3, 10 * 1.5 / 3},
    {24, false, false, 0, 50, 50},
    {25, false, false, 0, 7 * 1.2, 7 * 1.2},
    {26, false, false, 0, 1.2, 1.2},
    {27, false, false, 0, 30 / 1.7, 30 / 1.7},
    {28, false, false, 0, 30 / 2.2, 30 / 2.2},
}};

class StreetTest : public CrewTest {};

TEST_F(StreetTest, EveryStyleCrossesAndComesHomeOnTime) {
    Start([](eng::Store& s) {
        WholeCrew()(s);
        TutorialsDone(s);  // robber 2's debuff would slow him
    });
    for (const Trip& t : kTrips) {
        Robber& r = R(t.number);
        ASSERT_EQ(r.figure->parent(), frame().cityLayer.get()) << t.number << " is on the street";
        r.buffed = t.buffed;
        r.debuffed = t.debuffed;
    }
    // Everyone sets out again from a known moment.
    for (const Trip& t : kTrips) {
        crew().RunRobber(t.number - 1);
        if (t.startX > 0) {
            // Restarted where it stands, mid-street.
            Robber& r = R(t.number);
            r.figure->setPositionX(t.startX);
            r.SetState(RobberState::Outbound, r.walkLine(), crew().Street());
        }
    }

    struct Seen {
        double turned = -1, home = -1;
        bool packAtTurn = false, packAfterHome = true;
        float xAtTurn = -1, xAtHome = -1;
    };
    std::array<Seen, Robber::kCount> seen{};
    double t = 0;
    bool all = false;
    while (!all && t < 200) {
        h->frames(1);
        t += kFrame;
        all = true;
        for (const Trip& trip : kTrips) {
            const Robber& r = R(trip.number);
            Seen& s = seen[trip.number - 1];
            if (s.turned < 0 && r.state == RobberState::Homebound) {
                s.turned = t;
                s.packAtTurn = r.moneyPack && r.moneyPack->parent() == r.figure.get();
                s.xAtTurn = r.figure->positionX();
            } else if (s.turned >= 0 && s.home < 0 && r.state == RobberState::Outbound) {
                s.home = t;
                s.packAfterHome = r.moneyPack && r.moneyPack->parent() == r.figure.get();
                s.xAtHome = r.figure->positionX();
            }
            all = all && s.home >= 0;
        }
    }
    // Seen at the end of the frame in which it happened.
    const double slack = kFrame + 1e-3;
    for (const Trip& trip : kTrips) {
        const Seen& s = seen[trip.number - 1];
        SCOPED_TRACE("robber " + std::to_string(trip.number));
        ASSERT_GE(s.home, 0) << "never came home";
        EXPECT_NEAR(s.turned, trip.outbound + kFrame / 2, slack / 2 + 1e-3);
        EXPECT_NEAR(s.home - s.turned, trip.homebound, slack);
        EXPECT_TRUE(s.packAtTurn) << "takes the money pack at the bank";
        EXPECT_FALSE(s.packAfterHome) << "hands it over at home";
        EXPECT_LE(s.xAtTurn, Robber::kBankX);
        EXPECT_GE(s.xAtHome, Robber::kHideoutX);
    }
    // The two that stand still at the start of a hop show where the last one put them:
    // exactly on the edge, though the leaper's seventh leap went past it.
    for (int number : {23, 25}) {
        EXPECT_EQ(seen[number - 1].xAtTurn, Robber::kBankX) << number;
        EXPECT_EQ(seen[number - 1].xAtHome, Robber::kHideoutX) << number;
    }
    EXPECT_EQ(R(1).figure->positionY(), R(1).walkLine());
    const auto missing = MissingPictures();
    EXPECT_TRUE(missing.empty()) << missing.front();
}

struct Haul {
    int number, level;
    bool night, riot;
    float company;
    float gold;  // what one money pack brings
};

class DeliveryTest : public CrewTest, public ::testing::WithParamInterface<Haul> {};

// k = trunc(60 / speed) seconds' worth of gold per second, × 1.5 at night, × 2 always,
// × 2 in a riot, × the company multiplier: the income's terms as they are now. The store
// says otherwise throughout, so a haul that read it would be wrong.
TEST_P(DeliveryTest, AHaulPaysTheTripsGoldWithTheIncomesTermsNow) {
    const Haul& haul = GetParam();
    Start(Crew({}, 1));
    Robber& r = R(haul.number);
    r.SetLevel(haul.level);
    crew().RunRobber(haul.number - 1);
    income().night = haul.night;
    income().riotOn = haul.riot;
    income().companyIncomeMultiplier = haul.company;
    h->store().setBool("isNight", !haul.night);
    h->store().setBool("isRiot", !haul.riot);
    h->store().setFloat("UpgradeApply", haul.company + 2);
    const float before = pGold;
    r.GoldUp();
    EXPECT_NEAR(pGold - before, haul.gold, haul.gold * 1e-5);
    EXPECT_EQ(pTotalGold, pGold);
    EXPECT_EQ(frame().goldLabel->string(), "#" + Robber::DisplayGold(pGold));
    EXPECT_NE(h->findLabel("+" + Robber::DisplayGold(pGold - before)), nullptr)
        << "the amount rises over the street";
}

INSTANTIATE_TEST_SUITE_P(
    Hauls, DeliveryTest,
    ::testing::Values(Haul{1, 1, false, false, 1, 40},            // 60 × 1/3 × 2
                      Haul{1, 1, true, true, 1.2f, 144},          // 40 × 1.5 × 2 × 1.2
                      Haul{1, 3, false, false, 1, 120},           // three levels
                      Haul{4, 1, false, false, 1, 33 * 150 * 2},  // k = 33, not 33.3
                      Haul{26, 1, false, false, 1,                // k = 2: 0.833 of the haul
                           2 * (1.6999999e22f * 25 / 60) * 2},
                      Haul{13, 2, false, true, 1, 150 * 2 * 2.4e12f * 0.4f / 60 * 2 * 2}));

TEST_F(StreetTest, TheChainsawRunsBothWaysAndTheGliderIsSilent) {
    Start([](eng::Store& s) {
        Crew({}, 1)(s);
        // Robber 27's hauls would bring the roulette and the blacklist's floors.
        s.setBool("FirstRoulet", true);
        s.setInt("DestFiredIndex", 16);
        TutorialsDone(s);  // and the tutorial's officer
    });
    for (int number : {8, 27}) {
        R(number).SetLevel(1);
        crew().RunRobber(number - 1);
    }
    // Robber 27 comes home after 35.3 s and sets out again; the glider has made one
    // round trip by then (27.3 s).
    h->seconds(2 * 30 / 1.7 + 0.5);
    EXPECT_EQ(Count("sound/chainsaw.wav"), 3) << "at the start of every leg";
    EXPECT_EQ(Count("sound/chiansaw.wav"), 0);
    EXPECT_EQ(Count("sound/mask.wav"), 1) << "his robbery sound, at the bank";
    EXPECT_EQ(Count("sound/gold_h.wav"), 2) << "a haul each";
    for (const auto& s : h->sounds()) {
        EXPECT_TRUE(s == "sound/chainsaw.wav" || s == "sound/mask.wav" || s == "sound/gold_h.wav" ||
                    s == "sound/button1.wav")
            << s << ": the glider makes no robbery sound";
    }

    // With the effects switched off nobody makes a sound: the frame's switch is the one
    // that counts, whatever the store holds.
    frame().soundOn = false;  // as the ETC panel's switch does: the roulette may come by
    const size_t played = h->sounds().size();
    h->seconds(40);
    EXPECT_EQ(h->sounds().size(), played);
    h->store().setBool("BGM", false);
    frame().soundOn = true;
    h->seconds(40);
    EXPECT_GT(Count("sound/chainsaw.wav"), 3) << "the switch is on again";
}

TEST_F(StreetTest, ALegsRateChangesWhileItRuns) {
    Start(Crew({1}, 2));
    Robber& r = R(1);
    crew().RunRobber(0);
    h->seconds(15);  // half way to the bank
    ASSERT_NE(r.outboundLeg, nullptr);
    EXPECT_NEAR(r.figure->positionX(), 568, 2);
    r.outboundLeg->setSpeed(4);  // a buff's rate: the rest of the way in a quarter of the time
    h->seconds(15.0 / 4 - 0.1);
    EXPECT_EQ(r.state, RobberState::Outbound);
    h->seconds(0.2);
    EXPECT_EQ(r.state, RobberState::Homebound);
    EXPECT_EQ(r.returnLeg->speed(), 1.0f) << "the next leg starts at the robber's own rate";
}

TEST_F(StreetTest, AJailedRobberStopsWhereItIsAndDropsThePack) {
    Start(Crew({1}, 2));
    Robber& r = R(1);
    crew().RunRobber(0);
    h->seconds(40);  // homebound, ten seconds out of the bank
    ASSERT_EQ(r.state, RobberState::Homebound);
    const double now = h->now();
    r.SetState(RobberState::Jailed, 0, {});
    const float x = r.figure->positionX();
    h->seconds(60);
    EXPECT_EQ(r.figure->positionX(), x);
    EXPECT_EQ(r.state, RobberState::Jailed);
    EXPECT_EQ(r.previousState, RobberState::Homebound);
    EXPECT_TRUE(r.inPrison);
    EXPECT_EQ(r.moneyPack->parent(), nullptr);
    EXPECT_EQ(r.releaseTime, static_cast<int64_t>(std::floor(now)) + 43200);
}

}  // namespace
