// The shop in the running game: packs sized by the income when it opens, buying one.
#include <gtest/gtest.h>

#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/etc/LateGameFixture.h"

namespace {

class ShopSceneTest : public LateGameTest {
  protected:
    // PC 1 at level 2 (tap income 2), robber 1 at level 3 (1 gold a second), `gems` gems.
    void StartWith(int gems) {
        Start(All({Levels("Hack", {2}, 2), Levels("Rob", {3}, 1), [gems](eng::Store& s) {
                       s.setBool("Gem_Check", true);
                       s.setInt("GlobalGem", gems);
                   }}));
    }
    eng::MenuItemImage& Button(int i) const { return *shop().buttons[i].lock(); }
};

TEST_F(ShopSceneTest, APackForItsGemsAddsTheSameGoldToAllThreeCounters) {
    StartWith(10);
    tabs().ViewUI_option(nullptr);
    ASSERT_EQ(frame().openPanel, PanelId::Shop);
    EXPECT_FLOAT_EQ(shop().packAmounts[0], 1400);
    EXPECT_FLOAT_EQ(shop().packAmounts[1], 21000);
    EXPECT_FLOAT_EQ(shop().packAmounts[2], 350000);
    EXPECT_NE(h->findLabel("@1000"), nullptr);
    h->frames(1);
    EXPECT_TRUE(Button(0).isEnabled());
    EXPECT_FALSE(Button(1).isEnabled());
    EXPECT_FALSE(Button(2).isEnabled());

    pGold = 5;
    pTotalGold = 50;
    pAllTotalGold = 500;
    const int clicks = Count("sound/button1.wav");
    ASSERT_TRUE(h->tapNode(Button(0)));
    EXPECT_EQ(Count("sound/button1.wav"), clicks + 1);
    EXPECT_EQ(frame().gems, 0);
    EXPECT_EQ(h->store().getInt("GlobalGem"), 0);
    EXPECT_FLOAT_EQ(pGold, 5 + 1400);
    EXPECT_FLOAT_EQ(pTotalGold, 50 + 1400);
    EXPECT_FLOAT_EQ(pAllTotalGold, 500 + 1400);
    EXPECT_FLOAT_EQ(h->store().getFloat("AllTotalGold"), pAllTotalGold);
    EXPECT_NE(h->findLabel("@0"), nullptr);
    h->frames(1);
    EXPECT_FALSE(Button(0).isEnabled());
    // Without the gems a call changes nothing (the click has sounded).
    shop().ApplyEtc(nullptr, 0);
    EXPECT_FLOAT_EQ(pGold, 5 + 1400);
    EXPECT_EQ(frame().gems, 0);
}

TEST_F(ShopSceneTest, PacksFollowTheIncomeOnlyWhenTheTabOpensAgain) {
    StartWith(100);
    tabs().ViewUI_option(nullptr);
    pGold = 1e6f;
    hacking().BuyHack(nullptr, 1, true);  // PC 2: tap income 2 more
    EXPECT_FLOAT_EQ(shop().packAmounts[0], 1400);
    tabs().ViewUI_option(nullptr);  // closes
    tabs().ViewUI_option(nullptr);
    EXPECT_FLOAT_EQ(shop().packAmounts[0], (3 * 4 + 1) * 200.0f);
    // A pack bought under an open popup does nothing.
    frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"));
    shop().ApplyEtc(nullptr, 1);
    EXPECT_EQ(frame().gems, 100);
}

// A tap on a pack's button that lies under the tab bar (its rectangle, lifted by 50, on
// the tab's close button) was meant for the tab: it buys nothing and makes no click. The
// list's limits keep the packs far above the tab bar, so the list is put there by hand.
TEST_F(ShopSceneTest, APackUnderTheTabBarIsNotBought) {
    StartWith(1000);
    tabs().ViewUI_option(nullptr);
    h->frames(1);
    eng::ScrollView& view = *frame().panelScrollView;
    const float top = view.contentOffset().y;
    const eng::Rect close = tabs().secondCloseButton->boundingBox();
    const float under = close.origin.y - Button(0).position().y - 50;
    view.container()->setPositionY(under);
    const int clicks = Count("sound/button1.wav");
    shop().ApplyEtc(nullptr, 0);
    EXPECT_EQ(frame().gems, 1000);
    EXPECT_EQ(Count("sound/button1.wav"), clicks);
    view.container()->setPositionY(top);
    shop().ApplyEtc(nullptr, 0);
    EXPECT_EQ(frame().gems, 990);
    EXPECT_EQ(Count("sound/button1.wav"), clicks + 1);
}

// With gems for every pack, a pack scrolled out of the list's window is disabled.
TEST_F(ShopSceneTest, PacksOutOfViewAreDisabledWhateverTheGems) {
    StartWith(5000);
    tabs().ViewUI_option(nullptr);
    h->frames(1);
    for (int i = 0; i < EtcInfo::kPacks; ++i) EXPECT_TRUE(Button(i).isEnabled()) << i;
    eng::ScrollView& view = *frame().panelScrollView;
    view.setContentOffset({0, view.maxContainerOffset().y}, false);  // the bottom of the list
    h->frames(1);
    for (int i = 0; i < EtcInfo::kPacks; ++i) EXPECT_FALSE(Button(i).isEnabled()) << i;
}

TEST_F(ShopSceneTest, TheShopShowsTheGemsTheGameHoldsNotTheSaves) {
    StartWith(10);
    tabs().ViewUI_option(nullptr);
    // The save changed behind the game's back: the count the game holds stands.
    h->store().setInt("GlobalGem", 5000);
    h->frames(2);
    EXPECT_EQ(frame().gems, 10);
    EXPECT_EQ(frame().gemLabel->string(), "@10");
    EXPECT_FALSE(Button(2).isEnabled());
}

}  // namespace
