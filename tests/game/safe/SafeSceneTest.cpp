// The safe box in the running game: the settlement of the time away, its popup, collecting
// by OK or by the back key, and buying upgrades in the ETC panel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/state/MoneyText.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr const char* kTable = "ui/event/minipopup3_table.png";
constexpr eng::Vec2 kOk{375, 597};  // the popup's OK on the 750 x 1334 screen

class SafeSceneTest : public GameTest {
  protected:
    // A save with robber 1 hired at `level` (in prison if `jailed`) and the game left
    // `away` seconds before the clock's start.
    std::function<void(eng::Store&)> Away(double away, int level = 1, bool jailed = false) {
        return [=, this](eng::Store& s) {
            Levels("Rob", {level}, 2)(s);
            s.setBool("Safe_Check", true);
            s.setInt("SafeLevel", 1);
            s.setDouble("EndTime", options.startClock - away);
            if (jailed) {
                s.setBool("Rob1Prison", true);
                s.setDouble("Rob1Time", options.startClock + 3600);
            }
        };
    }
    // A label showing `text`, or null.
    eng::Label* Label(const std::string& text) const { return h->findLabel(text); }
};

TEST_F(SafeSceneTest, AnHourAwayWaitsInThePopupUntilItsOkAfterTheTitle) {
    Start(Away(3600), false);
    ASSERT_TRUE(safe().PopupShowing());
    EXPECT_TRUE(frame().ModalOpen());
    ASSERT_NE(Label("2.4%"), nullptr);  // 24 of 1000
    EXPECT_EQ(Label("2.4%")->color(), eng::Color3::White);
    ASSERT_NE(Label("24 "), nullptr);
    EXPECT_EQ(Label("24 ")->color(), (eng::Color3{127, 234, 255}));
    EXPECT_NE(Label("1.00K"), nullptr);

    // Under the title the OK does nothing and the popup stays.
    h->tap(kOk);
    EXPECT_TRUE(safe().PopupShowing());
    EXPECT_EQ(pGold, 0);

    h->tap(375, 1000);  // the title
    h->seconds(0.6);
    h->tap(kOk);
    EXPECT_FALSE(safe().PopupShowing());
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_NEAR(pGold, 24, 0.05);
    EXPECT_NEAR(pTotalGold, 24, 0.05);
    EXPECT_NEAR(pAllTotalGold, 24, 0.05);
    EXPECT_EQ(safe().box.stored, 0);
    EXPECT_NEAR(h->store().getFloat("Gold"), 24, 0.05);
    EXPECT_EQ(h->store().getDouble("EndTime"), std::floor(h->now()));
    EXPECT_TRUE(MissingPictures().empty());
}

// Coming back with a panel open: the settlement closes it, rewrites the gold label and
// lays out its own labels on the table where they belong.
TEST_F(SafeSceneTest, TheSettlementClosesThePanelRefreshesTheGoldAndPlacesItsLabels) {
    Start(Away(3600));
    h->tap(kOk);
    h->seconds(2);  // the coin has landed on the label
    tabs().ViewUI_hack(nullptr);
    ASSERT_TRUE(frame().panelOpen);
    pGold = 5000;  // earned meanwhile; nothing has told the label yet
    ASSERT_NE(frame().goldLabel->string(), "#" + DisplayGold(5000, true));
    h->background();
    h->jumpClock(3600);
    h->foreground();
    h->seconds(1.1);
    ASSERT_TRUE(safe().PopupShowing());
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_FALSE(tabs().panelBackground->isVisible());
    EXPECT_EQ(frame().goldLabel->string(), "#" + DisplayGold(5000, true));

    eng::Node* table = h->spritesShowing(kTable).at(0);
    struct Placed {
        std::string text;
        eng::Vec2 at;
        int z;
        eng::Color3 color;
    };
    const Placed placed[] = {
        {DisplayGold(safe().box.stored, true), {234, 78}, 1, {127, 234, 255}},
        {DisplayGold(safe().box.capacity, true), {234, 104}, 1, eng::Color3::White},
        {"2.4%", {10, 76}, 2, eng::Color3::White},
        {"1h 00m", {288, 129}, 1, eng::Color3::White},  // the time away, beside the title
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.text);
        eng::Label* label = nullptr;
        for (const auto& child : table->children()) {
            auto* l = dynamic_cast<eng::Label*>(child.get());
            if (l && l->string() == p.text) label = l;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->position(), p.at);
        EXPECT_EQ(label->anchorPoint(), (eng::Vec2{0, 0}));
        EXPECT_EQ(label->localZOrder(), p.z);
        EXPECT_EQ(label->color(), p.color);
    }
}

