// Missions in the running game: the icon's appearance, a present's pay and coins, an
// offer and its task through the taps on the street, and an offer the back key closes.
#include <gtest/gtest.h>

#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Label.h"
#include "engine/ui/Menu.h"
#include "game/crew/Robber.h"
#include "game/state/MoneyText.h"
#include "tests/game/GameFixture.h"

namespace {

class MissionsSceneTest : public GameTest {
  protected:
    // A game on PC 1 at level 5 (a tap earns 10, so P = 10), missions off until asked.
    void SetUp() override {
        Start([](eng::Store& s) {
            Levels("Hack", {5}, 2)(s);
            // The blacklist all fired: its popups would come with the floors and cover the
            // icon.
            s.setInt("DestFiredIndex", 16);
        });
        ASSERT_EQ(income().tapIncomeTotal, 5);
    }
    MissionsFeature& missions() const { return scene->missions; }
    // Rolls `roll` and puts the icon at `x` (and, for a present, `below` the top).
    void Roll(int roll, int x, int below = 0) {
        h->context().random().script(below ? std::vector<int>{roll, x, below}
                                           : std::vector<int>{roll, x});
        missions().StartQuest();
    }
    // Waits until the icon has shown, then taps its middle.
    void TapIcon(float delay) {
        h->seconds(delay + 0.3);
        ASSERT_TRUE(h->tapNode(*missions().icon)) << "the icon has no size";
    }
    void TapOk() {
        auto offer = missions().offer.lock();
        ASSERT_NE(offer, nullptr);
        eng::Node* ok = nullptr;
        offer->forEachDescendant([&](eng::Node& n) {
            if (dynamic_cast<eng::MenuItemImage*>(&n)) ok = &n;
        });
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(h->tapNode(*ok));
    }
    void TapStreet(int times) {
        for (int i = 0; i < times; ++i) h->tap(375, 1000);
    }
    bool Shows(const std::string& text) const { return h->findLabel(text) != nullptr; }
    static std::string Gold(float amount) { return "#" + DisplayGold(amount, true); }
};

TEST_F(MissionsSceneTest, APresentPaysAtOnceAndRainsCoins) {
    Roll(50, 300, 300);  // kind 1 at (300, top - 300)
    h->seconds(35.5);
    EXPECT_EQ(missions().icon->scale(), 0);  // still waiting, and not to be hit
    h->tap(missions().icon->position());
    EXPECT_EQ(Count("sound/coindrop.wav"), 0);
    pGold = 0;
    TapIcon(0.5);
    // The tap on the street under the icon earns its 10; the present pays (T + G) x 5.
    EXPECT_FLOAT_EQ(pGold, 10 + 50);
    EXPECT_FLOAT_EQ(h->store().getFloat("Gold"), pGold);
    EXPECT_TRUE(Shows(Gold(50)));
    EXPECT_EQ(Count("sound/coindrop.wav"), 1);
    EXPECT_EQ(missions().coins.Falling(), 30);
    EXPECT_FALSE(frame().missionRunning);
    h->seconds(2.5);
    EXPECT_EQ(missions().coins.Falling(), 0);  // each coin goes at the end of its fall
    EXPECT_FALSE(Shows(Gold(50)));
    EXPECT_NE(missions().mission.kind(), 0);  // the next one is on its way
    EXPECT_TRUE(MissingPictures().empty());
}

TEST_F(MissionsSceneTest, AnUntouchedIconGoesAndTheNextOneIsRolled) {
    Roll(131, 500, 200);  // the gem
    h->seconds(80.3);
    EXPECT_EQ(missions().icon->scale(), 2);
    h->context().random().script({171, 400});  // then a call, kind 8
    h->seconds(2.5);
    EXPECT_EQ(missions().mission.kind(), 8);
    EXPECT_EQ(missions().icon->position().y, frame().visibleHeight + 100);
    // Its gem, had it been tapped: the gem present.
    Roll(131, 500, 200);
    const int gems = frame().gems;
    TapIcon(80);
    EXPECT_EQ(frame().gems, gems + 1);
    EXPECT_EQ(h->store().getInt("GlobalGem"), gems + 1);
}

TEST_F(MissionsSceneTest, ATapChallengeIsMetInTimeOrFails) {
    Roll(171, 400);  // kind 8: 30 taps in 600 frames for P x 10
    TapIcon(60);
    EXPECT_TRUE(frame().missionRunning);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_TRUE(Shows(Gold(100)));  // the prize
    EXPECT_EQ(Showing("ui/mission/agent.png"), 1);
    TapStreet(5);  // under the offer: nothing counts
    EXPECT_EQ(missions().mission.tapsLeft(), 0);
    TapOk();
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_TRUE(Shows("30 taps left"));
    EXPECT_NE(missions().timerLabel.lock(), nullptr);
    pGold = 0;
    TapStreet(30);  // each tap earns its plain 10
    h->frames(1);
    EXPECT_FLOAT_EQ(pGold, 30 * 10 + 100);
    EXPECT_TRUE(Shows(Gold(100)));
    EXPECT_EQ(Count("sound/success.wav"), 1);
    EXPECT_FALSE(frame().missionRunning);
    EXPECT_EQ(missions().timerLabel.lock(), nullptr);
    EXPECT_EQ(missions().tapsLabel.lock(), nullptr);

    // The next: 29 taps, and the time runs out.
    Roll(171, 400);
    TapIcon(60);
    TapOk();
    TapStreet(29);
    pGold = 0;
    h->seconds(10);
    EXPECT_EQ(pGold, 0);
    EXPECT_TRUE(Shows("Fail"));
    EXPECT_EQ(Count("sound/failed.mp3"), 1);
    EXPECT_FALSE(frame().missionRunning);
}

TEST_F(MissionsSceneTest, AFrenzyBoostsEveryTapAndShowsTheSum) {
    Roll(140, 400);  // kind 5: 20 s of taps worth five times as much
    TapIcon(80);
    TapOk();
    EXPECT_TRUE(Shows("19:59"));  // a frame has gone
    pGold = 0;
    TapStreet(3);
    EXPECT_FLOAT_EQ(pGold, 3 * 50);
    h->seconds(20.1);
    EXPECT_TRUE(Shows(Gold(150)));
    EXPECT_FALSE(frame().missionRunning);
    pGold = 0;
    TapStreet(1);
    EXPECT_FLOAT_EQ(pGold, 10);
}

// Each boost shows the sum of its own boosted taps, never what an earlier one collected.
TEST_F(MissionsSceneTest, ABoostAfterAnotherShowsOnlyItsOwnGold) {
    struct Boost {
        int roll;
        float delay;    // before the icon shows
        double length;  // of the task, seconds
        int taps;
        float gold;  // each tap: 10, times the boost
    };
    for (const Boost& b :
         {Boost{140, 80, 20, 3, 50}, Boost{155, 100, 10, 2, 200}, Boost{140, 80, 20, 1, 50}}) {
        Roll(b.roll, 400);
        TapIcon(b.delay);
        TapOk();
        pGold = 1e6f;  // the top bar shows other gold than the sum
        TapStreet(b.taps);
        ASSERT_FLOAT_EQ(pGold - 1e6f, b.taps * b.gold);
        h->seconds(b.length + 0.1);
        EXPECT_TRUE(Shows(Gold(b.taps * b.gold))) << "roll " << b.roll << ", " << b.taps << " taps";
        h->seconds(2);  // the sum has faded away
    }
}

TEST_F(MissionsSceneTest, TheBackKeyWithdrawsAnOfferAndNothingStaysBoosted) {
    Roll(155, 400);  // kind 6
    TapIcon(100);
    EXPECT_TRUE(frame().missionRunning);
    h->context().random().script({50, 300, 300});
    h->back();
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(missions().offer.lock(), nullptr);
    EXPECT_FALSE(frame().missionRunning);
    EXPECT_EQ(missions().mission.kind(), 1);  // the next is rolled
    pGold = 0;
    TapStreet(2);
    EXPECT_FLOAT_EQ(pGold, 20);  // not twenty times
    // The tabs work again.
    tabs().ViewUI_hack(nullptr);
    EXPECT_TRUE(frame().panelOpen);
}

// The 500 taps have no time limit: the back key over a running task offers to give it up,
// so no task keeps the tabs and events away for good. Given up, it fails as one that ran
// out of time.
TEST_F(MissionsSceneTest, TheBackKeyOverARunningTaskOffersToGiveItUp) {
    Roll(195, 400);  // kind 11: 500 taps
    TapIcon(160);
    TapOk();
    ASSERT_TRUE(missions().mission.started());
    TapStreet(3);
    tabs().ViewUI_hack(nullptr);
    ASSERT_FALSE(frame().panelOpen) << "the tabs wait for the mission";

    h->back();
    ASSERT_TRUE(scene->exitPrompt.showing());
    EXPECT_TRUE(Shows("Give up the mission?"));
    EXPECT_EQ(Showing("ui/exit.png"), 0);
    eng::Node* no = h->spritesShowing("ui/event/button_no.png").at(0);
    ASSERT_TRUE(h->tapNode(*no));
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_TRUE(missions().mission.started()) << "no: the task goes on";
    EXPECT_EQ(missions().mission.tapsLeft(), 497);
    h->back();
    h->back();  // the key closes the question as it closes the exit prompt
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_TRUE(missions().mission.started());

    h->context().random().script({50, 300, 300});
    h->back();
    eng::Node* yes = h->spritesShowing("ui/event/button_yes.png").at(0);
    ASSERT_TRUE(h->tapNode(*yes));
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_FALSE(frame().missionRunning);
    EXPECT_TRUE(Shows("Fail"));
    EXPECT_EQ(Count("sound/failed.mp3"), 1);
    EXPECT_EQ(missions().tapsLabel.lock(), nullptr);
    EXPECT_EQ(missions().mission.kind(), 1) << "the next is rolled";
    EXPECT_FALSE(h->director().isEnded());
    tabs().ViewUI_hack(nullptr);
    EXPECT_TRUE(frame().panelOpen);
    h->back();  // with no task, the key asks whether to quit again
    EXPECT_EQ(Showing("ui/exit.png"), 1);
}

// A popup opened during a running challenge: the back key closes it and the challenge
// goes on where it was.
TEST_F(MissionsSceneTest, TheBackKeyOverAPopupKeepsARunningChallenge) {
    Roll(171, 400);  // kind 8: 30 taps in 600 frames
    TapIcon(60);
    TapOk();
    TapStreet(10);
    police().LoadBlackList();
    h->back();
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_TRUE(missions().mission.started());
    EXPECT_EQ(missions().mission.tapsLeft(), 20);
    EXPECT_TRUE(Shows("20 taps left"));
    const int frames = missions().mission.framesLeft();
    h->frames(1);
    EXPECT_EQ(missions().mission.framesLeft(), frames - 1) << "its timer runs on";
    pGold = 0;
    TapStreet(20);
    h->frames(1);
    EXPECT_FLOAT_EQ(pGold, 20 * 10 + 100);
}

// A tap on the icon under a modal popup does nothing: no offer opens over the popup.
TEST_F(MissionsSceneTest, TheIconIgnoresTapsUnderAModalPopup) {
    Roll(171, 400);  // a call
    h->seconds(60.3);
    frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"));
    ASSERT_TRUE(h->tapNode(*missions().icon));
    EXPECT_EQ(missions().offer.lock(), nullptr);
    EXPECT_FALSE(frame().missionRunning);
    frame().CloseAllPopups();
    ASSERT_TRUE(h->tapNode(*missions().icon));
    EXPECT_NE(missions().offer.lock(), nullptr) << "the same tap without the popup";
}

class CrewMissionTest : public GameTest {};

TEST_F(CrewMissionTest, TheCrewRunsFasterForThirtySecondsAndNothingIsPaid) {
    Start(Levels("Rob", {1, 1}, 3));
    MissionsFeature& m = scene->missions;
    h->context().random().script({160, 400});
    m.StartQuest();
    h->seconds(60.3);
    ASSERT_TRUE(h->tapNode(*m.icon));
    m.ApplyQuest(7);
    EXPECT_TRUE(crew().robber(0).buffed);
    EXPECT_TRUE(crew().robber(1).buffed);
    EXPECT_TRUE(crew().robber(2).buffed);  // unlocked, to hire next
    EXPECT_FALSE(crew().robber(3).buffed);
    h->frames(1799);
    EXPECT_TRUE(frame().missionRunning);
    // The last frame shows 30 x G (G = 2 x the crew's rate) and pays none of it.
    const float before = pGold;
    h->frames(1);
    EXPECT_FALSE(frame().missionRunning);
    const float g = income().ShownCrewIncome();
    EXPECT_NE(h->findLabel("#" + DisplayGold(30 * g, true)), nullptr);
    EXPECT_LT(pGold - before, 30 * g);
    h->seconds(0.2);
    EXPECT_FALSE(crew().robber(0).buffed);
    EXPECT_FALSE(crew().robber(1).buffed);
}

}  // namespace
