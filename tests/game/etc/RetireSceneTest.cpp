// Retirement and the ending in the running game: what a retirement resets and keeps, in
// the save and on the street; the question's "no"; the ending once a run.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "engine/node/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/StoryScene.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/game/etc/LateGameFixture.h"

namespace {

// Used both for the save and for the expected value, so the two cannot drift apart. It has to stay
// a double: floats of this size lie 128 apart.
constexpr double kRiotEnd = 1767614400.0 + 5000;

// A run at floor 30 with everything a run collects.
void LateRun(eng::Store& s) {
    // The three gold figures differ from one another, so a retirement that reset or kept the wrong
    // one would show.
    s.setBool("Gold_Check", true);
    s.setBool("TGold_Check", true);
    s.setFloat("Gold", 5e6f);
    s.setFloat("TotalGold", 6e6f);
    s.setFloat("AllTotalGold", 9e6f);
    s.setBool("Gem_Check", true);
    s.setInt("GlobalGem", 7);
    s.setInt("TouchCount", 1234);
    s.setBool("Hack_Check", true);
    // PCs 1 to 5 get levels 9, 8, 7, 6 and 5. The test of the "no" answer relies on the 9 for PC
    // 1.
    for (int n = 1; n <= 5; ++n) s.setInt("Hack" + std::to_string(n) + "Level", 10 - n);
    s.setInt("HackUnlockIndex", 6);
    s.setBool("Rob_Check", true);
    for (int n = 1; n <= 3; ++n) s.setInt("Rob" + std::to_string(n) + "Level", 4);
    s.setInt("RobUnlockIndex", 4);
    // One of the three hired robbers is in prison, so a retirement has to clear the prison flag as
    // well as the levels.
    s.setBool("Rob2Prison", true);
    s.setDouble("Rob2Time", 1767614400.0 + 600);
    s.setBool("Safe_Check", true);
    s.setInt("SafeLevel", 4);
    s.setBool("Build_Check", true);
    s.setInt("BuildLevel", 30);
    // The index counts the targets already fired, so it must agree with the flags: 5 goes with
    // isFired0 to isFired4.
    s.setInt("DestFiredIndex", 5);
    for (int i = 0; i < 5; ++i) s.setBool("isFired" + std::to_string(i), true);
    s.setBool("isEnding", true);
    s.setInt("CheckCenter", 1);
    s.setInt("EndingCount", 2);
    s.setInt("UpgradeLv", 3);
    // Belongs to UpgradeLv 3: 1 + 0.2 * 3 = 1.6.
    s.setFloat("UpgradeApply", 1.6f);
    s.setBool("isUpgrade", true);
    for (int n = 2; n <= 6; ++n) s.setBool("isTutorial" + std::to_string(n), true);
    s.setBool("FirstRoulet", true);
    s.setBool("isQuest", true);
    s.setBool("isRiot", true);
    s.setDouble("unRiotTime", kRiotEnd);
    s.setBool("CheckSound", true);
    // The two sound switches are set to opposite values, so that swapping them or putting both
    // back to one default would be noticed.
    s.setBool("BGM", false);
    s.setBool("Music", true);
}

using Value = std::variant<bool, int, float, double>;
// The alternative held by the value also decides which getter reads the key. A literal's type
// therefore matters in the list: 0.0f reads a float, 0 an int and false a bool.
struct KeyAfter {
    std::string key;
    Value value;
};

// Every stored key a retirement touches or must leave alone, as it reads afterwards.
std::vector<KeyAfter> AfterRetiring() {
    std::vector<KeyAfter> keys = {
        // Reset.
        {"Gold", 0.0f},
        {"TotalGold", 0.0f},
        {"BuildLevel", 1},
        {"HackUnlockIndex", 2},
        {"RobUnlockIndex", 1},
        {"SafeLevel", 1},
        {"DestFiredIndex", 0},
        {"TouchCount", 0},
        {"isEnding", false},
        {"RetireCount", 1},
        {"GlobalGem", 7 + 2},
        // Kept.
        {"AllTotalGold", 9e6f},
        {"EndingCount", 2},
        {"UpgradeLv", 3},
        {"UpgradeApply", 1.6f},
        {"isUpgrade", true},
        {"isTutorial2", true},
        {"isTutorial6", true},
        {"FirstRoulet", true},
        {"isQuest", true},
        {"isRiot", true},
        {"unRiotTime", kRiotEnd},
        {"BGM", false},
        {"Music", true},
    };
    // Goes past the five PCs that LateRun saved, so a reset that stopped at the unlocked ones
    // would be caught if it left anything behind. PC 1 is the exception that starts the new run at
    // level 1.
    for (int n = 1; n <= 20; ++n)
        keys.push_back({"Hack" + std::to_string(n) + "Level", n == 1 ? 1 : 0});
    for (int i = 0; i <= 15; ++i) keys.push_back({"isFired" + std::to_string(i), false});
    for (int n = 1; n <= 28; ++n) {
        keys.push_back({"Rob" + std::to_string(n) + "Level", 0});
        keys.push_back({"Rob" + std::to_string(n) + "Prison", false});
    }
    return keys;
}

// Turns all four types into text, so one comparison and one failure message serve them all. Floats
// come out with six decimals, and smaller differences are lost.
std::string Text(const Value& v) {
    return std::visit([](auto x) { return std::to_string(x); }, v);
}
// Only the type of `like` is used, its value is ignored. The lambda names Value as its return type
// because std::visit needs the same one from every alternative.
Value Read(const eng::Store& s, const std::string& key, const Value& like) {
    return std::visit(
        [&](auto x) -> Value {
            using T = decltype(x);
            if constexpr (std::is_same_v<T, bool>)
                return s.getBool(key);
            else if constexpr (std::is_same_v<T, int>)
                return s.getInt(key);
            else if constexpr (std::is_same_v<T, float>)
                return s.getFloat(key);
            else
                return s.getDouble(key);
        },
        like);
}

class RetireSceneTest : public LateGameTest {
  protected:
    void SetUp() override {
        Start(LateRun);
        ASSERT_EQ(city().building.level(), 30);
        // The settlement of the time since the save was made would keep the game modal
        // under every popup these tests open: it goes first (what it holds is not theirs).
        safe().RemovePopup();
        ASSERT_FALSE(frame().ModalOpen());
    }
    eng::MenuItemImage* PopupButton(int index) const {
        auto popup = retire().popup.lock();
        std::vector<eng::MenuItemImage*> buttons;
        if (popup) {
            popup->forEachDescendant([&](eng::Node& n) {
                if (auto* b = dynamic_cast<eng::MenuItemImage*>(&n)) buttons.push_back(b);
            });
        }
        return index < static_cast<int>(buttons.size()) ? buttons[index] : nullptr;
    }
    void ExpectStored(const eng::Store& s, const std::vector<KeyAfter>& keys) const {
        for (const KeyAfter& k : keys) {
            EXPECT_EQ(Text(Read(s, k.key, k.value)), Text(k.value)) << k.key;
        }
    }
};

TEST_F(RetireSceneTest, RetiringAtFloorThirtyStartsTheRunOverAndKeepsWhatItPromises) {
    retire().LoadRetire();
    ASSERT_NE(retire().popup.lock(), nullptr);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_NE(h->findLabel("2"), nullptr);  // the bonus at floor 30
    eng::MenuItemImage* yes = PopupButton(1);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->scale(), 0.5f);
    EXPECT_EQ(PopupButton(0)->scale(), 0.5f);
    const float before = pAllTotalGold;
    ASSERT_TRUE(h->tapNode(*yes));

