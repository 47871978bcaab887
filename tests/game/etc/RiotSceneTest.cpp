// The riot in the running game: bought, counted down, kept across a restart, ended at its
// time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "tests/game/etc/LateGameFixture.h"

namespace {

class RiotSceneTest : public LateGameTest {
  protected:
    EtcFeature& etc() const { return scene->etc; }
    std::string Price() const { return riot().row().priceLabel.lock()->string(); }
    // The time written on the badge beside the counters, "" if none shows.
    std::string BadgeTime() const {
        for (const auto& child : frame().uiLayer->children())
            if (auto* l = dynamic_cast<eng::Label*>(child.get()))
                if (l->string().size() == 8 && l->string()[2] == ':') return l->string();
        return "";
    }
    float Tap() {
        const float before = pGold;
        h->tap(375, 1000);
        return pGold - before;
    }
};

TEST_F(RiotSceneTest, FiveGemsBuyADayOfDoubleIncome) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 5);
    });
    EXPECT_EQ(Tap(), 2);
    tabs().ViewUI_safe(nullptr);
    ASSERT_NE(riot().row().button.lock(), nullptr);
    riot().LoadRiot();  // the row's "use" button
    EXPECT_EQ(frame().gems, 0);
    EXPECT_EQ(h->store().getInt("GlobalGem"), 0);
    EXPECT_TRUE(h->store().getBool("isRiot"));
    EXPECT_EQ(h->store().getDouble("unRiotTime"), std::floor(h->now()) + 86400);
    EXPECT_EQ(riot().row().icon.lock()->texturePath(), "ui/etc/riot_locked.png");
    EXPECT_FALSE(riot().row().button.lock()->isVisible());
    EXPECT_EQ(h->spritesShowing("ui/etc/button_use_locked.png").size(), 1u);
    EXPECT_EQ(Price(), "@5");
    h->seconds(1);
    EXPECT_EQ(Price(), "23:59:59");
    EXPECT_EQ(Tap(), 4);
    // Beside the counters, whatever is open, a badge tells the time left.
    tabs().CloseUI(nullptr);
    h->seconds(1);
    EXPECT_EQ(h->spritesShowing("ui/riot_badge.png").size(), 1u);
    EXPECT_EQ(BadgeTime(), "23:59:58");
    // A second riot cannot be bought on top, and without gems none at all.
    riot().LoadRiot();
    EXPECT_EQ(frame().gems, 0);
}

TEST_F(RiotSceneTest, ARiotGoesOnAcrossARestartAndEndsAtItsTimeWithThePanelClosed) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 6);
        s.setBool("isRiot", true);
        s.setDouble("unRiotTime", 1767614400.0 + 3600);
    });
    EXPECT_TRUE(riot().riotOn());
    EXPECT_EQ(Tap(), 4);
    Stop();
    Start();
    scene->safe.ApplySafe(nullptr);  // the time away, settled
    EXPECT_EQ(Tap(), 4);
    // The panel shows the time left.
    tabs().ViewUI_safe(nullptr);
    h->seconds(1);
    EXPECT_EQ(Price().substr(0, 3), "00:");
    EXPECT_EQ(riot().row().icon.lock()->texturePath(), "ui/etc/riot_locked.png");
    tabs().CloseUI(nullptr);
    // Its time passes while the panel is closed: it ends all the same, within the second.
    EXPECT_EQ(h->spritesShowing("ui/riot_badge.png").size(), 1u) << "after a restart too";
    h->jumpClock(7200);
    h->seconds(1.05);
    EXPECT_FALSE(riot().riotOn());
    EXPECT_EQ(h->spritesShowing("ui/riot_badge.png").size(), 0u) << "gone with the riot";
    EXPECT_EQ(Tap(), 2);
    EXPECT_FALSE(h->store().getBool("isRiot"));
    // The panel opens with the row afresh, to buy again.
    tabs().ViewUI_safe(nullptr);
    h->seconds(1.05);
    EXPECT_FALSE(riot().riotOn());
    EXPECT_FALSE(h->store().getBool("isRiot"));
    EXPECT_EQ(Price(), "@5");
    EXPECT_TRUE(riot().row().priceLabel.lock()->isVisible());
    ASSERT_NE(riot().row().button.lock(), nullptr);
    EXPECT_EQ(riot().row().icon.lock()->texturePath(), "ui/etc/riot.png");
    EXPECT_EQ(Tap(), 2);
}

// A damaged end is read as a day from now, and stored so: a restart an hour later finds
// 23 hours left, not a new day (else a riot with such an end would never stop).
TEST_F(RiotSceneTest, AnEndTimeBeyondADayIsADayFromNowAndStaysSoAcrossARestart) {
    for (const double stored : {1e300, std::nan(""), HUGE_VAL}) {
        Start([&](eng::Store& s) {
            s.setBool("isRiot", true);
            s.setDouble("unRiotTime", stored);
        });
        const double end = income().riotEndTime;
        EXPECT_LE(end, h->now() + 86400) << stored;
        EXPECT_GT(end, h->now() + 86400 - 10) << stored;
        EXPECT_EQ(h->store().getDouble("unRiotTime"), end) << stored;
        options.startClock = h->now() + 3600;
        Start();
        EXPECT_EQ(income().riotEndTime, end) << stored;
        options.startClock = 1767614400.0;
    }
}

// The company upgrade leaves 2 gems while the riot's button stands: it stays enabled (the
// row keeps its look until it is built again), and a press starts nothing and takes no gem.
TEST_F(RiotSceneTest, TheRiotsButtonLeftWithTooFewGemsBuysNothing) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 5);
        s.setInt("UpgradeLv", 1);  // the next upgrade costs 3
        s.setBool("isUpgrade", true);
    });
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    auto riotButton = riot().row().button.lock();
    ASSERT_NE(riotButton, nullptr);
    ASSERT_TRUE(h->tapNode(*city().upgradeRow.button.lock()));
    ASSERT_EQ(frame().gems, 2);
    h->frames(1);
    EXPECT_TRUE(riotButton->isEnabled());
    EXPECT_TRUE(h->tapNode(*riotButton));
    EXPECT_FALSE(riot().riotOn());
    EXPECT_EQ(frame().gems, 2);
    EXPECT_EQ(h->store().getInt("GlobalGem"), 2);
    EXPECT_FALSE(h->store().getBool("isRiot"));
}

// The riot ends on the tick of its last second, not one later: "00:00:01" still doubles,
// the tick at its end time ends it (both the panel's countdown and the end's own tick).
TEST_F(RiotSceneTest, TheRiotEndsOnItsSecond) {
    for (bool panel : {true, false}) {
        SCOPED_TRACE(panel);
        Start([](eng::Store& s) {
            s.setBool("Gem_Check", true);
            s.setInt("GlobalGem", 5);
        });
        riot().LoadRiot();
        if (panel) tabs().ViewUI_safe(nullptr);
        const double end = income().riotEndTime;
        auto tick = [&] {
            if (panel) {
                riot().RiotTimeTick(1);
            } else {
                riot().RiotEndTick(1);
            }
        };
        h->setClock(end - 0.5);
        tick();
        EXPECT_TRUE(riot().riotOn());
        if (panel) {
            EXPECT_EQ(Price(), "00:00:01");
        }
        h->setClock(end);
        tick();
        EXPECT_FALSE(riot().riotOn());
        EXPECT_FALSE(h->store().getBool("isRiot"));
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

}  // namespace
