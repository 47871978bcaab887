// The blacklist in the game: the building firing one target a tick with its stamp, the
// ending after the fifteenth, a damaged stored index, and the list looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/police/PoliceFixture.h"

namespace {

// Feeds floor numbers to the blacklist, directly through BlackListStep or through the building's
// own tick, and reads the outcome from the index, the tier, the store and the pictures. A step
// begins a firing, but the index moves on only when the stamp has landed, so the tests run the
// clock before they look. The tier is the floor the next target waits for.
class BlackListTest : public PoliceTest {
  protected:
    // The flags stop at 16 but the index is stored as given, so Fired(99) writes an index beyond
    // the list.
    static std::function<void(eng::Store&)> Fired(int d) {
        return [d](eng::Store& s) {
            s.setInt("DestFiredIndex", d);
            for (int i = 0; i < d && i < 16; ++i) s.setBool("isFired" + std::to_string(i), true);
        };
    }
};

TEST_F(BlackListTest, ABuildingThatJumpedThreeTiersFiresOneTargetATickEachWithItsStamp) {
    Start();
    EXPECT_EQ(police().blackListTier, 3) << "a new game";
    EXPECT_EQ(h->store().getInt("DestFiredIndex"), 0);
    for (int tick = 1; tick <= 4; ++tick) {
        police().BlackListStep(10);  // past tiers 3, 6 and 10
        h->seconds(2);
        EXPECT_EQ(police().destFiredIndex, tick < 4 ? tick : 3) << tick;
    }
    EXPECT_EQ(police().blackListTier, 20);
    EXPECT_EQ(h->store().getInt("DestFiredIndex"), 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h->store().getBool("isFired" + std::to_string(i)), i < 3) << i;
    }
    EXPECT_EQ(Count("sound/fire.wav"), 3);
    EXPECT_EQ(frame().popups.Listed().size(), 3u) << "a popup each";
    EXPECT_TRUE(frame().ModalOpen());
    // The newest shows its stamp landed and its OK back.
    EXPECT_TRUE(police().blackList.okButton()->isVisible());
    EXPECT_EQ(Showing("ui/event/blist01_cleared.png"), 3);
    EXPECT_EQ(Showing("ui/event/blist03_cleared.png"), 1);
    EXPECT_EQ(Showing(frame().Localized("event/blist05.png")), 1) << "the one after next came in";
    ASSERT_TRUE(h->tapNode(*police().blackList.okButton()));
    EXPECT_EQ(frame().popups.Listed().size(), 2u);
    EXPECT_TRUE(MissingPictures().empty());
}

TEST_F(BlackListTest, TheBuildingTickFiresTheFirstTargetAtTheThirdFloor) {
    Start([](eng::Store& s) {
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 3);
    });
    h->seconds(2.5);  // the tick, and the stamp landed
    EXPECT_EQ(police().destFiredIndex, 1);
    EXPECT_EQ(police().blackListTier, 6);
    EXPECT_EQ(Showing(frame().Localized("event/blist03.png")), 1) << "targets 1 to 3 shown";
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 1);
}

TEST_F(BlackListTest, NoTargetIsFiredDuringAMission) {
    Start();
    frame().missionRunning = true;
    // The target is held back, not used up: the same floor fires it once the mission flag is down.
    police().BlackListStep(3);
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 0);
    frame().missionRunning = false;
    police().BlackListStep(3);
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 1);
}