    ExpectStored(h->store(), AfterRetiring());
    EXPECT_EQ(Unlocked(12), 1);
    EXPECT_EQ(frame().gems, 9);
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(retire().popup.lock(), nullptr);
    // The run on the street: no robber, PC 1 alone, floor 1, the riot going on.
    EXPECT_EQ(pGold, 0);
    EXPECT_EQ(pTotalGold, 0);
    EXPECT_EQ(pAllTotalGold, before);
    EXPECT_EQ(city().building.level(), 1);
    EXPECT_FLOAT_EQ(city().building.threshold(), 98.415f);
    EXPECT_EQ(crew().robManager->HiredCount(), 0);
    EXPECT_EQ(Showing("character/mob01_1.png"), 0);
    EXPECT_EQ(hacking().hackManager.at(0).level, 1);
    EXPECT_EQ(hacking().hackUnlockIndex, 2);
    EXPECT_EQ(scene->safe.box.level, 1);
    EXPECT_EQ(scene->police.blackListTier, 3);
    EXPECT_EQ(income().crewGoldPerSecond, 0);
    EXPECT_TRUE(income().riotOn);
    EXPECT_FLOAT_EQ(income().companyIncomeMultiplier, 1.6f);
    h->tap(375, 1000);
    EXPECT_FLOAT_EQ(pGold, 1 * 2 * 2 * 1.6f);  // PC 1's income, riot and company