TEST_F(SafeSceneTest, WhatTheTimeAwayGivesShowsInTheFillLabel) {
    struct Case {
        const char* what;
        double away;
        const char* fill;
        eng::Color3 color;
        bool jailed;
    } cases[] = {
        {"never left before: full", options.startClock, "100%", {255, 0, 0}, false},
        {"a week: full", 7 * 86400, "100%", {255, 0, 0}, false},
        {"a prisoner earns nothing", 86400, "0.0%", eng::Color3::White, true},
        {"the clock turned back", -3600, "0.0%", eng::Color3::White, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Away(c.away, 1, c.jailed));
        EXPECT_TRUE(safe().PopupShowing());
        ASSERT_NE(Label(c.fill), nullptr);
        EXPECT_EQ(Label(c.fill)->color(), c.color);
        EXPECT_LE(safe().box.stored, safe().box.capacity);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(SafeSceneTest, TwoAbsencesWithoutOkAddUpAndAreCappedAgain) {
    Start(Away(3600, 20));  // 20 levels: 480 gold an hour
    ASSERT_NE(Label("48.0%"), nullptr);
    for (const char* fill : {"96.0%", "100%"}) {
        h->background();
        h->jumpClock(3600);
        h->foreground();
        h->seconds(1.1);  // the ticker settles the second absence
        EXPECT_NE(Label(fill), nullptr) << fill;
        EXPECT_EQ(Showing(kTable), 1);  // the old popup went first
    }
    EXPECT_EQ(safe().box.stored, 1000);
    h->tap(kOk);
    EXPECT_NEAR(pGold, 1000, 1);
}

TEST_F(SafeSceneTest, APopupClosedOverTheBoxLeavesOneBoxAfterComingBack) {
    Start(Away(3600));
    // A popup opened over the box and closed again clears the modal flag.
    police().LoadBlackList();
    frame().ClosePopup(nullptr);
    ASSERT_TRUE(safe().PopupShowing());
    h->background();
    h->jumpClock(3600);
    h->foreground();
    h->seconds(1.1);
    EXPECT_EQ(Showing(kTable), 1) << "the old box went first";
    h->tap(kOk);
    EXPECT_EQ(Showing(kTable), 0);
    EXPECT_NEAR(pGold, 48, 0.1);
}

TEST_F(SafeSceneTest, TheBackKeyCollectsTheWaitingGoldAndResumesAsOkDoes) {
    Start(Away(3600));
    int resumed = 0;
    safe().afterCollect = [&] { ++resumed; };
    h->back();
    EXPECT_FALSE(safe().PopupShowing());
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_NEAR(pGold, 24, 0.05);
    EXPECT_EQ(resumed, 1);
    EXPECT_NEAR(h->store().getFloat("Gold"), 24, 0.05);
    // Quitting now loses nothing, and the hour is not paid twice.
    h->quit();
    Start();
    EXPECT_NEAR(pGold, 24, 0.05);
    EXPECT_NE(Label("0.0%"), nullptr);
}

// A popup closed over the box leaves the game modal, so the back key collects the box
// rather than asking to quit over it.
TEST_F(SafeSceneTest, APopupClosedOverTheBoxLeavesItModalAndTheBackKeyCollectsIt) {
    Start(Away(3600));
    police().LoadBlackList();
    frame().ClosePopup(nullptr);
    ASSERT_TRUE(safe().PopupShowing());
    EXPECT_TRUE(frame().ModalOpen());
    h->back();
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_FALSE(safe().PopupShowing());
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_NEAR(h->store().getFloat("Gold"), 24, 0.05);
    Start();
    EXPECT_NEAR(pGold, 24, 0.05);
}

// A phone or a browser ends a game in the background without a word: what waits in the
// box is stored, shown again at the next start with that absence added; a kill right after
// the settlement pays no absence twice.
TEST_F(SafeSceneTest, TheWaitingGoldSurvivesAKillAndTheNextAbsenceAddsToIt) {
    Start(Away(3600));
    ASSERT_NEAR(safe().box.stored, 24, 0.05);
    h->background();
    Stop();                      // killed in the background
    options.startClock += 3600;  // and started an hour later
    Start();
    ASSERT_TRUE(safe().PopupShowing());
    EXPECT_NEAR(safe().box.stored, 48, 0.1);
    EXPECT_NE(Label("4.8%"), nullptr);
    Stop();  // killed at once
    Start();
    EXPECT_NEAR(safe().box.stored, 48, 0.1) << "the same absence paid once";
    h->tap(kOk);
    EXPECT_NEAR(pGold, 48, 0.1);
    EXPECT_EQ(h->store().getFloat("SafeWaiting"), 0);
    Stop();
    Start();
    EXPECT_EQ(safe().box.stored, 0) << "collected once";

    // A damaged amount is nothing, and the absence is still paid.
    for (float damaged : {-5.0f, std::nanf(""), INFINITY}) {
        Start([&](eng::Store& s) {
            Away(3600)(s);
            s.setFloat("SafeWaiting", damaged);
        });
        EXPECT_NEAR(safe().box.stored, 24, 0.05) << damaged;
    }
}

TEST_F(SafeSceneTest, QuittingWithThePopupUpKeepsTheWaitingGold) {
    Start(Away(3600));
    h->quit();
    EXPECT_NEAR(h->store().getFloat("Gold"), 24, 0.05);
    Start();
    EXPECT_NEAR(pGold, 24, 0.05);
    EXPECT_NE(Label("0.0%"), nullptr);  // and the hour is not paid twice
}

TEST_F(SafeSceneTest, AnAbsurdStoredLevelLoadsAtOnceWithoutNaN) {
    struct Case {
        int stored;
        float level;
    } cases[] = {{INT_MAX, static_cast<float>(SafeBox::kHighestLevel)}, {-7, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Start([&](eng::Store& s) {
            Away(86400)(s);
            s.setInt("SafeLevel", c.stored);
        });
        const SafeBox& box = safe().box;
        EXPECT_EQ(box.level, c.level);
        EXPECT_TRUE(std::isfinite(box.capacity) && std::isfinite(box.price));
        EXPECT_FALSE(std::isnan(box.capacity) || std::isnan(box.stored) || std::isnan(box.price));
        EXPECT_GE(box.stored, 0);
        // The popup's amounts, then the ETC panel's capacity and price.
        for (int shown = 0; shown < 2; ++shown) {
            for (const std::string& text : h->labelTexts()) {
                EXPECT_EQ(text.find("nan"), std::string::npos) << text;
                EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            }
            safe().ApplySafe(nullptr);
            tabs().ViewUI_safe(nullptr);
        }
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(SafeSceneTest, UpgradesAreBoughtInTheEtcPanelAndHeldToRepeat) {
    Start([](eng::Store& s) {
        s.setBool("Gold_Check", true);
        s.setFloat("Gold", 10000);
    });
    h->seconds(1.1);
    EXPECT_TRUE(safe().box.markShown);                   // 10000 pays for level 2
    const int marks = Showing("ui/tutorial/texcl.png");  // the safe tab's among the others

    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    auto button = safe().rowButton.lock();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(h->tapNode(*button));
    EXPECT_EQ(safe().box.level, 2);
    EXPECT_EQ(h->store().getInt("SafeLevel"), 2);
    EXPECT_EQ(pGold, 0);
    EXPECT_EQ(Count("sound/upgrade.wav"), 1);
    EXPECT_EQ(Showing("ui/tutorial/texcl.png"), marks - 1);
    EXPECT_NE(Label("20.00K"), nullptr);    // the capacity now
    EXPECT_NE(Label("#100.00K"), nullptr);  // the next price
    h->frames(1);
    EXPECT_FALSE(button->isEnabled());

    // Held: purchases repeat from the 30th frame on, every 5th, then once more on release.
    pGold = 1e30f;
    h->frames(1);
    const eng::Rect box = button->boundingBox();
    const eng::Vec2 at = button->parent()->convertToWorldSpace(
        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    h->touchDown(at.x, at.y);
    h->frames(59);
    const float held = safe().box.level;
    h->touchUp(at.x, at.y);
    EXPECT_EQ(held, 2 + 7);  // counts 30, 35, ..., 60
    EXPECT_EQ(safe().box.level, held + 1);
}

}  // namespace
