// Officers on the street: who they arrest and when, the arrest popup, prisoners counted
// down and released, the tutorial's officer, and the tap that knocks one away.
#include <gtest/gtest.h>

#include <string>

#include "engine/node/Label.h"
#include "engine/store/Store.h"
#include "game/crew/Buff.h"
#include "game/frame/Tabs.h"
#include "tests/game/police/PoliceFixture.h"

namespace {

// Runs officers through a live game scene with scripted random draws and a stepped clock, then
// compares robbers, timers, sprites, sounds and stored values. A test starts a saved crew, puts an
// officer at a known post and parks robbers as still figures, so that only the chosen position and
// state decide an arrest. Draws have to be scripted before the call that uses them and in the
// order it takes them. Robber numbers count from 1 here, while the crew's own indexes count from
// 0.
constexpr int kLane = 180, kPost = 400;  // the officer stands at (436, 398)
constexpr eng::Vec2 kOver{420, 370};     // a robber standing here covers that point

class CopTest : public PoliceTest {
  protected:
    // Scripts the lane and then the post, the order in which RunCop draws them, so that he lands
    // on the point kOver is chosen to cover. It returns void because gtest's ASSERT macros leave
    // the enclosing function with a plain return.
    void Officer(bool arrests = true) {
        Draws({kLane, kPost});
        police().RunCop(arrests);
        ASSERT_NE(police().cop, nullptr);
        ASSERT_EQ(police().cop->figure->position(), Cop::Position(kLane, kPost));
    }
};

// Robber 4 is parked before robber 3, so the result depends on the number and not on who was
// placed first. Robbers 1 and 2 each miss one condition: 1 covers the officer but is walking out,
// 2 is homebound but stands at x 900.
TEST_F(CopTest, TheLowerNumberedOfTwoHomeboundRobbersOverTheOfficerIsArrestedAfterElevenSeconds) {
    Start(Crew({1, 1, 1, 1}));
    Officer();
    EXPECT_EQ(Count("sound/cop.wav"), 1);
    EXPECT_EQ(Showing(frame().Localized("event/caution.png")), 1);
    Park(1, kOver, RobberState::Outbound);  // on the way out: never
    Park(4, kOver);
    Park(3, kOver);
    Park(2, {900, 370});  // homebound, elsewhere
    h->seconds(10.9);
    EXPECT_FALSE(R(3).inPrison) << "the first check comes 11 s after the officer";

    // 10.9 + 0.3 = 11.2 s, just past the first check.
    h->seconds(0.3);
    EXPECT_TRUE(R(3).inPrison);
    EXPECT_EQ(R(3).state, RobberState::Jailed);
    EXPECT_FALSE(R(3).figure->isVisible());
    EXPECT_FALSE(R(4).inPrison) << "one arrest per officer";
    EXPECT_FALSE(R(1).inPrison);
    eng::Store& store = h->store();
    EXPECT_TRUE(store.getBool("Rob3Prison"));
    EXPECT_EQ(store.getDouble("Rob3Time"), static_cast<double>(R(3).releaseTime));
    // 43200 s is twelve hours. The margin leaves room for whole-second times and for the fraction
    // of a second run since the arrest.
    EXPECT_NEAR(R(3).releaseTime - h->now(), 43200, 1.5);
    EXPECT_EQ(Count("sound/arrest.wav"), 1);
    // The index from 0 of robber 3.
    EXPECT_EQ(crew().lastBoughtRob, 2);

    // The popup, the officer gone, the sign gone, the checks over.
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_EQ(Showing(frame().Localized("event/eventname_arrest.png")), 1);
    EXPECT_EQ(Showing(R(3).image), 1);
    // After an arrest the officer object remains, inactive and off the scene, so `cop` can still
    // be read; after a knock it turns null once the flight ends.
    EXPECT_FALSE(police().cop->active);
    EXPECT_EQ(police().cop->figure->parent(), nullptr);
    EXPECT_EQ(Showing(frame().Localized("event/caution.png")), 0);
    EXPECT_FALSE(Scheduled(timer::PrisonRob));
    EXPECT_FALSE(Scheduled(timer::PrisonTick));
    EXPECT_TRUE(Scheduled(timer::PrisonTimeTick));
    h->seconds(0.6);
    EXPECT_EQ(Showing("ui/bankjob/cage.png"), 1) << "the cage has dropped";

    // Robber 4 still fulfils every condition, so thirty quiet seconds can only mean that the
    // checks have ended.
    Park(4, kOver);
    h->seconds(30);
    EXPECT_FALSE(R(4).inPrison);
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("etc/button_ok.png")).front()));
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(Showing(frame().Localized("event/eventname_arrest.png")), 0);
    EXPECT_TRUE(MissingPictures().empty());
}