    // All of it was committed together: the file itself holds the new run.
    EXPECT_EQ(storetest::onDisk(options.savePath, "BuildLevel"), "1");
    EXPECT_EQ(storetest::onDisk(options.savePath, "Hack3Level"), "0");
    EXPECT_EQ(storetest::onDisk(options.savePath, "RetireCount"), "1");
    // And a restart reads it.
    Stop();
    Start();
    EXPECT_EQ(city().building.level(), 1);
    EXPECT_EQ(frame().retireCount, 1);
    EXPECT_EQ(frame().gems, 9);
    EXPECT_EQ(crew().robManager->HiredCount(), 0);
}

// A popup opened over the question (an arrest from a timer): "no" and the retirement close
// the question itself, not the newest popup, so no second "yes" waits behind.
TEST_F(RetireSceneTest, TheQuestionClosesItselfUnderANewerPopup) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button ? "yes" : "no");
        retire().LoadRetire();
        auto over = eng::Sprite::create(h->context(), "ui/fgem.png");
        over->setPosition(40, 40);  // a corner: the question's buttons stay in sight
        frame().OpenPopup(over);
        ASSERT_TRUE(h->tapNode(*PopupButton(button)));
        EXPECT_EQ(retire().popup.lock(), nullptr);
        EXPECT_EQ(Showing("ui/event/minipopup2_table.png"), 0);
        EXPECT_EQ(over->parent(), frame().popupLayer.get()) << "the newer popup stays";
        EXPECT_EQ(frame().popups.Listed().size(), 1u);
        frame().CloseAllPopups();
    }
    EXPECT_EQ(frame().retireCount, 1);
}

TEST_F(RetireSceneTest, NoLeavesEverythingAsItWas) {
    const auto untouched = [this] {
        EXPECT_EQ(h->store().getInt("BuildLevel"), 30);
        EXPECT_EQ(h->store().getInt("GlobalGem"), 7);
        EXPECT_EQ(h->store().getInt("Hack1Level"), 9);
        EXPECT_EQ(crew().robManager->HiredCount(), 3);
        EXPECT_FALSE(frame().ModalOpen());
        EXPECT_EQ(Unlocked(12), 0);
    };
    retire().LoadRetire();
    ASSERT_TRUE(h->tapNode(*PopupButton(0)));
    untouched();
    retire().LoadRetire();
    h->back();
    untouched();
    EXPECT_EQ(Showing("ui/event/minipopup2_table.png"), 0);
}

