// A riot ends at its time, whatever the player has open and whether the game runs or waits
// in the background: the income is single again within the second.
#include <gtest/gtest.h>

#include "engine/node/Label.h"
#include "tests/game/etc/LateGameFixture.h"

namespace {

struct RiotEnd {
    const char* what;
    int tab;       // -1 none, else the PanelId of the tab open when the time runs out
    bool restart;  // the riot was bought before a restart
    double away;   // seconds in the background past the end (0: the game runs through it)
};

class RiotEndingTest : public LateGameTest {
  protected:
    EtcFeature& etc() const { return scene->etc; }
    float Tap() {
        const float before = pGold;
        h->tap(375, 1000);
        return pGold - before;
    }
};

class RiotEndTest : public RiotEndingTest, public ::testing::WithParamInterface<RiotEnd> {};

TEST_P(RiotEndTest, ARiotEndsAtItsTimeWhateverIsOpen) {
    const RiotEnd& c = GetParam();
    auto gems = [](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 5);
        TutorialsDone(s);
        s.setBool("FirstRoulet", true);
    };
    Start(gems);
    EXPECT_EQ(Tap(), 2);
    riot().LoadRiot();
    ASSERT_TRUE(riot().riotOn());
    const double end = income().riotEndTime;
    if (c.restart) {
        Stop();
        Start();
        ASSERT_TRUE(riot().riotOn()) << "a restart keeps it";
        if (scene->safe.PopupShowing()) scene->safe.ApplySafe(nullptr);
    }
    EXPECT_EQ(Tap(), 4);
    if (c.tab >= 0) tabs().OpenTab(static_cast<PanelId>(c.tab));
    if (c.away > 0) {
        h->background();
        h->setClock(end + c.away);
        h->foreground();
    } else {
        h->setClock(end - 1.5);
        h->seconds(1.05);
        EXPECT_TRUE(riot().riotOn()) << c.what << ": not before its time";
        h->setClock(end);
    }
    h->seconds(1.05);
    EXPECT_FALSE(riot().riotOn()) << c.what;
    EXPECT_FALSE(h->store().getBool("isRiot")) << c.what;
    if (scene->safe.PopupShowing()) scene->safe.ApplySafe(nullptr);
    if (frame().panelOpen) tabs().CloseUI(nullptr);
    h->seconds(0.5);
    EXPECT_EQ(Tap(), 2) << c.what << ": single income again";
    EXPECT_FALSE(scene->isScheduled(timer::RiotEndTick.name));
    EXPECT_FALSE(scene->isScheduled(timer::RiotTimeTick.name));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RiotEndTest,
    ::testing::Values(RiotEnd{"nothing open", -1, false, 0},
                      RiotEnd{"the hacking panel open", 0, false, 0},
                      RiotEnd{"the ETC panel open", 2, false, 0},
                      RiotEnd{"after a restart, nothing open", -1, true, 0},
                      RiotEnd{"after a restart, the shop open", 3, true, 0},
                      RiotEnd{"in the background after a restart, 25 hours", -1, true, 3600},
                      RiotEnd{"in the background, a day past it", 1, false, 86400}));

// The ETC panel that shows the riot row when the riot ends shows the row to buy again; a
// riot that ends under another panel leaves that panel as it is.
TEST_F(RiotEndingTest, TheEndRebuildsTheEtcPanelOnlyWhenItShows) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 15);
    });
    riot().LoadRiot();
    tabs().ViewUI_hack(nullptr);
    h->setClock(income().riotEndTime);
    h->seconds(1.05);
    ASSERT_FALSE(riot().riotOn());
    EXPECT_EQ(frame().openPanel, PanelId::Hacking);
    EXPECT_EQ(riot().row().priceLabel.lock(), nullptr) << "no ETC row over the hacking panel";

    riot().LoadRiot();  // five more gems: another day
    ASSERT_TRUE(riot().riotOn());
    tabs().ViewUI_safe(nullptr);
    h->setClock(income().riotEndTime);
    h->seconds(1.05);
    ASSERT_FALSE(riot().riotOn());
    ASSERT_NE(riot().row().priceLabel.lock(), nullptr);
    EXPECT_EQ(riot().row().priceLabel.lock()->string(), "@5");
    EXPECT_NE(riot().row().button.lock(), nullptr);
}

}  // namespace