TEST_F(BlackListTest, TheFifteenthTargetStartsTheEndingTwoSecondsLaterOnce) {
    Start(Fired(14));
    int endings = 0;
    police().startEnding = [&] { ++endings; };
    // Fourteen fired leaves the fifteenth waiting for floor 500, so 499 is one short.
    police().BlackListStep(499);
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 14);
    police().BlackListStep(500);
    EXPECT_TRUE(h->store().getBool("isEnding"));
    // The stored flag is set within the step itself, while the call comes later: none after 1.9 s,
    // one after 2.1 s.
    h->seconds(1.9);
    EXPECT_EQ(endings, 0);
    // Closing the popup at once does not lose it.
    ASSERT_TRUE(h->tapNode(*police().blackList.okButton()));
    h->seconds(0.2);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(police().destFiredIndex, 15);
    police().BlackListStep(5000);
    h->seconds(4);
    EXPECT_EQ(police().destFiredIndex, 15) << "target 16 is never fired";
    EXPECT_EQ(endings, 1);
}

TEST_F(BlackListTest, AStoredIndexBeyondTheListLoadsAsTheWholeListFired) {
    Start(Fired(99));
    EXPECT_EQ(police().destFiredIndex, 16);
    EXPECT_EQ(police().blackListTier, 1000);
    police().LoadBlackList();
    EXPECT_EQ(police().blackList.listView()->contentSize().height, 1045);
    EXPECT_EQ(Showing(frame().Localized("event/blist16.png")), 1);
}

TEST_F(BlackListTest, TheListShowsFiredTargetsStampedAndTheNextOneLockedFromTwelveOn) {
    Start(Fired(12));
    police().LoadBlackList();
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_TRUE(police().blackList.okButton()->isVisible());
    EXPECT_EQ(Showing("ui/event/blist12_cleared.png"), 1);
    EXPECT_EQ(Showing("ui/event/blist13_cleared.png"), 0);
    EXPECT_EQ(h->spritesShowing("ui/event/fired.png").size(), 12u);
    EXPECT_NE(police().blackList.locked(13), nullptr);
    EXPECT_EQ(police().blackList.row(14), nullptr);
    ASSERT_TRUE(h->tapNode(*police().blackList.okButton()));
    EXPECT_FALSE(frame().ModalOpen());
}

// The locked overlay lies on the next target exactly when it is target 12 to 15 (indices
// 11 to 14), for every number of targets fired: on the list as viewed, and on the list
// a firing leaves (the one after next comes in locked, the next one's lock fades away).
TEST_F(BlackListTest, TheNextTargetIsLockedExactlyWhenItIsTwelveToFifteen) {
    auto lockedRows = [&] {
        std::vector<int> rows;
        for (eng::Node* n : h->spritesShowing("ui/event/blist_locked.png")) {
            if (!n->isVisibleInTree() || n->opacity() == 0) continue;
            int row = -1;
            for (int i = 0; i < 16; ++i) {
                if (police().blackList.row(i) == n->parent()) row = i;
            }
            rows.push_back(row);
        }
        return rows;
    };
    auto expected = [](int next) {
        return next >= 11 && next <= 14 ? std::vector<int>{next} : std::vector<int>{};
    };
    for (int d = 0; d <= 16; ++d) {
        Start(Fired(d));
        police().LoadBlackList();
        EXPECT_EQ(lockedRows(), expected(d + 1)) << "viewed with " << d << " fired";
        if (d > 14) continue;  // nothing more is fired
        ASSERT_TRUE(h->tapNode(*police().blackList.okButton()));
        police().startEnding = [] {};
        police().BlackListStep(1000);
        h->seconds(1.5);  // the stamp has landed, the list moved on
        ASSERT_EQ(police().destFiredIndex, d + 1);
        EXPECT_EQ(lockedRows(), expected(d + 2)) << "after firing target " << d;
    }
}

TEST_F(BlackListTest, ABackKeyBeforeTheStampLandsFiresTheTargetAgain) {
    Start();
    police().BlackListStep(3);
    // 0.2 s is too early for the stamp, so the back key ends the firing with the index still 0,
    // and floor 3 can start it afresh.
    h->seconds(0.2);
    h->back();
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 0);
    police().BlackListStep(3);
    h->seconds(2);
    EXPECT_EQ(police().destFiredIndex, 1);
}

}  // namespace
