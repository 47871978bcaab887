// The riot in the running game: bought, counted down, kept across a restart, ended by the
// first tick of the ETC panel after its time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "tests/game/etc/LateGameFixture.h"

namespace {

class RiotSceneTest : public LateGameTest {
  protected:
    // The riot row as the ETC panel builds it, on the panel list.
    void ShowRow() {
        price = eng::Label::createWithBMFont(h->context(), "font/qrnfont.fnt", "@5");
        icon = eng::Sprite::create(h->context(), "ui/etc/riot.png");
        frame().panelListLayer->addChild(icon);
        frame().panelListLayer->addChild(price);
        riot().ShowRow({icon, price, {}, {6, 1060}});
    }
    float Tap() {
        const float before = pGold;
        h->tap(375, 1000);
        return pGold - before;
    }
    eng::Ref<eng::Label> price;
    eng::Ref<eng::Sprite> icon;
};

TEST_F(RiotSceneTest, FiveGemsBuyADayOfDoubleIncome) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 5);
    });
    EXPECT_EQ(Tap(), 2);
    ShowRow();
    riot().LoadRiot();
    EXPECT_EQ(frame().gems, 0);
    EXPECT_EQ(h->store().getInt("GlobalGem"), 0);
    EXPECT_TRUE(h->store().getBool("isRiot"));
    EXPECT_EQ(h->store().getDouble("unRiotTime"), std::floor(h->now()) + 86400);
    EXPECT_EQ(icon->texturePath(), "ui/etc/riot_locked.png");
    EXPECT_EQ(h->spritesShowing("ui/etc/button_use_locked.png").size(), 1u);
    EXPECT_EQ(price->string(), "@5");
    h->seconds(1);
    EXPECT_EQ(price->string(), "23:59:59");
    EXPECT_EQ(Tap(), 4);
    EXPECT_FLOAT_EQ(income().ShownCrewIncome(), 0);  // nobody hired: doubled nothing
    // A second riot cannot be bought on top, and without gems none at all.
    riot().LoadRiot();
    EXPECT_EQ(frame().gems, 0);
}

TEST_F(RiotSceneTest, ARiotGoesOnAcrossARestartAndEndsAtTheFirstTickAfterItsTime) {
    Start([](eng::Store& s) {
        s.setBool("isRiot", true);
        s.setDouble("unRiotTime", 1767614400.0 + 3600);
    });
    EXPECT_TRUE(riot().riotOn());
    EXPECT_EQ(Tap(), 4);
    Stop();
    Start();
    EXPECT_EQ(Tap(), 4);
    // Its time passes while the panel is closed: it stays in force.
    h->jumpClock(7200);
    h->seconds(2);
    EXPECT_EQ(Tap(), 4);
    EXPECT_TRUE(h->store().getBool("isRiot"));
    // The panel shows the row: its first tick ends it and rebuilds the panel.
    int rebuilt = 0;
    riot().rebuildPanel = [&] { ++rebuilt; };
    ShowRow();
    h->seconds(1.05);
    EXPECT_FALSE(riot().riotOn());
    EXPECT_FALSE(h->store().getBool("isRiot"));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(price->string(), "00:00:00");
    EXPECT_EQ(Tap(), 2);
    h->seconds(2);
    EXPECT_EQ(rebuilt, 1);  // the tick has stopped
}

TEST_F(RiotSceneTest, AnEndTimeBeyondADayIsADayFromNow) {
    Start([](eng::Store& s) {
        s.setBool("isRiot", true);
        s.setDouble("unRiotTime", 1e300);
    });
    EXPECT_LE(income().riotEndTime, h->now() + 86400);
    EXPECT_GT(income().riotEndTime, h->now() + 86400 - 10);
}

}  // namespace
