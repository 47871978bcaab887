// The crew in the save: loading levels, rows and prisoners at start, a restart that puts
// the crew back on the street, and the retirement's reset of the stored robbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "tests/game/crew/CrewFixture.h"

namespace {

using CrewLoadTest = CrewTest;

// Starts the game from prepared saves and checks what the crew makes of them. A prepared case
// hands Start a function that fills the store, and the test then reads robbers, rows and income
// from the running scene. Negative levels, row counts out of range and impossible release times
// are corrected in memory; the bad levels and row counts stay in the store, while an impossible
// release time is replaced there too. The later tests restart the app, swap in a new manager and
// write the retirement's save.
TEST_F(CrewLoadTest, AFirstStartHasOneRowAndNobodyOnTheStreet) {
    Start();
    EXPECT_EQ(crew().robUnlockIndex, 1);
    EXPECT_EQ(h->store().getInt("RobUnlockIndex"), 1);
    EXPECT_TRUE(h->store().getBool("Rob_Check"));
    for (int n = 1; n <= Robber::kCount; ++n) {
        EXPECT_FALSE(R(n).hired);
        EXPECT_EQ(R(n).figure->parent(), nullptr);
    }
    EXPECT_EQ(income().crewGoldPerSecond, 0);
}

TEST_F(CrewLoadTest, StoredLevelsComeBackOnTheStreetWithTheirSummedRate) {
    Start(Crew({3, 2, -4, 0, 5}, 6));
    for (int n : {1, 2, 5}) {
        const Robber& r = R(n);
        EXPECT_TRUE(r.hired) << n;
        EXPECT_EQ(r.figure->parent(), frame().cityLayer.get()) << n;
        EXPECT_EQ(r.state, RobberState::Outbound) << n;
    }
    EXPECT_EQ(R(1).level, 3);
    EXPECT_EQ(R(5).level, 5);
    for (int n : {3, 4, 6}) {
        EXPECT_FALSE(R(n).hired) << n << ": a negative level counts as none";
        EXPECT_EQ(R(n).figure->parent(), nullptr) << n;
    }
    EXPECT_EQ(h->store().getInt("Rob3Level"), -4) << "the save is left as it was";
    EXPECT_EQ(income().crewGoldPerSecond, crew().robManager->TotalGoldPerSecond());
    // Each term is level × income × speed / 60: 1 for robber 1, about 5.13 for robber 2 and 5750
    // for robber 5. Robber 3's -4 must add nothing; let through, it would lower the sum.
    EXPECT_FLOAT_EQ(income().crewGoldPerSecond,
                    3 * 20 / 60.0f + 2 * 77 * 2 / 60.0f + 5 * 30000 * 2.3f / 60);
    // Each robber walks on a lane of its own kind: the street, or the high line.
    EXPECT_GE(R(1).walkLine(), 2 * 174);
    EXPECT_LE(R(1).walkLine(), 2 * 186);
}

// The panel shows the larger of the stored count and one row beyond the hired robbers, kept within
// 1 to 28. Stored 1 with three hired gives 4, stored 5 with two hired stays 5, -7 gives 1, and 28
// hired stay at 28 because there is no 29th robber.
struct RowCount {
    int stored;
    int hired;  // robbers 1..hired are hired
    int rows;   // what the panel shows
};

class DamagedRowCountTest : public CrewTest, public ::testing::WithParamInterface<RowCount> {};

TEST_P(DamagedRowCountTest, EveryHiredRobberKeepsItsRowAndTheCountStaysInRange) {
    const RowCount& c = GetParam();
    Start(Crew(std::vector<int>(c.hired, 1), c.stored));
    EXPECT_EQ(crew().robUnlockIndex, c.rows);
    EXPECT_EQ(h->store().getInt("RobUnlockIndex"), c.stored) << "the save is left as it was";
    ASSERT_TRUE(h->tapNode(*tabs().tabBankrobber));
    // The list counts from zero, so this is the last row shown. The button is held weakly, and
    // lock() gives null if it does not exist.
    EXPECT_NE(crew().rows[c.rows - 1].button.lock(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedRowCountTest,
                         ::testing::Values(RowCount{0, 0, 1}, RowCount{-7, 0, 1},
                                           RowCount{99, 2, 28}, RowCount{1, 3, 4},
                                           RowCount{28, 28, 28}, RowCount{5, 2, 5}));

// Times are offsets because the save holds absolute seconds: an offset of 3600 is stored as the
// start clock plus one hour.
struct Term {
    double storedFromStart;  // "Rob5Time" − the start clock
    double releaseFromStart;
    bool fromLoading = false;  // counted from the moment of loading, a little after the start
};

class StoredPrisonTest : public CrewTest, public ::testing::WithParamInterface<Term> {};

TEST_P(StoredPrisonTest, AStoredPrisonerIsJailedWithItsReleaseTime) {
    const Term& t = GetParam();
    const double start = options.startClock;
    Start([&](eng::Store& s) {
        // Crew returns a function, called at once on the same store, so the hired levels and the
        // prison keys are both in place before the crew loads.
        Crew({1, 1, 1, 1, 3}, 6)(s);
        s.setBool("Rob5Prison", true);
        s.setDouble("Rob5Time", start + t.storedFromStart);
        s.setBool("Rob6Prison", true);  // robber 6 was never hired
    });
    const Robber& r = R(5);
    EXPECT_TRUE(r.inPrison);
    EXPECT_EQ(r.state, RobberState::Jailed);
    EXPECT_FALSE(r.figure->isVisible());
    EXPECT_EQ(r.level, 3) << "levels survive prison";
    // A replaced term counts from loading, so its release may fall up to 3 s later. For a kept
    // term the two bounds below are equal and the match must be exact.
    const double late = t.fromLoading ? 3 : 0;  // the logo ran first
    EXPECT_GE(r.releaseTime, static_cast<int64_t>(start + t.releaseFromStart));
    EXPECT_LE(r.releaseTime, static_cast<int64_t>(start + t.releaseFromStart + late));
    EXPECT_EQ(static_cast<int64_t>(h->store().getDouble("Rob5Time")), r.releaseTime)
        << "a restart reads the term counted now, not a new one";
    EXPECT_FALSE(R(6).inPrison) << "only a hired robber can be in prison";
    EXPECT_EQ(income().crewGoldPerSecond, crew().robManager->TotalGoldPerSecond())
        << "an arrest changes the rate nobody sees";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The fraction of 3600.7 is dropped, and -100 stays in the past. 1e300, NaN and infinity do not
// fit an int64_t, and converting them is undefined in C++, so they have to be caught before the
// cast.
INSTANTIATE_TEST_SUITE_P(
    Saves, StoredPrisonTest,
    ::testing::Values(Term{3600.7, 3600},        // whole seconds
                      Term{43200, 43200},        // a full term
                      Term{-100, -100},          // over already: freed at the next count
                      Term{1e300, 43200, true},  // absurd: a full term from now
                      Term{kNaN, 43200, true}, Term{kInf, 43200, true}));

TEST_F(CrewLoadTest, ARestartPutsTheHiredAndLevelledCrewBackOnTheStreet) {
    Start(Crew({}, 1));
    // Enough for all four purchases: 50 + 70 for robber 1, 500 for robber 2 and 90 for robber 1's
    // third level make 710.
    pGold = 1000;
    crew().BuyRobber(nullptr, 0, true);  // hire
    crew().BuyRobber(nullptr, 0, true);  // level 2
    crew().BuyRobber(nullptr, 1, true);  // robber 2
    crew().BuyRobber(nullptr, 0, true);  // robber 1 at level 3
    ASSERT_EQ(R(1).level, 3);
    const float rate = income().crewGoldPerSecond;
    h->seconds(5);

    Open();
    Launch();
    h->seconds(2.6);
    // The second launch builds its own GameScene, so the pointer is fetched again before anything
    // is read from it.
    scene = Running<GameScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(R(1).level, 3);
    EXPECT_EQ(R(2).level, 1);
    EXPECT_FALSE(R(3).hired);
    EXPECT_EQ(crew().robUnlockIndex, 3);
    EXPECT_EQ(income().crewGoldPerSecond, rate);
    for (int n : {1, 2}) {
        EXPECT_EQ(R(n).figure->parent(), frame().cityLayer.get());
        EXPECT_EQ(R(n).state, RobberState::Outbound);
    }
}

TEST_F(CrewLoadTest, ANewCrewTakesTheOldOneOffTheStreet) {
    Start(WholeCrew());
    h->seconds(3);  // hauls and their coins on the way
    // Weak references do not keep the sprites alive. Strong ones would, and expired() could then
    // never become true.
    std::vector<eng::WeakRef<eng::Sprite>> old;
    for (int n = 1; n <= Robber::kCount; ++n) old.push_back(R(n).figure);
    // The assignment destroys the old manager once the new one is built, with hauls and coins
    // still under way.
    crew().robManager = std::make_unique<RobManager>(h->context());
    crew().robManager->AllCreate();
    for (const auto& figure : old) EXPECT_TRUE(figure.expired()) << "gone from the street";
    h->seconds(3);  // nothing left calls into the old robbers
    EXPECT_EQ(crew().robManager->HiredCount(), 0);
}

TEST_F(CrewLoadTest, RetirementsSaveClearsTheLevelsAndKeepsThePrisonFlags) {
    Start(Crew({2, 2, 2}, 4));
    R(2).inPrison = true;
    crew().robUnlockIndex = 1;
    // Nothing here lowers the levels first, so the zeros checked below come from SaveRob itself.
    // The prison flag, by contrast, is taken from the robber in memory.
    crew().SaveRob();
    for (int n = 1; n <= Robber::kCount; ++n) {
        EXPECT_EQ(h->store().getInt("Rob" + std::to_string(n) + "Level"), 0) << n;
        EXPECT_EQ(h->store().getBool("Rob" + std::to_string(n) + "Prison"), n == 2) << n;
    }
    EXPECT_EQ(h->store().getInt("RobUnlockIndex"), 1);
}

}  // namespace
