// The company building in the running game: floors one tick at a time with their
// congratulation, pictures and achievements; the company upgrade and its row.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/GameFixture.h"

namespace {

class CompanySceneTest : public GameTest {
  protected:
    // The achievements unlocked so far, in order.
    std::vector<int> Achievements() const {
        std::vector<int> ids;
        for (const auto& call : h->context().host().calls()) {
            if (call.method == "openAchievement") ids.push_back(std::get<int>(call.args.at(0)));
        }
        return ids;
    }
};

TEST_F(CompanySceneTest, FloorsComeOneATickWithTheirCongratulation) {
    Start([](eng::Store& s) {
        s.setBool("TGold_Check", true);
        s.setFloat("TotalGold", 700);  // past the thresholds of floors 2 to 5
    });
    h->seconds(1.5);  // past the first tick
    EXPECT_EQ(city().building.level(), 2);
    ASSERT_NE(h->findLabel("2F"), nullptr);
    EXPECT_EQ(Showing("ui/congratulations.png"), 1);
    EXPECT_EQ(Showing("bg/company2_1.png"), 1);
    EXPECT_FALSE(city().floorLabel->isVisible());
    h->seconds(1.5);  // it has faded away
    EXPECT_EQ(h->findLabel("2F"), nullptr);
    EXPECT_EQ(Showing("ui/congratulations.png"), 0);

    h->seconds(6);
    EXPECT_EQ(city().building.level(), 5);
    EXPECT_EQ(h->store().getInt("BuildLevel"), 5);
    EXPECT_EQ(Showing("bg/company5_1.png"), 1);
    EXPECT_EQ(Showing("bg/company5_2.png"), 1);
    EXPECT_TRUE(city().floorLabel->isVisible());
    EXPECT_EQ(city().floorLabel->string(), "  5f");
    EXPECT_EQ(Achievements(), std::vector<int>{1});
    h->seconds(4);  // 886.6 for floor 6 is not reached
    EXPECT_EQ(city().building.level(), 5);
    EXPECT_NEAR(city().building.threshold(), 886.6f, 0.01f);

    // A restart writes the label plainly, from the stored level.
    h->quit();
    Start();
    EXPECT_EQ(city().building.level(), 5);
    EXPECT_EQ(city().floorLabel->string(), "5f");
    EXPECT_TRUE(MissingPictures().empty());
}

// Each level's look, at start and after a tick, and the floor label from floor 5 on.
TEST_F(CompanySceneTest, EachFloorsLookAndTheFloorLabelFromFloorFive) {
    struct Case {
        int level;
        const char *front, *nightFront, *back;  // back: nullptr while hidden
    };
    const Case cases[] = {
        {1, "bg/company1_1.png", "bg/ncompany1_1.png", nullptr},
        {2, "bg/company2_1.png", "bg/ncompany2_1.png", "bg/company2_2.png"},
        {4, "bg/company4_1.png", "bg/ncompany4_1.png", "bg/company4_2.png"},
        {5, "bg/company5_1.png", "bg/ncompany5_1.png", "bg/company5_2.png"},
        {9, "bg/company5_1.png", "bg/ncompany5_1.png", "bg/company5_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Start([&c](eng::Store& s) {
            s.setBool("Build_Check", true);
            s.setInt("BuildLevel", c.level);
        });
        for (int tick = 0; tick < 2; ++tick) {
            EXPECT_EQ(city().companyFront->texturePath(), c.front);
            EXPECT_EQ(city().nightCompanyFront->texturePath(), c.nightFront);
            EXPECT_EQ(city().companyBack->isVisible(), c.back != nullptr);
            EXPECT_EQ(city().nightCompanyBack->isVisible(), c.back != nullptr);
            if (c.back) {
                EXPECT_EQ(city().companyBack->texturePath(), c.back);
            }
            EXPECT_EQ(city().floorLabel->isVisible(), c.level >= 5);
            h->seconds(2.1);  // the building tick shows the same
        }
        EXPECT_EQ(city().building.level(), c.level);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

// Total gold exactly at the threshold earns the floor; a hair below it does not.
TEST_F(CompanySceneTest, TotalGoldExactlyAtTheThresholdEarnsTheFloor) {
    Start();
    const float threshold = city().building.threshold();
    pTotalGold = std::nextafter(threshold, 0.0f);
    h->seconds(2.1);
    EXPECT_EQ(city().building.level(), 1);
    pTotalGold = threshold;
    h->seconds(2.1);
    EXPECT_EQ(city().building.level(), 2);
    EXPECT_EQ(h->store().getInt("BuildLevel"), 2);
}

TEST_F(CompanySceneTest, TheFirstUpgradeIsFreeAndMultipliesTheTaps) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 0);
    });
    city().StartUpgrade();
    EXPECT_TRUE(h->store().getBool("isUpgrade"));
    EXPECT_TRUE(city().UpgradeMarkShowing());
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    EXPECT_EQ(Showing("ui/tutorial/tstap1.png") + Showing("ui/tutorial/tstap2.png"), 1);
    auto button = city().upgradeRow.button.lock();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(h->tapNode(*button));

    EXPECT_EQ(h->store().getInt("UpgradeLv"), 1);
    EXPECT_FLOAT_EQ(h->store().getFloat("UpgradeApply"), 1.2f);
    EXPECT_FLOAT_EQ(income().companyIncomeMultiplier, 1.2f);
    for (const char* text : {"1.2", "@3", "X 1.4"}) EXPECT_NE(h->findLabel(text), nullptr) << text;
    EXPECT_FALSE(city().UpgradeMarkShowing());
    EXPECT_EQ(Showing("ui/tutorial/tstap1.png") + Showing("ui/tutorial/tstap2.png"), 0);
    h->frames(1);
    EXPECT_FALSE(button->isEnabled());  // 3 gems now, none held

    // A tap on the street earns PC 1's 1 gold, doubled, times 1.2.
    tabs().CloseUI(nullptr);
    h->tap(375, 900);
    EXPECT_FLOAT_EQ(pGold, 2.4f);

    // Unlocked stays unlocked, without the mark.
    h->quit();
    Start();
    EXPECT_TRUE(city().upgradeUnlocked);
    EXPECT_FALSE(city().UpgradeMarkShowing());
    EXPECT_FLOAT_EQ(income().companyIncomeMultiplier, 1.2f);
}

