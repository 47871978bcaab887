// The invariants the monkey checks, each broken on purpose in a running game: a check that
// cannot see a fault would let an hour of play pass over it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../game/GameFixture.h"
#include "Invariants.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"

namespace {

// A check remembers the levels it saw last. Broken() makes a new one and so judges the present
// state alone; a test about changes over time must pass the same check to each call.
class Invariants : public GameTest {
  protected:
    // What a fresh check finds, all in one line ("" when everything holds).
    std::string Broken(InvariantCheck& check) {
        std::string all;
        for (const auto& b : check.Check(*h)) all += (all.empty() ? "" : "; ") + b;
        return all;
    }
    std::string Broken() {
        InvariantCheck check;
        return Broken(check);
    }
};

TEST_F(Invariants, HoldInAGameJustStartedAndTellEachFaultApart) {
    Start();
    EXPECT_EQ(Broken(), "");

    pGold = -3;
    EXPECT_EQ(Broken(), "pGold is negative (-3)");
    pGold = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Broken(), "pGold is NaN");
    pGold = 10;
    h->store().setDouble("EndTime", std::nan(""));
    EXPECT_EQ(Broken(), "the stored EndTime is NaN");
    h->store().setDouble("EndTime", 0);
    h->store().setFloat("Gold", -1);
    EXPECT_EQ(Broken(), "the stored Gold is negative (-1)");
    h->store().setFloat("Gold", 10);

    income().crewGoldPerSecond = std::nanf("");
    EXPECT_EQ(Broken(), "the crew's gold per second is NaN; the shown crew income is NaN");
    income().crewGoldPerSecond = 0;

    frame().goldLabel->setString("#-nan");
    EXPECT_EQ(Broken(), "a label shows \"#-nan\"");
    frame().goldLabel->setString("#10");

    auto hidden = eng::Sprite::create(h->context(), "ui/ui_table.png");
    hidden->setVisible(false);
    frame().OpenPopup(hidden);
    EXPECT_EQ(Broken(), "the modal flag is set with no popup on screen");
    auto popup = eng::Sprite::create(h->context(), "ui/ui_table.png");
    frame().OpenPopup(popup);
    EXPECT_EQ(Broken(), "");
    popup->setVisible(false);
    EXPECT_EQ(Broken(), "the modal flag is set with no popup on screen");
    frame().CloseAllPopups();
    EXPECT_EQ(Broken(), "");

    // A scene timer started a second time on another node.
    auto stray = eng::Node::create();
    scene->addChild(stray);
    stray->schedule(
        "SaveGoldTick", [](float) {}, 1);
    EXPECT_NE(Broken().find("the timer SaveGoldTick runs on the scene and on"), std::string::npos);
    stray->removeFromParent();

    InvariantCheck tight(50);
    EXPECT_NE(Broken(tight).find("nodes (at most 50)"), std::string::npos);
}

// A game that has quit holds no trap a player could meet: quitting with the safe box's
// popup up collects the box and ends the game, whatever flags it leaves.
TEST_F(Invariants, AGameThatHasQuitHoldsNoTrap) {
    Start();
    Stop();
    Start({}, false);  // a second start: the settlement popup waits
    h->seconds(1);
    ASSERT_TRUE(safe().PopupShowing());
    EXPECT_EQ(ModalTrap(*h), "");
    h->quit();
    h->frames(1);
    EXPECT_EQ(ModalTrap(*h), "");
    EXPECT_EQ(Broken(), "");
}

TEST_F(Invariants, LevelsNeverFallExceptByRetiring) {
    Start();
    InvariantCheck check;
    h->store().setInt("Hack1Level", 5);
    h->store().setInt("Rob2Level", 7);
    EXPECT_EQ(Broken(check), "");
    h->store().setInt("Hack1Level", 6);
    EXPECT_EQ(Broken(check), "");
    h->store().setInt("Hack1Level", 3);
    // Both levels fall while RetireCount stays the same, and both are reported. The lower values
    // then become the ones to compare with.
    h->store().setInt("Rob2Level", 0);
    EXPECT_EQ(Broken(check), "Hack1Level fell from 6 to 3; Rob2Level fell from 7 to 0");
    // Retiring starts again from nothing: the levels may fall with it.
    h->store().setInt("Hack1Level", 1);
    h->store().setInt("RetireCount", 1);
    EXPECT_EQ(Broken(check), "");
    // Reported as a fall from 1, not from 3: the levels seen at the retirement were remembered,
    // and the new RetireCount excuses only the check that first sees it.
    h->store().setInt("Hack1Level", 0);
    EXPECT_EQ(Broken(check), "Hack1Level fell from 1 to 0");
}

// Case does not matter, but a letter on either side makes it part of another word: "finance"
// passes, while "#NaN" and "nan/s" do not.
TEST(ShowsNaN, OnlyAWordOfItsOwn) {
    const struct {
        const char* text;
        bool nan;
    } cases[] = {{"nan", true},       {"#NaN", true},     {"-nan", true},
                 {"GPS nan/s", true}, {"finance", false}, {"Banana", false},
                 {"Nancy", false},    {"#1.00K", false},  {"", false}};
    for (const auto& c : cases) EXPECT_EQ(ShowsNaN(c.text), c.nan) << c.text;
}

}  // namespace
