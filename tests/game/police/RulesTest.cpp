// The police's rules on their own: who an officer takes, the roulette's sectors, gates and
// what a save brings back, and the blacklist's tiers and list view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/police/Arrest.h"
#include "game/police/BlackList.h"
#include "game/police/Cop.h"
#include "game/police/Roulette.h"

namespace {

// ---- arrests ----

constexpr eng::Vec2 kOfficer{400, 398};

// A hired, free, homebound robber whose bounds reach from x to x + 44 and from y 360 to 406. With
// x 380 they cover the officer at (400, 398); with x 100 they end at 144.
ArrestView Homebound(float x) {
    return {true, RobberState::Homebound, false, eng::Rect(x, 360, 44, 46)};
}

TEST(ArrestRulesTest, OnlyTheLowestNumberedHomeboundRobberOverTheOfficerIsTaken) {
    // A full crew in which only three entries are set up; the result is an index from 0, so 2
    // means robber 3.
    std::vector<ArrestView> crew(Robber::kCount);
    crew[4] = Homebound(380);  // robber 5
    crew[2] = Homebound(390);  // robber 3, also over the officer
    crew[0] = Homebound(100);  // robber 1, elsewhere on the street
    EXPECT_EQ(PickArrest(crew, kOfficer), 2);
    // The bounds now span 800 to 844 and miss the officer, so the choice passes to the next higher
    // number.
    crew[2].bounds.origin.x = 800;  // robber 3 walks on
    EXPECT_EQ(PickArrest(crew, kOfficer), 4);
}

// Each view starts as a sure arrest and has one thing changed, so every -1 can be traced to a
// single condition.
TEST(ArrestRulesTest, RobbersWalkingOutJailedUnhiredOrOnTheHighLineAreNeverTaken) {
    ArrestView outbound = Homebound(380);
    outbound.state = RobberState::Outbound;
    ArrestView jailed = Homebound(380);
    jailed.state = RobberState::Jailed;
    ArrestView inPrison = Homebound(380);
    inPrison.inPrison = true;
    ArrestView unhired = Homebound(380);
    unhired.hired = false;
    ArrestView highLine = Homebound(380);
    highLine.bounds.origin.y = 4 * 174;  // the high line's lowest walk line
    ArrestView idle = Homebound(380);
    idle.state = RobberState::Idle;
    for (const ArrestView& v : {outbound, jailed, inPrison, unhired, highLine, idle}) {
        // A crew of one: a wrong arrest would return 0 and cannot be hidden by another robber.
        const std::array<ArrestView, 1> one{v};
        EXPECT_EQ(PickArrest(one, kOfficer), -1);
    }
    // The officer's post is below every high-line robber, whatever the lanes drawn.
    for (int lane = Cop::kLaneFirst; lane <= Cop::kLaneLast; ++lane) {
        // The last lane, 186, puts him at y 410, while the high line begins at 4 × 174 = 696.
        EXPECT_LT(Cop::Position(lane, Cop::kPostLast).y, 4.0f * Cop::kLaneFirst);
    }
}

TEST(CopRulesTest, OfficersComeOneTimeInTenOnlyWhenNothingKeepsThemAway) {
    // The first argument is the draw, of which 1 to 10 succeed. The flags after it are the
    // tutorial, the mission and the roulette, and any one of them is enough to refuse.
    EXPECT_TRUE(Cop::Comes(1, false, false, false));
    EXPECT_TRUE(Cop::Comes(10, false, false, false));
    EXPECT_FALSE(Cop::Comes(11, false, false, false));
    EXPECT_FALSE(Cop::Comes(1, true, false, false)) << "tutorial 6 pending";
    EXPECT_FALSE(Cop::Comes(1, false, true, false)) << "a mission running";
    EXPECT_FALSE(Cop::Comes(1, false, false, true)) << "the roulette armed";
    // He stands 36 to the right of the drawn post: 300 gives 336.
    EXPECT_EQ(Cop::Position(174, 300).x, 336);
    EXPECT_EQ(Cop::Position(186, 700).y, 410);
    // Depth falls as the lane rises, and both values fit 190 − lane.
    EXPECT_EQ(Cop::Depth(174), 16);
    EXPECT_EQ(Cop::Depth(186), 4);
}

// ---- the roulette ----

struct Angle {
    double rotation;
    RouletteSector sector;
};

TEST(RouletteRulesTest, TheRestingAngleDecidesTheSector) {
    using S = RouletteSector;
    // 0 is safe, above 0 up to 36 takes all, above 36 up to 180 takes half, and the rest is safe.
    // The pairs a hundredth apart hold each edge. Whole turns drop out: 720 + 180 rests at 180,
    // and 3600 × 50 + 20 at 20. Negative angles wrap upwards, so -90 rests at 270.
    const Angle angles[] = {
        {0, S::Safe},         {0.01, S::All},
        {36, S::All},         {36.01, S::Half},
        {90, S::Half},        {180, S::Half},
        {180.01, S::Safe},    {359.99, S::Safe},
        {360, S::Safe},       {360 + 36, S::All},
        {720 + 180, S::Half}, {3600 * 50 + 20, S::All},
        {-324, S::All},  // turned back: the same place on the dial as 36
        {-90, S::Safe},       {std::numeric_limits<double>::quiet_NaN(), S::Safe},
    };
    for (const Angle& a : angles) {
        EXPECT_EQ(SectorAt(a.rotation), a.sector) << a.rotation;
        const double rest = RestingAngle(a.rotation);
        // Holds for NaN too: both comparisons would be false for it, so RestingAngle has to turn
        // it into a real angle.
        EXPECT_TRUE(rest >= 0 && rest < 360) << a.rotation;
    }
}

TEST(RouletteRulesTest, RoulettesComeOnlyToARichCompanyAndAnHourApart) {
    // The limit is inclusive: a cent below 50000 is refused and 50000 itself passes.
    EXPECT_FALSE(RouletteDrawOpen(49999.99f, false));
    EXPECT_TRUE(RouletteDrawOpen(50000, false));
    EXPECT_FALSE(RouletteDrawOpen(1e9f, true)) << "never during a mission";

    const int64_t now = 1'800'000'000;
    // The third argument is the time of the last roulette, and 0 puts it far in the past. The
    // first chance accepts draws up to 20, the later one up to 2.
    EXPECT_TRUE(RouletteComes(20, RouletteRules::kFirstChance, 0, now)) << "the first of a run";
    EXPECT_FALSE(RouletteComes(21, RouletteRules::kFirstChance, 0, now));
    EXPECT_TRUE(RouletteComes(2, RouletteRules::kLaterChance, 0, now));
    EXPECT_FALSE(RouletteComes(3, RouletteRules::kLaterChance, 0, now));
    // A draw of 1 would succeed, so the hour alone decides: 3599 s is too soon and 3600 s is
    // enough.
    EXPECT_FALSE(RouletteComes(1, RouletteRules::kLaterChance, now - 3599, now));
    EXPECT_TRUE(RouletteComes(1, RouletteRules::kLaterChance, now - 3600, now));
}

TEST(RouletteRulesTest, AConfiscationTakesAllOrHalfOfTheGold) {
    EXPECT_EQ(GoldAfterConfiscation(7, kConfiscateHalf), 3.5f);
    EXPECT_EQ(GoldAfterConfiscation(7, kConfiscateAll), 0);
    // Halving nothing gives 0, so an empty purse is a valid input and never goes negative.
    EXPECT_EQ(GoldAfterConfiscation(0, kConfiscateHalf), 0);
}

struct Resume {
    // The oldest verdict, then the later ones as decimal digits with the earliest on the left: 2
    // and 12 read as half, all, half.
    int storedResult, storedLater;
    bool storedRoulet, saveHadGame;
    // `repaired` says that what was stored differs from what is kept, so the store has to be
    // written again.
    bool roulette, repaired;
    std::vector<int> results;
};

TEST(RouletteRulesTest, ASaveBringsBackEverythingStoredInOrderAndDamagedValuesAreRepaired) {
    constexpr int A = kConfiscateAll, H = kConfiscateHalf;
    // Damaged digits are dropped and the others close up: 1 with 192 loses its 9 and becomes all,
    // all, half, and 0 with 21 moves the half to the front. Without a saved game everything stored
    // is discarded, and that counts as a repair.
    const Resume cases[] = {
        {0, 0, false, true, false, false, {}},
        {0, 0, true, true, true, false, {}},
        {1, 0, false, true, false, false, {A}},
        {2, 0, false, true, false, false, {H}},
        // A spin that came while a confiscation waited: both come back.
        {2, 0, true, true, true, false, {H}},
        {2, 12, false, true, false, false, {H, A, H}},
        {1, 222222222, true, true, true, false, {A, H, H, H, H, H, H, H, H, H}},
        {7, 0, false, true, false, true, {}},
        {-1, 0, true, true, true, true, {}},
        {0, 21, false, true, false, true, {H, A}},  // the later ones move up
        {1, 192, false, true, false, true, {A, A, H}},
        {1, -5, false, true, false, true, {A}},
        // Nothing to come back to.
        {0, 0, true, false, false, true, {}},
        {1, 0, false, false, false, true, {}},
        {0, 1, false, false, false, true, {}},
    };
    for (const Resume& c : cases) {
        const RouletteResume r =
            ResumeFrom(c.storedRoulet, c.storedResult, c.storedLater, c.saveHadGame);
        SCOPED_TRACE(std::to_string(c.storedRoulet) + " " + std::to_string(c.storedResult) + " " +
                     std::to_string(c.storedLater));
        EXPECT_EQ(r.roulette, c.roulette);
        EXPECT_EQ(r.results, c.results);
        EXPECT_EQ(r.repaired, c.repaired);
        EXPECT_EQ(r.storedRoulet, c.roulette);
        // What is stored again reads back as the same.
        const RouletteResume again =
            ResumeFrom(r.storedRoulet, r.storedResult, r.storedLater, true);
        // Repairing has to be stable: reading the repaired values again gives the same list and
        // asks for no second repair.
        EXPECT_EQ(again.results, c.results);
        EXPECT_FALSE(again.repaired);
    }
    // Beyond the most that may wait, the newest are not stored.
    const std::vector<int> eleven(11, H);
    // One verdict in its own key and nine as digits make ten, so the eleventh is left out. Nine
    // digits still fit a 32-bit int, whereas ten twos would exceed 2147483647.
    EXPECT_EQ(StoredVerdicts(eleven), std::make_pair(2, 222222222));
}

// ---- the blacklist ----

using Fired = std::array<bool, BlackList::kTargets>;

// Sets the first d flags and leaves the others false. The second bound keeps the loop inside the
// array for a d beyond the list.
Fired FiredUpTo(int d) {
    Fired fired{};
    for (int i = 0; i < d && i < BlackList::kTargets; ++i) fired[static_cast<size_t>(i)] = true;
    return fired;
}

TEST(BlackListRulesTest, EachTargetHasItsBuildingLevel) {
    const int tiers[] = {3, 6, 10, 20, 30, 50, 70, 100, 120, 150, 170, 200, 250, 300, 500, 1000};
    for (int d = 0; d < BlackList::kTargets; ++d) EXPECT_EQ(BlackListTier(d), tiers[d]) << d;
    // One past the last target is a legal index, reached when all have been fired.
    EXPECT_EQ(BlackListTier(16), 1000) << "the last value stays";
}

struct View {
    int d;
    float contentHeight, offsetY;
    // d + 2 rows, up to 16: the fired ones, the current and the next.
    int rows;                 // rows 0..rows-1
    std::vector<int> locked;  // rows with the locked overlay
    int cleared;              // rows 0..cleared-1 cleared and stamped
};

TEST(BlackListRulesTest, TheListViewShowsTheFiredTheCurrentAndTheNextTarget) {
    // The height is 65 per row plus 5, and the offset is 245 minus the height: for d = 10 there
    // are 12 rows, so 785 and -540. From d = 14 the list is at its full 16 rows and no longer
    // grows. Among these cases only 10 and 12 lock their next row.
    const View views[] = {
        {0, 135, 110, 2, {}, 0},       {1, 200, 45, 3, {}, 1},       {10, 785, -540, 12, {11}, 10},
        {14, 1045, -800, 16, {}, 14},  {15, 1045, -800, 16, {}, 15}, {16, 1045, -800, 16, {}, 16},
        {12, 915, -670, 14, {13}, 12},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.d);
        const BlackListLayout layout = BlackListLayoutFor(v.d, FiredUpTo(v.d));
        EXPECT_EQ(layout.contentHeight, v.contentHeight);
        EXPECT_EQ(layout.offsetY, v.offsetY);
        // An ASSERT, because the checks below go through the rows one by one.
        ASSERT_EQ(static_cast<int>(layout.rows.size()), v.rows);
        std::vector<int> locked;
        int cleared = 0;
        for (size_t i = 0; i < layout.rows.size(); ++i) {
            const BlackListRow& row = layout.rows[i];
            EXPECT_EQ(row.index, static_cast<int>(i));
            EXPECT_EQ(row.y, 65.0f * static_cast<float>(i) + 6);
            if (row.locked) locked.push_back(row.index);
            cleared += row.cleared;
        }
        EXPECT_EQ(locked, v.locked);
        EXPECT_EQ(cleared, v.cleared);
    }
    // A target below D whose flag is not set (a save cut short) shows uncleared.
    Fired gap = FiredUpTo(3);
    gap[1] = false;
    // The stamp follows the target's own flag and not its place below d, so row 1 stays uncleared
    // although d is 3.
    EXPECT_FALSE(BlackListLayoutFor(3, gap).rows[1].cleared);
}