// The tabs' affordable marks go with the run they belonged to, and a tutorial step that
// waits on a figure the retirement takes away (the officer of step 6) loses its arrow and
// text and may come again.
TEST_F(RetireSceneTest, RetiringTakesTheTabsMarksAndAWaitingStepAway) {
    Start(All({LateRun, [](eng::Store& s) { s.setBool("isTutorial6", false); }}));
    safe().RemovePopup();
    h->seconds(1.1);  // the ticker shows step 6: 5000 gold earned
    ASSERT_TRUE(scene->guidance.Waiting(6));
    ASSERT_EQ(Showing("ui/tutorial/ttap_arrow.png"), 1);
    for (MarkTab tab : {MarkTab::Hacking, MarkTab::BankJob, MarkTab::Safe}) {
        frame().ShowAffordableMark(tab);
    }
    const int marks = Showing("ui/tutorial/texcl.png");
    ASSERT_GE(marks, 3);
    retire().LoadRetire();
    ASSERT_TRUE(h->tapNode(*PopupButton(1)));
    EXPECT_EQ(Showing("ui/tutorial/texcl.png"), marks - 3);
    EXPECT_FALSE(scene->guidance.Waiting(6));
    EXPECT_EQ(Showing("ui/tutorial/ttap_arrow.png"), 0);
    EXPECT_EQ(Showing(frame().Localized("tutorial/ttext3.png")), 0);
    EXPECT_FALSE(h->store().getBool("isTutorial6")) << "not done: it comes again";
}

TEST_F(RetireSceneTest, TheTenthRetirementUnlocksItsAchievement) {
    // The game is already running and holds its own copy of the count, so the store and the frame
    // are both set to 9.
    h->store().setInt("RetireCount", 9);
    frame().retireCount = 9;
    retire().LoadRetire();
    ASSERT_TRUE(h->tapNode(*PopupButton(1)));
    EXPECT_EQ(h->store().getInt("RetireCount"), 10);
    EXPECT_EQ(Unlocked(13), 1);
    // Achievement 12 belongs to the first retirement, and going from 9 to 10 must not unlock it
    // again.
    EXPECT_EQ(Unlocked(12), 0);
}

// A damaged save's counts: below zero they start over (so the first retirement still
// unlocks its achievement); at the largest int they stay there instead of wrapping.
TEST_F(RetireSceneTest, DamagedCountsAreMendedAndNeverWrap) {
    // Serves both loops. In the second one, achievement12 holds the expected unlocks of
    // achievement 6, the one for the first ending.
    struct Case {
        int stored, after, achievement12;
    };
    for (const Case c : {Case{-5, 1, 1}, Case{INT_MIN, 1, 1}, Case{INT_MAX, INT_MAX, 0}}) {
        // All runs LateRun first and the damaged count after it, so the rest of the save is an
        // ordinary late run. A stored -5 counts as 0 and becomes 1, which unlocks the achievement,
        // while INT_MAX stays put and unlocks nothing.
        Start(All({LateRun, [&](eng::Store& s) { s.setInt("RetireCount", c.stored); }}));
        // Compared as a difference, so that unlocks recorded in an earlier round do not count
        // towards this one.
        const int before = Unlocked(12);
        retire().LoadRetire();
        ASSERT_TRUE(h->tapNode(*PopupButton(1)));
        EXPECT_EQ(h->store().getInt("RetireCount"), c.after) << c.stored;
        EXPECT_EQ(Unlocked(12) - before, c.achievement12) << c.stored;
    }
    for (const Case c : {Case{-3, 1, 1}, Case{INT_MAX, INT_MAX, 0}}) {
        Start([&](eng::Store& s) {
            s.setInt("CheckCenter", 1);
            s.setInt("EndingCount", c.stored);
        });
        const int before = Unlocked(6);
        retire().Ending();
        EXPECT_EQ(h->store().getInt("EndingCount"), c.after) << c.stored;
        EXPECT_EQ(Unlocked(6) - before, c.achievement12) << c.stored;
        h->seconds(2);
    }
}

class EndingSceneTest : public LateGameTest {
  protected:
    // Fourteen targets fired, the building at the fifteenth's floor.
    static void FourteenFired(eng::Store& s) {
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 500);
        s.setInt("DestFiredIndex", 14);
        for (int i = 0; i < 14; ++i) s.setBool("isFired" + std::to_string(i), true);
    }
    // The fade into the ending scene, its story tapped away, and the new game scene.
    void ThroughTheEndingScene() {
        h->seconds(1.5);
        ASSERT_NE(Running<EndingScene>(), nullptr);
        h->seconds(3);
        h->tap(375, 600);
        h->seconds(1.5);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
    }
};

