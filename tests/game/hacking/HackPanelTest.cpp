// The hacking panel: its rows, buying and upgrading, the button states and holding a button.
#include <chrono>

#include "HackFixture.h"
#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "engine/node/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/state/MoneyText.h"

namespace {

using HackPanelTest = HackSceneTest;

// Drives the hacking panel in two ways. Taps and holds go through the real buttons, which need the
// panel open, the button in view and a frame after each change of gold so that the refresh can
// enable them. Direct calls of BuyHack skip the button's state and reach the purchase rules
// themselves. Tests set pGold by hand and then compare the PC's level, the stored keys and the
// row's texts and pictures, which a purchase has to keep in step. Rows are held by weak
// references, so one that was not built reads as "(none)" or null.
std::string Text(const eng::WeakRef<eng::Label>& label) {
    auto l = label.lock();
    return l ? l->string() : "(none)";
}

TEST_F(HackPanelTest, NewGameShowsPcOneToUpgradeAndPcTwoToBuy) {
    Start();
    OpenHacking();
    // Rows count from 0 and PCs from 1, so row 0 is PC 1.
    const PanelRow& pc1 = hacking().rows[0];
    const PanelRow& pc2 = hacking().rows[1];
    EXPECT_EQ(Text(pc1.level), "1");
    // Short numbers are filled with spaces to three characters after the sign: 34 reads "#34 " and
    // 1 reads "+1  ".
    EXPECT_EQ(Text(pc1.price), "#34 ");
    EXPECT_EQ(Text(pc1.rate), "+1  ");
    EXPECT_EQ(Button(0)->normalImage(), "ui/hacking/button_upgrade_nem.png") << "34 > 0 gold";
    EXPECT_EQ(Button(0)->selectedImage(), "ui/hacking/button_upgrade_pushed.png");
    EXPECT_EQ(pc1.portrait.lock()->texturePath(), "ui/hacking/pc_01.png");
    EXPECT_EQ(Text(pc2.level), "0");
    EXPECT_EQ(Text(pc2.price), "#100");
    EXPECT_EQ(Text(pc2.second), "+2  ");
    EXPECT_EQ(Button(1)->normalImage(), "ui/hacking/button_buy.png");
    EXPECT_EQ(pc2.portrait.lock()->texturePath(), "ui/hacking/pc_02_locked.png");
    EXPECT_EQ(hacking().rows[2].button.lock(), nullptr) << "two rows only";
    EXPECT_FALSE(Button(0)->isEnabled()) << "no gold yet";
    // PC 1 is at the top, the row to buy below it.
    EXPECT_GT(pc1.table.lock()->position().y, pc2.table.lock()->position().y);
    EXPECT_TRUE(frame().panelScrollView->isNodeVisible(Button(1)));
    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(h->missingAssets().empty()) << h->missingAssets().front();
}

TEST_F(HackPanelTest, BuyingPcTwoUnlocksAThirdRow) {
    Start();
    OpenHacking();
    // Exactly PC 2's price, so the purchase must leave 0.
    pGold = 100;
    h->frames(1);  // the refresh enables the button
    ASSERT_TRUE(Button(1)->isEnabled());
    ASSERT_TRUE(h->tapNode(*Button(1)));
    EXPECT_EQ(pGold, 0);
    EXPECT_EQ(h->store().getFloat("Gold"), 0) << "saved at the purchase";
    EXPECT_EQ(hacking().hackUnlockIndex, 3);
    EXPECT_EQ(h->store().getInt("HackUnlockIndex"), 3);
    EXPECT_EQ(h->store().getInt("Hack2Level"), 1);
    // PC 1 gives 1 and PC 2 gives 2, together 3. The stored figure and the label show twice that,
    // 6.
    EXPECT_EQ(income().tapIncomeTotal, 3);
    EXPECT_FLOAT_EQ(h->store().getFloat("HackTotalGPS"), 6);
    EXPECT_EQ(Count("sound/hire.wav"), 1);
    EXPECT_EQ(Text(hacking().rows[2].price), "#1.00K");
    EXPECT_EQ(Button(2)->normalImage(), "ui/hacking/button_buy.png");
    EXPECT_EQ(Button(1)->selectedImage(), "ui/hacking/button_upgrade_pushed.png");
    EXPECT_EQ(hacking().rows[1].portrait.lock()->texturePath(), "ui/hacking/pc_02.png");
    EXPECT_EQ(frame().goldLabel->string(), "#0  ");
    EXPECT_EQ(frame().info.goldPerTap->string(), "6  ") << "at once, not at the next second";
}

TEST_F(HackPanelTest, UpgradeCompletesTheTutorialStepAndAnUnaffordableOneOnlyRefreshes) {
    Start();
    OpenHacking();
    pGold = 33;
    // Called directly because a tap would meet a disabled button; this way the refusal inside
    // BuyHack is reached with 33 gold against a price of 34.
    hacking().BuyHack(nullptr, 0, true);
    EXPECT_EQ(hacking().hackManager.at(0).level, 1) << "34 is not affordable";
    EXPECT_EQ(pGold, 33);
    EXPECT_FLOAT_EQ(h->store().getFloat("HackTotalGPS"), 2) << "the figure is written anyway";

    pGold = 34;
    hacking().BuyHack(nullptr, 0, true);
    EXPECT_EQ(hacking().hackManager.at(0).level, 2);
    EXPECT_EQ(h->store().getInt("Hack1Level"), 2);
    EXPECT_EQ(Text(hacking().rows[0].level), "2");
    // The price grows by 1.7 a level from a base of 20: 20 × 1.7 = 34, then 20 × 1.7 × 1.7 = 57.8,
    // shown as 58.
    EXPECT_EQ(Text(hacking().rows[0].price), "#58 ") << "refreshed with DisplayGold";
    EXPECT_EQ(Count("sound/upgrade.wav"), 1);
    EXPECT_EQ(income().tapIncomeTotal, 2);
}

TEST_F(HackPanelTest, BuyingTheLastPcUnlocksTheAchievementWithoutARebuild) {
    Start(Pcs(std::vector<int>(19, 1), 20));
    OpenHacking();
    // Kept only to compare addresses: a rebuild would put a new node in the row. With all 20 PCs
    // bought there is no further row to add, so the unlock index stays at 20.
    const eng::Sprite* firstRow = hacking().rows[0].table.lock().get();
    pGold = 4.6e31f;
    hacking().BuyHack(nullptr, 19, true);
    EXPECT_EQ(hacking().hackManager.at(19).level, 1);
    EXPECT_EQ(hacking().hackUnlockIndex, 20);
    EXPECT_EQ(h->store().getInt("HackUnlockIndex"), 20);
    EXPECT_EQ(hacking().rows[0].table.lock().get(), firstRow) << "not rebuilt";
    EXPECT_EQ(hacking().rows[19].portrait.lock()->texturePath(), "ui/hacking/pc_20.png");
    bool achievement = false;
    for (const auto& call : h->context().host().calls()) {
        // Leaving out the first letter matches the word with a capital or a small one.
        const bool unlock = call.method.find("chievement") != std::string::npos;
        if (unlock && call.args.size() == 1 && call.args[0] == eng::HostValue(8))
            achievement = true;
    }
    EXPECT_TRUE(achievement);
}

// Built rows show prices in the price variant, which never shows less than the price to
// the hundredth; a row refreshed after a purchase shows the plain number text.
TEST_F(HackPanelTest, BuiltRowsShowThePriceVariant) {
    Start(Pcs({8}, 2));  // PC 1's next level costs 20 × 1.7^8 = 1395.1
    OpenHacking();
    const float price = hacking().hackManager.at(0).price;
    // Were both texts equal for this price, the checks below could not tell which of them the row
    // uses.
    ASSERT_NE(DisplayGold2(price, true), DisplayGold(price, true))
        << "a price that tells them apart";
    EXPECT_EQ(Text(hacking().rows[0].price), "#1.41K");
    EXPECT_EQ(Text(hacking().rows[0].price), "#" + DisplayGold2(price, true));
}

TEST_F(HackPanelTest, ButtonStatesFollowGoldAndTheVisiblePartOfTheList) {
    // Rows 0 to 4 are bought, and row 5 is the one for sale.
    Start(Pcs({1, 1, 1, 1, 1, 0}, 6));  // a list taller than the view
    OpenHacking();
    auto& view = *frame().panelScrollView;
    const std::string upgrade = "ui/hacking/button_upgrade.png";
    const std::string nem = "ui/hacking/button_upgrade_nem.png";

    // The list opens at its top.
    pGold = 0;
    h->frames(1);
    ASSERT_TRUE(view.isNodeVisible(Button(0)));
    ASSERT_FALSE(view.isNodeVisible(Button(5)));
    EXPECT_EQ(Button(0)->normalImage(), nem) << "bought, too dear, in view";
    EXPECT_FALSE(Button(0)->isEnabled());

    pGold = 1e12f;
    h->frames(1);
    EXPECT_EQ(Button(0)->normalImage(), upgrade);
    EXPECT_TRUE(Button(0)->isEnabled());
    EXPECT_FALSE(Button(5)->isEnabled()) << "out of sight, however rich";

    view.setContentOffset(view.maxContainerOffset());  // the bottom rows
    h->frames(1);
    ASSERT_FALSE(view.isNodeVisible(Button(0)));
    EXPECT_FALSE(Button(0)->isEnabled());
    EXPECT_TRUE(Button(5)->isEnabled());
    // No gold, with the bottom in view: row 0 is out of sight and keeps the plain picture, row 4
    // is bought and in view and changes to the other one, and row 5 is only disabled.
    pGold = 0;
    h->frames(1);
    EXPECT_EQ(Button(0)->normalImage(), upgrade) << "out of sight shows the plain picture";
    EXPECT_EQ(Button(4)->normalImage(), nem);
    EXPECT_FALSE(Button(5)->isEnabled());
}

TEST_F(HackPanelTest, HoldingAButtonBuysFasterAndFasterAsGoldLasts) {
    Start();
    OpenHacking();
    pGold = 1e9f;
    h->frames(1);
    eng::Vec2 at = Button(0)->convertToWorldSpace({20, 20});
    h->touchDown(at.x, at.y);
    h->frames(119);  // 120 frames held, the touch's own frame included
    // From the 30th frame on, every fifth one buys: (120 - 30) / 5 + 1 = 19, which takes level 1
    // to 20.
    EXPECT_EQ(hacking().hackManager.at(0).level, 1 + 19) << "at 30, 35, ..., 120";
    h->touchUp(at.x, at.y);
    EXPECT_EQ(hacking().hackManager.at(0).level, 1 + 20) << "and the lift buys once";
    EXPECT_EQ(Count("sound/upgrade.wav"), 20);

    // The next hold starts slowly again.
    h->touchDown(at.x, at.y);
    // 28 frames and the touch's own make 29, one short of the first purchase.
    h->frames(28);
    EXPECT_EQ(hacking().hackManager.at(0).level, 21);
    h->frames(1);
    EXPECT_EQ(hacking().hackManager.at(0).level, 22) << "the 30th frame buys";
    h->touchUp(at.x, at.y);
    EXPECT_EQ(hacking().hackManager.at(0).level, 23);

    // Gold for only three more: the hold stops buying when it runs out.
    const Hacking& pc = hacking().hackManager.at(0);
    // `pc` is a reference, so this is the price at level 23. Three upgrades cost 1 + 1.7 + 2.89 =
    // 5.59 times that price. The factor 1.0001 covers float rounding and leaves far less than a
    // fourth would need, which is 4.913 times the price.
    pGold = pc.price * (1 + 1.7f + 1.7f * 1.7f) * 1.0001f;
    h->frames(1);
    h->touchDown(at.x, at.y);
    h->frames(119);
    h->touchUp(at.x, at.y);
    // 23 + 3: the lift finds too little gold and adds nothing.
    EXPECT_EQ(hacking().hackManager.at(0).level, 26);
    EXPECT_GE(pGold, 0);
}

TEST_F(HackPanelTest, TheIncomeFigureDoublesInARiot) {
    Start();
    OpenHacking();
    income().riotOn = true;
    // PC 2 costs 100 and there is no gold, so the purchase is refused, yet the figure is still
    // worked out and stored: PC 1's 1, doubled as usual and doubled again by the riot, is 4.
    hacking().BuyHack(nullptr, 1, true);  // nothing bought
    EXPECT_FLOAT_EQ(h->store().getFloat("HackTotalGPS"), 4);
    EXPECT_NE(tabs().helpCaption->string().find(" 4   gold from"), std::string::npos)
        << tabs().helpCaption->string();
}

TEST_F(HackPanelTest, AHugeStoredLevelLoadsAtOnce) {
    // Taken before Start, so the limit covers the whole load. Slow work repeated for each level
    // would show here.
    const auto begin = std::chrono::steady_clock::now();
    Start([](eng::Store& store) {
        store.setBool("Hack_Check", true);
        store.setInt("HackUnlockIndex", 2);
        // Close to the top of a 32-bit int, 2147483647. The negative level of PC 2 is read as 0,
        // so the income comes from PC 1 alone.
        store.setInt("Hack1Level", 2000000000);
        store.setInt("Hack2Level", -7);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(hacking().hackManager.at(0).level, 2000000000);
    EXPECT_EQ(hacking().hackManager.at(1).level, 0);
    EXPECT_EQ(income().tapIncomeTotal, 2e9f);
    // Just over a second, so the label's once-a-second refresh has run; it shows twice the income
    // of 2e9.
    h->seconds(1.05);
    EXPECT_EQ(frame().info.goldPerTap->string(), "4.00B");
}

// A purchase that adds a row keeps the rows in view where they were, and at the list's
// end its lowest row stands above the tabs' pulsing marks (6 + 88 x 1.5 high).
TEST_F(HackPanelTest, ANewRowKeepsTheRowsInViewAndTheLowestRowClearsTheMarks) {
    Start(Pcs({1, 1, 1, 1, 1, 1}, 7));
    OpenHacking();
    auto& view = *frame().panelScrollView;
    // The minimum offset is the top of the list and 0 its end, so this stands 500 below the top.
    // The jump is made without animation.
    view.setContentOffset({0, view.minContainerOffset().y + 500}, false);
    h->frames(1);
    // Fetches the row by its index at each call, so no pointer to a table is kept across a
    // purchase that adds a row.
    auto worldY = [&](int row) {
        return hacking().rows[row].table.lock()->convertToWorldSpace({0, 0}).y;
    };
    const float secondRow = worldY(1);
    pGold = 1e12f;
    view.setContentOffset({0, 0}, false);  // the row to buy, at the end
    h->frames(1);
    EXPECT_GE(worldY(6), 6 + 88 * 1.5f) << "the lowest row under a mark";
    view.setContentOffset({0, view.minContainerOffset().y + 500}, false);
    h->frames(1);
    // The same offset must give the same height again, or comparing heights around the purchase
    // would mean nothing.
    ASSERT_EQ(worldY(1), secondRow);
    // The row to buy, scrolled just into view at the bottom.
    view.setContentOffset({0, view.contentOffset().y + 170}, false);
    h->frames(1);
    // The new row makes the list taller, so the offset has to make up for it: row 1 must stand at
    // exactly this height after the purchase.
    const float before = worldY(1);
    ASSERT_TRUE(view.isNodeVisible(Button(6)));
    ASSERT_TRUE(Button(6)->isEnabled());
    ASSERT_TRUE(h->tapNode(*Button(6)));
    ASSERT_EQ(hacking().hackUnlockIndex, 8);
    EXPECT_EQ(worldY(1), before) << "the list moved under the player's finger";
    EXPECT_TRUE(view.isNodeVisible(Button(6)));
}

// A stored row count below a bought PC: every bought PC keeps its row, and the next one
// shows to buy.
TEST_F(HackPanelTest, ARowCountBelowABoughtPcShowsEveryBoughtPc) {
    struct Case {
        int bought, stored, shown;
    } cases[] = {{5, 4, 6}, {20, 7, 20}, {3, 2, 4}};
    // One row more than the PCs bought is shown, up to 20: 5 bought give 6, 3 give 4, and 20 stay
    // 20. The smaller stored count does not limit it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        Start(Pcs(std::vector<int>(c.bought, 1), c.stored));
        EXPECT_EQ(hacking().hackUnlockIndex, c.shown);
        OpenHacking();
        ASSERT_NE(Button(c.shown - 1), nullptr);
        EXPECT_EQ(Button(c.bought - 1)->selectedImage(), "ui/hacking/button_upgrade_pushed.png");
        EXPECT_EQ(h->store().getInt("HackUnlockIndex"), c.stored) << "the save is kept as it was";
        // The game is stopped before its save is deleted, and the save has to go so that the next
        // case does not start with these levels.
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

// A damaged save's row count: stored value, rows shown.
class DamagedRowCountTest : public HackSceneTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DamagedRowCountTest, OpensThePanelItCanShowAndKeepsTheSave) {
    // The count is brought into the range 2 to 20: 500 becomes 20, while -3 and 0 become 2, PC 1
    // and the next one to buy. Only the count in memory changes.
    const auto [stored, shown] = GetParam();
    Start(Pcs({1}, stored));
    OpenHacking();
    EXPECT_EQ(hacking().hackUnlockIndex, shown);
    EXPECT_NE(Button(shown - 1), nullptr);
    h->frames(2);  // the refresh and the hold run over the rows
    EXPECT_EQ(h->store().getInt("HackUnlockIndex"), stored) << "the save is kept as it was";
}

INSTANTIATE_TEST_SUITE_P(HackPanel, DamagedRowCountTest,
                         ::testing::Values(std::pair{500, 20}, std::pair{-3, 2}, std::pair{0, 2}));

}  // namespace