TEST(BlackListRulesTest, TheBuildingFiresTheCurrentTargetUntilTheFifteenth) {
    // The arguments are the building's level, the current target's index, the fired flags and
    // whether a mission runs. Target 0 needs level 3, so 2 is too low and 3 is enough.
    EXPECT_FALSE(BlackListFires(2, 0, {}, false));
    EXPECT_TRUE(BlackListFires(3, 0, {}, false));
    EXPECT_FALSE(BlackListFires(3, 0, {}, true)) << "never during a mission";
    EXPECT_FALSE(BlackListFires(3, 0, FiredUpTo(1), false)) << "already fired";
    EXPECT_TRUE(BlackListFires(500, 14, FiredUpTo(14), false));
    // Index 15 has a tier of 1000 and 5000 is well above it, so it is the index that stops the
    // firing here and not the level.
    EXPECT_FALSE(BlackListFires(5000, 15, FiredUpTo(15), false)) << "the ending came";
    EXPECT_FALSE(BlackListFires(5000, 16, FiredUpTo(16), false));
}

TEST(BlackListRulesTest, AStoredIndexOutsideTheListIsBroughtIntoItAndLogged) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(BoundedFiredIndex(0), 0);
    // 16 is accepted without a log line, because it means that the whole list is done.
    EXPECT_EQ(BoundedFiredIndex(16), 16);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(BoundedFiredIndex(-3), 0);
    EXPECT_EQ(BoundedFiredIndex(17), 16);
    EXPECT_EQ(BoundedFiredIndex(std::numeric_limits<int>::max()), 16);
    // The sink holds a reference to the local `lines`, so it has to be taken off before the test
    // returns. The checks above are EXPECTs, which carry on after a failure and so still reach
    // this line.
    eng::setLogSink(nullptr);
    // One line for each of the three values brought into range, -3, 17 and the largest int.
    EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