// An arrest while a panel is open: the panel closes before the popup shows.
TEST_F(CopTest, TheArrestPopupClosesTheOpenPanel) {
    Start(Crew({1}));
    tabs().ViewUI_bankrobber(nullptr);
    ASSERT_TRUE(frame().panelOpen);
    // Takes the robber's index, so 0 is robber 1; calling it directly spares the test an officer
    // and the wait.
    police().LoadPopup(0);
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_FALSE(tabs().panelBackground->isVisible());
    EXPECT_FALSE(frame().panelScrollView->isVisible());
    EXPECT_TRUE(frame().ModalOpen());
}

TEST_F(CopTest, TheTutorialOfficerAndAnOfficerNobodyPassesNeverArrest) {
    Start(Crew({1, 1}));
    // With false the officer is placed but PrisonTick never starts, so a robber parked right over
    // him stays free.
    Officer(false);
    Park(1, kOver);
    h->seconds(60);
    EXPECT_FALSE(R(1).inPrison);
    EXPECT_FALSE(Scheduled(timer::PrisonTick));

    Officer(true);
    // Both robbers stand at x 100, far left of the officer at 436; the checks run but find nobody.
    Park(1, {100, 370});
    Park(2, {100, 370}, RobberState::Outbound);
    h->seconds(300);
    EXPECT_FALSE(R(1).inPrison);
    EXPECT_TRUE(police().cop->active) << "stays for ever, checking every second";
    EXPECT_TRUE(Scheduled(timer::PrisonTick));
}

TEST_F(CopTest, NothingKeepsOfficersAwayButTheTutorialAMissionOrTheArmedRoulette) {
    Start(Crew({1}));
    frame().tutorialPending[6] = true;
    // A draw of 1 would bring an officer, so the pending tutorial alone holds him back. The
    // mission case is checked on the bare rule in CopRulesTest.
    Draws({1});
    police().CopTick(120);
    EXPECT_EQ(police().cop, nullptr);
    frame().tutorialPending[6] = false;
    frame().rouletteArmed = true;
    Draws({1});
    police().CopTick(120);
    EXPECT_EQ(police().cop, nullptr);
    frame().rouletteArmed = false;
    // 11 is the first draw that fails and 10 the last that succeeds. Only a successful chance goes
    // on to draw a lane and a post, which is why the next script has three values.
    Draws({11});
    police().CopTick(120);
    EXPECT_EQ(police().cop, nullptr);
    Draws({10, kLane, kPost});
    police().CopTick(120);
    ASSERT_NE(police().cop, nullptr);
    EXPECT_EQ(police().cop->figure->parent(), frame().cityLayer.get());
}

