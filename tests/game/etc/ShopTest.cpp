// The shop's catalogue and its gold packs.
#include <gtest/gtest.h>

#include "engine/app/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Harness.h"
#include "game/crew/RobManager.h"
#include "game/etc/Shop.h"
#include "game/hacking/HackManager.h"

namespace {

// The harness is declared before the crew because members are built in declaration order and the
// crew's constructor takes the harness's context.
class ShopPackTest : public ::testing::Test {
  protected:
    // Both tables are filled here, since the tests index them with at() straight away.
    ShopPackTest() : crew(h.context()) {
        pcs.AllCreate();
        crew.AllCreate();
    }
    eng::Harness h;
    HackManager pcs;
    RobManager crew;
    EtcInfo shop;
};

TEST_F(ShopPackTest, PacksFollowTheRawIncomeOfWhatIsShown) {
    pcs.at(0).SetLevel(2);   // tap income 2
    crew.at(0).SetLevel(3);  // 1 gold a second
    ASSERT_EQ(pcs.at(0).income, 2);
    ASSERT_FLOAT_EQ(crew.at(0).goldPerSecond, 1);
    // The base is three times the shown PCs' tap income plus the shown robbers' gold a second: 3 *
    // 2 + 1 = 7. The packs are then 200, 3000 and 50000 times that base.
    const float base = ShopBaseIncome(pcs, 2, crew, 1);
    EXPECT_FLOAT_EQ(base, 7);
    const auto packs = PackAmounts(shop, base);
    EXPECT_FLOAT_EQ(packs[0], 1400);
    EXPECT_FLOAT_EQ(packs[1], 21000);
    EXPECT_FLOAT_EQ(packs[2], 350000);

    // Only the rows shown count; an index beyond the tables counts the whole table.
    pcs.at(5).SetLevel(1);  // income 3200, but its row is not shown
    EXPECT_FLOAT_EQ(ShopBaseIncome(pcs, 2, crew, 1), 7);
    EXPECT_FLOAT_EQ(ShopBaseIncome(pcs, 99, crew, 99), 3 * (2 + 3200) + 1);
    // A negative count of rows is taken as none, so nothing is read before the table and the base
    // is 0.
    EXPECT_FLOAT_EQ(ShopBaseIncome(pcs, -3, crew, 0), 0);
}

TEST_F(ShopPackTest, CatalogueHasThreePacksInEveryLanguage) {
    const int gems[] = {10, 100, 1000};
    const char* icons[] = {"ui/etc/gold.png", "ui/etc/gold_2.png", "ui/etc/gold_3.png"};
    // The expected values are looked up by pack index, so both arrays must grow along with the
    // catalogue.
    for (int i = 0; i < shop.size(); ++i) {
        const ShopEntry& e = shop.at(i);
        EXPECT_EQ(e.gems, gems[i]);
        EXPECT_EQ(e.priceText, "@" + std::to_string(gems[i]));
        EXPECT_EQ(e.icon, icons[i]) << "a bigger haul for a bigger pack";
        EXPECT_EQ(e.name[1], "ui_kor/etc/etcname_gold.png");
        EXPECT_EQ(e.buttonOff[2], "ui_jpn/hacking/button_buy_nem.png");
        for (const auto* set : {&e.name, &e.button, &e.buttonDown, &e.buttonOff}) {
            for (const std::string& path : *set) {
                EXPECT_NE(h.context().textures().get(path), nullptr) << path;
            }
        }
    }
}

}  // namespace