TEST_F(EndingSceneTest, TheFifteenthTargetPlaysTheEndingOnceARunAndTheGameComesBack) {
    Start(FourteenFired);
    pGold = pTotalGold = pAllTotalGold = 777;  // earned since the last save
    scene->police.BlackListStep(500);
    EXPECT_TRUE(h->store().getBool("isEnding"));
    h->seconds(1.9);
    EXPECT_NE(Running<GameScene>(), nullptr);
    h->seconds(0.2);
    EXPECT_EQ(h->store().getInt("EndingCount"), 1);
    EXPECT_EQ(Unlocked(6), 1);
    EXPECT_FLOAT_EQ(h->store().getFloat("Gold"), 777);
    ASSERT_NO_FATAL_FAILURE(ThroughTheEndingScene());
    EXPECT_FLOAT_EQ(pGold, 777);
    EXPECT_EQ(frame().endingCount, 1);
    // Seen in this run: the fifteenth target fired again does not replay it.
    scene->police.fired[14] = false;
    scene->police.destFiredIndex = 14;
    scene->police.BlackListStep(500);
    h->seconds(3);
    EXPECT_EQ(h->store().getInt("EndingCount"), 1);
    EXPECT_NE(Running<GameScene>(), nullptr);
}

// Closed within the two seconds between the fifteenth target and the ending: the next
// start plays it, once.
TEST_F(EndingSceneTest, AGameClosedBeforeTheEndingPlaysItAtTheNextStart) {
    Start(FourteenFired);
    scene->police.BlackListStep(500);
    // Well inside the two seconds, so the ending is due but has not played.
    h->seconds(0.5);
    Start();
    EXPECT_TRUE(h->store().getBool("isEnding"));
    h->seconds(2.1);
    ASSERT_NE(Running<EndingScene>(), nullptr);
    EXPECT_EQ(h->store().getInt("EndingCount"), 1);
    EXPECT_EQ(Unlocked(6), 1);
    // A further start with the ending already counted. It waits longer than the 2.1 seconds that
    // were enough above, so a second showing would be seen.
    Start();
    h->seconds(3);
    EXPECT_NE(Running<GameScene>(), nullptr);
    EXPECT_EQ(h->store().getInt("EndingCount"), 1);
}

// The fifteenth target fired while the settlement waits: the ending collects the box as
// quitting does, and the new game does not pay that absence again.
TEST_F(EndingSceneTest, TheEndingCollectsAWaitingSafeBoxFirst) {
    Start([this](eng::Store& s) {
        FourteenFired(s);
        Levels("Rob", {1}, 2)(s);
        s.setBool("Safe_Check", true);
        s.setInt("SafeLevel", 1);
        s.setDouble("EndTime", options.startClock - 3600);
    });
    ASSERT_TRUE(scene->safe.PopupShowing());
    const float waiting = scene->safe.box.stored;
    ASSERT_GT(waiting, 20);
    scene->police.BlackListStep(500);
    h->seconds(2.1);
    EXPECT_FLOAT_EQ(h->store().getFloat("Gold"), waiting);
    EXPECT_FLOAT_EQ(h->store().getFloat("AllTotalGold"), waiting);
    ASSERT_NO_FATAL_FAILURE(ThroughTheEndingScene());
    EXPECT_FLOAT_EQ(pGold, waiting);
    EXPECT_LT(scene->safe.box.stored, 1) << "only the seconds in the ending scene";
}

TEST_F(EndingSceneTest, TheThirdEndingUnlocksItsAchievement) {
    Start([](eng::Store& s) {
        s.setInt("CheckCenter", 1);
        s.setInt("EndingCount", 2);
    });
    // Called directly, without a target or its delay, so the count and the unlock can be checked
    // at once.
    retire().Ending();
    EXPECT_EQ(h->store().getInt("EndingCount"), 3);
    EXPECT_EQ(Unlocked(7), 1);
    // Going from 2 to 3 unlocks only the achievement for the third ending, not the one for the
    // first.
    EXPECT_EQ(Unlocked(6), 0);
}

}  // namespace