TEST_F(CopTest, TheCountdownReleasesOnePrisonerWithoutDisturbingTheOther) {
    Start(Crew({1, 1}));
    crew().Prison(0);
    crew().Prison(1);
    const int64_t now = static_cast<int64_t>(h->now());
    // Prison sets the full sentence, so the short release times have to be written after it.
    R(1).releaseTime = now + 3;
    R(2).releaseTime = now + 100;
    // The countdown label is made with the crew's tab, so the tab has to be open before its row
    // can be looked up.
    ASSERT_TRUE(h->tapNode(*frame().tabs.tabBankrobber));
    h->seconds(4);
    EXPECT_FALSE(R(1).inPrison);
    EXPECT_TRUE(R(1).figure->isVisible());
    EXPECT_EQ(R(1).state, RobberState::Outbound);
    EXPECT_FALSE(h->store().getBool("Rob1Prison"));
    EXPECT_TRUE(R(2).inPrison);
    auto countdown = crew().rows[1].second.lock();
    ASSERT_NE(countdown, nullptr);
    const std::string shown = countdown->string();
    h->seconds(1);
    EXPECT_NE(countdown->string(), shown) << "the other's countdown goes on";
    // Five seconds after the start about 95 of the 100 s are left, shown as 00:01:35; matching up
    // to the tens digit tolerates a second either way.
    EXPECT_EQ(countdown->string().rfind("00:01:3", 0), 0u) << countdown->string();
}

struct Knock {
    int draw;     // the gem's chance
    int throwTo;  // the side's draw
    bool gem;
};

class KnockTest : public CopTest, public ::testing::WithParamInterface<Knock> {};

TEST_P(KnockTest, ATapKnocksTheOfficerAwayForAGemOrTenTimesTheTapForFiveSeconds) {
    const Knock& k = GetParam();
    Start(Crew({1}));
    Officer();
    const int gems = frame().gems;
    // The officer's post on screen: the city is not scrolled.
    const eng::Vec2 at = Cop::Position(kLane, kPost) + frame().cityScrollView->position();
    // The gem's chance is drawn first, the side second.
    Draws({k.draw, k.throwTo});
    h->tap(at);
    EXPECT_FALSE(police().cop->active);
    EXPECT_FALSE(Scheduled(timer::PrisonRob));
    EXPECT_EQ(Showing(frame().Localized("event/caution.png")), 0);
    EXPECT_EQ(Showing("character/cop_5.png"), 1);
    EXPECT_EQ(Showing("ui/attack_fx.png"), 1);
    EXPECT_EQ(frame().gems, gems + (k.gem ? 1 : 0));
    EXPECT_EQ(h->store().getInt("GlobalGem"), frame().gems);
    EXPECT_EQ(income().gold10, !k.gem);
    EXPECT_EQ(Count(k.gem ? "sound/gold_h.wav" : "sound/cop_hit.wav"), 1);
    // What the knock earned rises from the officer.
    int said = 0;
    // Counts the labels with exactly the expected text, so a missing label and a doubled one both
    // fail.
    for (const auto& child : frame().cityLayer->children())
        if (auto* l = dynamic_cast<eng::Label*>(child.get()))
            said += l->string() == (k.gem ? "+@1" : "#x10") ? 1 : 0;
    EXPECT_EQ(said, 1);
    if (!k.gem) {
        const float before = pGold;
        h->tap(375, 1000);
        EXPECT_EQ(pGold - before, 20) << "1 × 10 × 2";
    }
    h->seconds(1);
    const float x = police().cop->figure->positionX();
    EXPECT_TRUE(k.throwTo <= 50 ? x < at.x : x > at.x) << x;
    // 1 + 4.1 = 5.1 s since the knock, just past the boost's end.
    h->seconds(4.1);
    EXPECT_FALSE(income().gold10) << "the boost lasts 5 s";
    EXPECT_EQ(police().cop, nullptr) << "gone after its flight";
    EXPECT_EQ(Showing("ui/attack_fx.png"), 0);
}

// 10 and 11 are the two sides of the gem's limit, 50 and 51 those of the left and right throw; 100
// and 1 are the far ends.
INSTANTIATE_TEST_SUITE_P(Taps, KnockTest,
                         ::testing::Values(Knock{10, 50, true}, Knock{11, 51, false},
                                           Knock{100, 1, false}));

}  // namespace
