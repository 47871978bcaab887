// The bank-job panel: hiring, levelling, the last robber, the button states, holding a
// button, the caged rows of robbers in prison and buying or waiting them out.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/crew/CrewText.h"
#include "game/state/MoneyText.h"
#include "tests/game/crew/CrewFixture.h"

namespace {

// Rows hold their labels weakly, so a label may be gone after a rebuild. "(none)" makes that show
// up as a failed comparison instead of a crash.
std::string Text(const eng::WeakRef<eng::Label>& label) {
    auto l = label.lock();
    return l ? l->string() : "(none)";
}

class BankJobTest : public CrewTest {
  protected:
    // An ASSERT that fails in here returns from this helper only; the calling test carries on.
    void OpenBankJob() {
        ASSERT_TRUE(h->tapNode(*tabs().tabBankrobber));
        ASSERT_TRUE(frame().panelOpen);
        ASSERT_EQ(frame().openPanel, PanelId::BankJob);
    }
    // Rows count from 0 and robbers from 1: Row(0) belongs to R(1). BuyRobber and ReleaseRob take
    // the row index too.
    const PanelRow& Row(int index) const { return crew().rows[index]; }
    // The pointer owns nothing and lives only as long as the panel keeps the button. Ask for it
    // again after a purchase, which may rebuild the rows.
    eng::MenuItemImage* Button(int index) const { return Row(index).button.lock().get(); }
    // Robbers 1 and 2 hired, robber 2 in prison until `release` (Unix seconds).
    static std::function<void(eng::Store&)> SecondJailed(double release) {
        // The release time is captured by value, as this function has returned by the time the
        // lambda runs. Crew comes first, then the prison entries for robber 2 are added to the
        // same save.
        return [release](eng::Store& s) {
            Crew({1, 1}, 3)(s);
            s.setBool("Rob2Prison", true);
            s.setDouble("Rob2Time", release);
        };
    }
    // A save that has `gold` to spend.
    static std::function<void(eng::Store&)> WithGold(
        float gold, const std::function<void(eng::Store&)>& more = {}) {
        // `more` is copied into the lambda because callers pass temporaries such as Crew(...); a
        // captured reference would dangle. It runs last, so it can override the gold written here.
        return [gold, more](eng::Store& s) {
            s.setBool("Gold_Check", true);
            s.setFloat("Gold", gold);
            if (more) more(s);
        };
    }
};

TEST_F(BankJobTest, FirstHireOfTheGameTakesFiftyGoldAndUnlocksRobberTwo) {
    Start(WithGold(50));
    OpenBankJob();
    EXPECT_EQ(Row(0).portrait.lock()->texturePath(), "ui/bankjob/mob_01_locked.png");
    EXPECT_EQ(Text(Row(0).price), "#50 ");
    // The row shows the plain rate, 1/3 a second, while the info panel shows the crew's rate
    // doubled: 0.67 for the same robber.
    EXPECT_EQ(Text(Row(0).second), "GPS 0.33");
    EXPECT_EQ(Button(0)->normalImage(), "ui/bankjob/button_hire.png");
    EXPECT_EQ(Row(1).button.lock(), nullptr) << "one row on a first start";

    ASSERT_TRUE(h->tapNode(*Button(0)));
    EXPECT_EQ(pGold, 0);
    // The store is read with no frame in between, so the purchase itself must write the gold, not
    // some later tick.
    EXPECT_EQ(h->store().getFloat("Gold"), 0) << "saved at the purchase";
    EXPECT_EQ(h->store().getInt("Rob1Level"), 1);
    EXPECT_EQ(h->store().getInt("RobUnlockIndex"), 2);
    EXPECT_EQ(Count("sound/hire.wav"), 1);
    const Robber& r = R(1);
    EXPECT_TRUE(r.hired);
    EXPECT_EQ(r.figure->parent(), frame().cityLayer.get()) << "out on the street at once";
    EXPECT_EQ(r.state, RobberState::Outbound);
    EXPECT_EQ(income().crewGoldPerSecond, r.goldPerSecond);
    EXPECT_EQ(frame().info.goldPerSecond->string(), "0.67") << "shown doubled, at once";

    // The rebuilt panel: robber 1 to level up for 70, robber 2 to hire for 500.
    EXPECT_EQ(Row(0).portrait.lock()->texturePath(), "ui/bankjob/mob_01.png");
    EXPECT_EQ(Text(Row(0).level), "1  ");
    EXPECT_EQ(Text(Row(0).rate), "0.33");
    // The next level costs 50 × 1.4 = 70.
    EXPECT_EQ(Text(Row(0).price), "#70 ");
    EXPECT_EQ(Text(Row(0).second), "GPS 0.67");
    EXPECT_EQ(Button(0)->selectedImage(), "ui/bankjob/button_lvup_pushed.png");
    EXPECT_EQ(Text(Row(1).price), "#500");
    EXPECT_EQ(Row(1).portrait.lock()->texturePath(), "ui/bankjob/mob_02_locked.png");
    // y grows upwards, so the larger y is the higher row.
    EXPECT_GT(Row(0).table.lock()->position().y, Row(1).table.lock()->position().y)
        << "robber 1 on top";

    // Nothing to pay with: nothing bought, nothing played.
    h->frames(1);
    // The button's state follows the gold on the next frame, hence the single frame run before
    // this check.
    EXPECT_FALSE(Button(0)->isEnabled());
    EXPECT_EQ(Button(0)->normalImage(), "ui/bankjob/button_lvup_nem.png");
    // Called directly, since a disabled button would swallow the tap: the purchase must check the
    // price by itself as well.
    crew().BuyRobber(nullptr, 0, true);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(Count("sound/upgrade.wav"), 0);
    const auto missing = MissingPictures();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(BankJobTest, LevelUpsKeepTheCrewRateTheSumOfTheRobbersRates) {
    Start(WithGold(1e6f, Crew({4, 2}, 3)));
    OpenBankJob();
    const Robber& two = R(2);
    for (int i = 0; i < 5; ++i) {
        // `two` refers to the live robber, whose price and rates change with the tap. The old
        // values have to be copied first.
        const float before = income().crewGoldPerSecond, old = two.goldPerSecond;
        const float price = two.price, gold = pGold;
        ASSERT_TRUE(h->tapNode(*Button(1)));
        EXPECT_EQ(pGold, gold - price);
        // Subtracting two floats brings rounding error, so the difference gets a tolerance. The
        // sum on the next line must match exactly, which catches a rate that drifts over many
        // purchases.
        EXPECT_NEAR(income().crewGoldPerSecond - before, two.goldPerSecond - old, 1e-4);
        EXPECT_EQ(income().crewGoldPerSecond, R(1).goldPerSecond + two.goldPerSecond);
        EXPECT_EQ(Text(Row(1).price), "#" + DisplayGold(two.price, true));
        EXPECT_EQ(h->store().getInt("Rob2Level"), 3 + i);
        // Each level adds 40% of the base price of 500: level 2 pays 500 × 1.8 = 900, then 1100,
        // 1300, 1500 and 1700.
        EXPECT_FLOAT_EQ(price, 500 * (1 + 0.4f * (2 + i)));
    }
    EXPECT_EQ(Text(Row(1).level), "7  ");
    EXPECT_EQ(Text(Row(1).second), NextRateText(two.nextGoldPerSecond));
    EXPECT_EQ(Count("sound/upgrade.wav"), 5);
    EXPECT_EQ(crew().robUnlockIndex, 3) << "levelling unlocks nothing";
}

TEST_F(BankJobTest, HiringTheLastRobberUnlocksTheAchievementAndKeepsThePanel) {
    // Robbers 1 to 27 are hired and the unlock index is 28, so exactly one hire is left.
    std::vector<int> levels(27, 1);
    Start(WithGold(0, Crew(levels, 28)));
    OpenBankJob();
    // Holding the table keeps it alive, so a rebuilt row could not get the same address and pass
    // for the old one below.
    const auto table = Row(27).table.lock();
    ASSERT_NE(table, nullptr);
    pGold = 1e30f;
    // Forgets the calls made during start-up, so an achievement found below comes from this hire.
    h->context().host().clearCalls();
    crew().BuyRobber(nullptr, 27, true);
    EXPECT_TRUE(R(28).hired);
    // There is no robber 29, so the index stays at 28 instead of moving on as it does after other
    // hires.
    EXPECT_EQ(crew().robUnlockIndex, 28);
    EXPECT_EQ(h->store().getInt("RobUnlockIndex"), 28);
    EXPECT_EQ(Row(27).table.lock(), table) << "not rebuilt";
    EXPECT_EQ(Row(27).portrait.lock()->texturePath(), "ui/bankjob/mob_28.png");
    EXPECT_EQ(Button(27)->selectedImage(), "ui/bankjob/button_lvup_pushed.png");
    bool unlocked = false;
    for (const auto& call : h->context().host().calls()) {
        unlocked = unlocked || (call.method == "openAchievement" && call.args.size() == 1 &&
                                call.args[0] == eng::HostValue(9));
    }
    EXPECT_TRUE(unlocked);
    // The same button now levels robber 28 up.
    const float level = R(28).level;
    crew().BuyRobber(nullptr, 27, true);
    EXPECT_EQ(R(28).level, level + 1);
}

TEST_F(BankJobTest, TheWholeCrewAchievementWaitsForRobberTwentyEight) {
    Start(WithGold(1e30f, Crew(std::vector<int>(26, 1), 27)));
    OpenBankJob();
    auto unlocked = [&] {
        for (const auto& call : h->context().host().calls()) {
            if (call.method == "openAchievement" && call.args.size() == 1 &&
                call.args[0] == eng::HostValue(9))
                return true;
        }
        return false;
    };
    // Starts the record empty; from here on it only grows, so each later check covers all the
    // purchases so far.
    h->context().host().clearCalls();
    crew().BuyRobber(nullptr, 26, true);
    ASSERT_TRUE(R(27).hired);
    EXPECT_FALSE(unlocked()) << "twenty-seven is not the whole crew";
    crew().BuyRobber(nullptr, 26, true);  // a level-up of robber 27
    EXPECT_FALSE(unlocked());
    crew().BuyRobber(nullptr, 27, true);
    EXPECT_TRUE(unlocked());
}

TEST_F(BankJobTest, BuiltRowsShowThePriceVariant) {
    std::vector<int> levels(20, 0);
    levels[19] = 1;  // robber 20's next level costs 5e20 × 1.4
    Start(WithGold(0, Crew(levels, 21)));
    OpenBankJob();
    const float price = R(20).price;
    // Guards the test itself: if both formats gave the same text for this price, the last check
    // could not tell which one the row used. A level-up writes the plain DisplayGold form, a
    // freshly built row this other one.
    ASSERT_NE(DisplayGold2(price, true), DisplayGold(price, true))
        << "a price that tells them apart";
    EXPECT_EQ(Text(Row(19).price), "#" + DisplayGold2(price, true));
}

TEST_F(BankJobTest, ButtonsOutsideTheListsWindowAreDisabledWhateverTheGold) {
    Start(WithGold(0, Crew(std::vector<int>(10, 1), 11)));
    OpenBankJob();
    // No gold and more than enough gold: a button off the window must be disabled in both cases,
    // one inside only in the first.
    for (float gold : {0.0f, 1e30f}) {
        pGold = gold;
        h->frames(1);
        int shown = 0, hidden = 0;
        for (int i = 0; i < 11; ++i) {
            eng::MenuItemImage* button = Button(i);
            // The expected state comes from the scroll view itself, so the test does not depend on
            // how many rows fit in the window.
            const bool visible = frame().panelScrollView->isNodeVisible(button);
            (visible ? shown : hidden) += 1;
            EXPECT_EQ(button->isEnabled(), visible && gold > 0) << i << " at " << gold;
            // Row 10 is robber 11, not yet hired. Its button has the hire pictures, so only the
            // ten level-up rows are compared.
            if (i < 10) {
                // A button outside the window keeps its ordinary picture though it is disabled;
                // the "nem" one appears only on a visible button without enough gold.
                const char* look = visible && gold == 0 ? "ui/bankjob/button_lvup_nem.png"
                                                        : "ui/bankjob/button_lvup.png";
                EXPECT_EQ(button->normalImage(), look) << i << " at " << gold;
            }
        }
        // Both kinds must have occurred, or half of the checks above would have tested nothing.
        EXPECT_GT(shown, 0);
        EXPECT_GT(hidden, 0);
    }
}

TEST_F(BankJobTest, HoldingALevelUpButtonBuysFasterAndFaster) {
    Start(WithGold(1e9f, Crew({1}, 2)));
    OpenBankJob();
    h->frames(1);
    // A point 20 units into the button, turned into screen coordinates, because touches are given
    // in those.
    const eng::Vec2 at = Button(0)->convertToWorldSpace({20, 20});
    h->touchDown(at.x, at.y);
    h->frames(119);  // 120 frames held
    // The first purchase comes at frame 30 and then one every 5 frames: (120 - 30) / 5 + 1 = 19.
    EXPECT_EQ(R(1).level, 1 + 19) << "at 30, 35, ..., 120";
    h->touchUp(at.x, at.y);
    EXPECT_EQ(R(1).level, 1 + 20) << "and the lift buys once";
    EXPECT_EQ(h->store().getInt("Rob1Level"), 21);
    EXPECT_EQ(income().crewGoldPerSecond, R(1).goldPerSecond);
}

TEST_F(BankJobTest, APrisonersRowIsCagedAndOneGemBuysTheReleaseAtOnce) {
    // Jailed in the save: caged before the panel was ever built.
    const double release = options.startClock + 3661;
    Start([release](eng::Store& s) {
        Crew({1, 1, 1}, 4)(s);
        s.setBool("Rob3Prison", true);
        s.setDouble("Rob3Time", release);
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 0);
    });
    Robber& r = R(3);
    EXPECT_TRUE(r.inPrison);
    EXPECT_EQ(r.state, RobberState::Jailed);
    EXPECT_FALSE(r.figure->isVisible());
    EXPECT_EQ(r.releaseTime, static_cast<int64_t>(release));

    OpenBankJob();
    EXPECT_EQ(Row(2).portrait.lock()->texturePath(), "ui/bankjob/mob_03.png");
    ASSERT_NE(Row(2).cover.lock(), nullptr);
    EXPECT_EQ(Row(2).cover.lock()->texturePath(), "ui/bankjob/cage.png");
    EXPECT_EQ(Text(Row(2).price), "@1");
    // The expected text is worked out from the same clock with no frame in between, so both sides
    // see the same time left.
    EXPECT_EQ(Text(Row(2).second), PrisonCountdown(static_cast<double>(r.releaseTime) - h->now()));
    EXPECT_EQ(Text(Row(2).second).substr(0, 5), "01:00");
    const std::string before = Text(Row(2).second);
    h->seconds(2.05);
    EXPECT_NE(Text(Row(2).second), before) << "the countdown runs";
    EXPECT_EQ(Button(2)->normalImage(), "ui/bankjob/button_release.png");
    EXPECT_FALSE(Button(2)->isEnabled()) << "no gem";
    // The button is disabled, so the call goes past it: the release must check the gems itself.
    crew().ReleaseRob(nullptr, 2);
    EXPECT_TRUE(r.inPrison) << "no gem, no release";

    frame().gems = 3;
    // Plenty of gold, so a level-up bought by mistake during the hold would go through and be
    // noticed.
    pGold = 1e9f;
    h->frames(1);
    ASSERT_TRUE(Button(2)->isEnabled());
    const eng::Vec2 at = Button(2)->convertToWorldSpace({20, 20});
    h->touchDown(at.x, at.y);
    // The same hold that buys 19 levels on a level-up button. Here nothing may happen before the
    // finger lifts.
    h->frames(119);
    EXPECT_EQ(r.level, 1) << "holding the release button levels nobody up";
    EXPECT_EQ(pGold, 1e9f);
    h->touchUp(at.x, at.y);  // the lift buys the release, once
    EXPECT_EQ(frame().gems, 2);
    EXPECT_EQ(h->store().getInt("GlobalGem"), 2);
    EXPECT_EQ(frame().gemLabel->string(), "@2");
    EXPECT_FALSE(r.inPrison);
    EXPECT_FALSE(h->store().getBool("Rob3Prison"));
    EXPECT_TRUE(r.figure->isVisible());
    EXPECT_EQ(r.state, RobberState::Outbound);
    EXPECT_LT(r.figure->positionX(), 5) << "sets out afresh from the hideout";
    EXPECT_EQ(Row(2).cover.lock(), nullptr);
    // The row turns from a gem price and a countdown back to a gold price and the next level's
    // rate, and its button changes its job with it.
    EXPECT_EQ(Text(Row(2).price), "#" + DisplayGold(r.price, true));
    EXPECT_EQ(Text(Row(2).second), NextRateText(r.nextGoldPerSecond));
    EXPECT_EQ(Count("sound/hire.wav"), 1);
    // The row's button levels up now.
    h->frames(1);
    ASSERT_TRUE(h->tapNode(*Button(2)));
    EXPECT_EQ(R(3).level, 2);
    EXPECT_EQ(frame().gems, 2);
    // With the robber already free, a second release must not take another gem.
    crew().ReleaseRob(nullptr, 2);
    EXPECT_EQ(frame().gems, 2) << "nobody left to release";
}

// The countdown shows the whole seconds of the exact time left, not of a "now" rounded down
// first.
TEST_F(BankJobTest, ThePrisonCountdownShowsTheWholeSecondsLeft) {
    EXPECT_EQ(PrisonCountdown(100.7), "00:01:40");
    EXPECT_EQ(PrisonCountdown(43200), "12:00:00");
    EXPECT_EQ(PrisonCountdown(0.4), "00:00:00");
    EXPECT_EQ(PrisonCountdown(-5), "00:00:00");
    // Far more seconds than an integer can hold: the time has to be limited before it is
    // converted, and every huge value then gives the same text.
    EXPECT_EQ(PrisonCountdown(1e300), PrisonCountdown(1e15)) << "a clock turned far back";

    const double release = options.startClock + 3600;
    Start(SecondJailed(release));
    // Read back from the robber, because the release time is kept in whole seconds and any
    // fraction of the saved value is lost.
    const double end = static_cast<double>(R(2).releaseTime);
    h->setClock(end - 100.7);
    OpenBankJob();
    EXPECT_EQ(Text(Row(1).second), "00:01:40") << "as the row is built";
    // 99.2 seconds left show as 99, that is 00:01:39. Rounding the clock down first would leave a
    // full 100 seconds and show 00:01:40.
    h->setClock(end - 99.2);
    // The tick is called directly so that no game time passes between setting the clock and
    // reading the label.
    crew().PrisonTimeTick(0);
    EXPECT_EQ(Text(Row(1).second), "00:01:39") << "as the countdown runs";
}

// The robber goes free at the tick whose countdown reads zero: the cage never stands under
// "00:00:00", and "00:00:01" still has its prisoner.
struct LastSecond {
    double left;  // seconds of the term left at the tick
    const char* shown;
    bool free;
};

// Takes the bank-job helpers from one base and the test parameter from the other.
class PrisonLastSecondTest : public BankJobTest,
                             public ::testing::WithParamInterface<LastSecond> {};

TEST_P(PrisonLastSecondTest, TheRobberGoesFreeWhenTheCountdownReadsZero) {
    const LastSecond& c = GetParam();
    const double release = options.startClock + 3600;
    Start(SecondJailed(release));
    OpenBankJob();
    // The clock is set so that exactly `left` seconds remain. The border lies at one whole second:
    // 1.0 still reads 00:00:01 and keeps the prisoner, 0.7 rounds down to zero and frees him.
    h->setClock(static_cast<double>(R(2).releaseTime) - c.left);
    crew().PrisonTimeTick(0);
    EXPECT_EQ(R(2).inPrison, !c.free);
    if (c.free) {
        EXPECT_EQ(Row(1).cover.lock(), nullptr) << "no cage left";
        EXPECT_EQ(Text(Row(1).second), NextRateText(R(2).nextGoldPerSecond));
    } else {
        EXPECT_EQ(Text(Row(1).second), c.shown);
        EXPECT_NE(Row(1).cover.lock(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, PrisonLastSecondTest,
    ::testing::Values(LastSecond{1.5, "00:00:01", false}, LastSecond{1.0, "00:00:01", false},
                      LastSecond{0.7, "00:00:00", true}, LastSecond{0.01, "00:00:00", true},
                      LastSecond{0, "00:00:00", true}, LastSecond{-30, "00:00:00", true}));

// A term ends at its time whatever the player has open, or while the game waits in the
// background: the robber is out and walking within the second.
struct TermEnd {
    const char* what;
    int tab;          // -1 none, else the PanelId of the tab open while the term ends
    bool away;        // the term ends while the game is in the background
    bool panelFirst;  // the bank-job panel was opened and closed before
};

class TermEndTest : public BankJobTest, public ::testing::WithParamInterface<TermEnd> {};

TEST_P(TermEndTest, ATermThatEndsSetsTheRobberFreeWhateverIsOpen) {
    const TermEnd& c = GetParam();
    const double release = options.startClock + 30;
    Start([release](eng::Store& s) {
        SecondJailed(release)(s);
        TutorialsDone(s);
    });
    Robber& r = R(2);
    if (c.panelFirst) {
        OpenBankJob();
        h->tapNode(*tabs().closeButton);
        h->seconds(0.5);
    }
    // The tab is opened after the optional bank-job visit, so it is the one showing when the term
    // ends.
    if (c.tab >= 0) tabs().OpenTab(static_cast<PanelId>(c.tab));
    if (c.away) {
        h->background();
        // An hour is far more than the 30-second term, so it has run out before the game comes
        // back.
        h->jumpClock(3600);
        h->foreground();
    } else {
        // Free in the term's last second, when the countdown reads zero.
        h->seconds(30 - (h->now() - options.startClock) - 1.2);
        EXPECT_TRUE(r.inPrison) << c.what << ": over a second to go";
    }
    // A little over one second, so a once-a-second tick is sure to fall after the countdown has
    // reached zero.
    h->seconds(1.25);
    EXPECT_FALSE(r.inPrison) << c.what;
    EXPECT_FALSE(h->store().getBool("Rob2Prison")) << c.what;
    EXPECT_TRUE(r.figure->isVisible()) << c.what;
    EXPECT_EQ(r.state, RobberState::Outbound) << c.what;
    // Only this tab has the row on screen; in the other cases there may be no row to look at.
    if (c.tab == 1) {
        EXPECT_EQ(Row(1).cover.lock(), nullptr) << "the row is a level-up row again";
        EXPECT_EQ(Button(1)->selectedImage(), "ui/bankjob/button_lvup_pushed.png");
    }
    // One more second for the timers to stop. Both must end once nobody is in prison.
    h->seconds(1.05);
    EXPECT_FALSE(scene->isScheduled(timer::PrisonTimeTick.name)) << "nobody left to count";
    EXPECT_FALSE(scene->isScheduled(timer::PrisonReleaseTick.name));
}

INSTANTIATE_TEST_SUITE_P(
    Open, TermEndTest,
    ::testing::Values(TermEnd{"nothing open, the panel never built", -1, false, false},
                      TermEnd{"the bank-job panel closed again", -1, false, true},
                      TermEnd{"the hacking panel", 0, false, true},
                      TermEnd{"the bank-job panel", 1, false, false},
                      TermEnd{"the ETC panel", 2, false, true},
                      TermEnd{"the shop", 3, false, false},
                      TermEnd{"in the background", -1, true, false},
                      TermEnd{"in the background with the panel open", 1, true, false}));

TEST_F(BankJobTest, TheCountdownNeverShowsMoreThanTheTermWhenTheClockIsTurnedBack) {
    const double release = options.startClock + 3661;
    Start(SecondJailed(release));
    OpenBankJob();
    EXPECT_EQ(Text(Row(1).second).substr(0, 5), "01:00");
    // Left alone, the time to the release would now be about 49 hours. It must be cut to one full
    // term of 12 hours, counted from the new clock.
    h->jumpClock(-2 * 86400.0);  // two days back, mid-run
    h->seconds(1.05);
    // Comparing the texts works because hours, minutes and seconds have two digits each, so
    // alphabetical order is time order.
    EXPECT_LE(Text(Row(1).second), "12:00:00");
    EXPECT_GE(Text(Row(1).second), "11:59:58");
    // Twelve hours from the tick that found the clock turned back, in the last second.
    EXPECT_LE(R(2).releaseTime - static_cast<int64_t>(h->now()), Robber::kPrisonSeconds);
    // The two seconds allow for the time between the tick that moved the release and this check.
    EXPECT_GE(R(2).releaseTime - static_cast<int64_t>(h->now()), Robber::kPrisonSeconds - 2);
    h->tapNode(*tabs().closeButton);
    h->seconds(0.5);
    OpenBankJob();  // a row built anew says the same
    EXPECT_LE(Text(Row(1).second), "12:00:00");
    EXPECT_TRUE(R(2).inPrison) << "turning the clock back frees nobody";
}

TEST_F(BankJobTest, TheBankJobTabIsMarkedWhileTheNextRobberCanBeHired) {
    Start();
    const char* mark = "ui/tutorial/texcl.png";
    // The same picture also marks other tabs, so only marks at this tab's position count.
    auto overBankJob = [&] {
        int n = 0;
        for (eng::Node* node : h->spritesShowing(mark)) n += node->position() == eng::Vec2(282, 6);
        return n;
    };
    // One gold short of robber 1's price of 50, then exactly the price: the mark has to appear at
    // 50 itself.
    pGold = 49;
    h->seconds(1.05);
    EXPECT_EQ(overBankJob(), 0);
    pGold = 50;
    h->seconds(1.05);
    EXPECT_EQ(overBankJob(), 1);
    EXPECT_TRUE(R(1).notified);
    // The gold falls without a purchase, so here the next tick has to take the mark away.
    pGold = 20;
    h->seconds(1.05);
    EXPECT_EQ(overBankJob(), 0);
    pGold = 60;
    h->seconds(1.05);
    ASSERT_EQ(overBankJob(), 1);
    // No time runs between the hire and the next check: the purchase removes the mark itself. The
    // 10 gold left are far from robber 2's price, so it does not come back.
    crew().BuyRobber(nullptr, 0, true);
    EXPECT_EQ(overBankJob(), 0) << "the hire takes it away";
    h->seconds(1.05);
    EXPECT_EQ(overBankJob(), 0) << "robber 2 costs 500";
}

}  // namespace

namespace {

TEST_F(BankJobTest, TheFirstHireEndsTheTutorialStepThatPointsAtIt) {
    Start(WithGold(50));
    // One second: the tutorial puts its mark over the tab, and robber 1's affordable mark
    // takes its place in the same tick. The step waits for the hire all the same.
    h->seconds(1.05);
    // Both facts matter: the mark is gone, yet the step still waits. Code that takes the missing
    // mark for a finished step would end the tutorial before the hire.
    ASSERT_TRUE(crew().tutorial3.waiting);
    EXPECT_EQ(crew().tutorial3.mark.lock(), nullptr);
    OpenBankJob();
    // Held for the rest of the test, so its picture and its parent can still be read after it
    // leaves the scene.
    auto finger = crew().tutorial3.finger.lock();
    ASSERT_NE(finger, nullptr) << "a finger taps robber 1's button";
    EXPECT_EQ(finger->position().x, Row(0).price.lock()->position().x);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap1.png");
    // The finger alternates between two pictures. The checks at 0.25 and 0.45 seconds fall on
    // either side of a change.
    h->seconds(0.25);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap2.png");
    h->seconds(0.2);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap1.png");

    ASSERT_TRUE(h->tapNode(*Button(0)));
    // Having no parent shows the finger was taken out of the panel; the object itself still exists
    // because of the pointer held above.
    EXPECT_EQ(finger->parent(), nullptr);
    EXPECT_FALSE(crew().tutorial3.waiting);
    // The step is closed both in the running game and in the store, so a restart does not bring it
    // back.
    EXPECT_FALSE(frame().tutorialPending[3]);
    EXPECT_TRUE(h->store().getBool("isTutorial3"));
}

}  // namespace