// Before the tutorial's last step unlocks it, the upgrade cannot be bought, however many
// gems and however much gold: not from the list's build on, nor on any later frame.
TEST_F(CompanySceneTest, TheUpgradeIsNotForSaleBeforeItIsUnlocked) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 1000);
        s.setBool("TGold_Check", true);
        s.setFloat("TotalGold", 1e6f);
    });
    ASSERT_FALSE(city().upgradeUnlocked);
    tabs().ViewUI_safe(nullptr);
    auto button = city().upgradeRow.button.lock();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "as built";
    h->frames(1);
    EXPECT_FALSE(button->isEnabled());
    h->tapNode(*button);
    EXPECT_EQ(city().upgrade.level, 0);
    EXPECT_EQ(frame().gems, 1000);
    city().StartUpgrade();
    h->frames(1);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(h->tapNode(*button));
    EXPECT_EQ(city().upgrade.level, 1);
}

TEST_F(CompanySceneTest, UpgradesThreeAndTenUnlockAchievementsAndTheCloseButtonIsGuarded) {
    Start([](eng::Store& s) {
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 1000);
        s.setInt("UpgradeLv", 2);
        s.setBool("isUpgrade", true);
    });
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    eng::ScrollView& view = *frame().panelScrollView;
    // Scrolled so that the button lies under the panel's close button: the tap was meant
    // for that, and buys nothing.
    view.setContentOffset({0, -700}, false);
    h->frames(1);
    city().LoadUpgrade(nullptr);
    EXPECT_EQ(city().upgrade.level, 2);
    view.setContentOffset({0, view.minContainerOffset().y}, false);
    h->frames(1);
    for (int i = 0; i < 8; ++i) city().LoadUpgrade(nullptr);
    EXPECT_EQ(city().upgrade.level, 10);
    EXPECT_EQ(Achievements(), (std::vector<int>{10, 11}));
    // 2 levels cost 6 + 9 + ... + 27 gems.
    EXPECT_EQ(frame().gems, 1000 - (6 + 9 + 12 + 15 + 18 + 21 + 24 + 27));
    EXPECT_EQ(h->store().getInt("GlobalGem"), frame().gems);
    EXPECT_NE(h->findLabel("@" + std::to_string(frame().gems)), nullptr);
}

}  // namespace
