// The four tabs, closing the panel, the remembered list offsets and the help captions.
#include "HackFixture.h"
#include "engine/node/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using TabsTest = HackSceneTest;

// These must match the scheduled names letter for letter, odd spelling included: a name that
// differs would simply look like a timer that is not running. A timer missing from this list goes
// unnoticed by the tests.
const char* const kTimers[] = {"AutoUpgrade", "UIRefrash",    "HackHelpTick",
                               "RobHelpTick", "SafeHelpTick", "EtcHelpTick"};

// Returns the running timers in the order of kTimers, not in the order they were started, so
// expected lists must follow that order too.
std::vector<std::string> TimersOn(GameScene& scene) {
    std::vector<std::string> on;
    for (const char* t : kTimers) {
        if (scene.isScheduled(t)) on.push_back(t);
    }
    return on;
}

TEST_F(TabsTest, EachTabOpensItsPanelWithItsTimersAndLooksPressed) {
    Start();
    struct Case {
        int panel;
        std::vector<std::string> timers;
        std::string pressed;
        std::string caption;  // how the help caption begins
    } cases[] = {
        {0,
         {"AutoUpgrade", "UIRefrash", "HackHelpTick"},
         "ui/button_hacking_on.png",
         "Hacking income : "},
        {1,
         {"AutoUpgrade", "UIRefrash", "RobHelpTick"},
         "ui/button_bankrobber_on.png",
         "Bank job : "},
        {2, {"SafeHelpTick"}, "ui/button_safe_on.png", "ETC : "},
        {3, {"UIRefrash", "EtcHelpTick"}, "ui/button_option_on.png", "Selling helpful"},
    };
    // Each opens straight from the one before: switching has no closing step between.
    for (const Case& c : cases) {
        eng::MenuItemImage* tab = scene->TabButton(c.panel);
        // Counted before the tap, so the check at the end of the loop proves exactly one click
        // sound per switch.
        const int clicks = Count("sound/button1.wav");
        ASSERT_TRUE(h->tapNode(*tab)) << c.panel;
        EXPECT_EQ(scene->openPanel, c.panel);
        EXPECT_TRUE(scene->panelOpen);
        // Whole lists are compared, which also proves that the previous tab's timers stopped:
        // going from panel 1 to panel 2 must drop AutoUpgrade, UIRefrash and RobHelpTick.
        EXPECT_EQ(TimersOn(*scene), c.timers) << c.panel;
        // Only the open panel's tab is hidden; secondCloseButton stands in its place with the
        // pressed picture, so a second tap on the same spot closes the panel.
        for (int p = 0; p < 4; ++p) EXPECT_EQ(scene->TabButton(p)->isVisible(), p != c.panel);
        EXPECT_TRUE(scene->panelBackground->isVisible());
        EXPECT_TRUE(scene->closeButton->isVisible());
        EXPECT_TRUE(scene->panelScrollView->isVisible());
        const auto& second = *scene->secondCloseButton;
        EXPECT_TRUE(second.isVisible());
        EXPECT_EQ(second.position(), tab->position());
        EXPECT_EQ(second.normalImage(), c.pressed);
        EXPECT_EQ(second.selectedImage(), tab->normalImage());
        ASSERT_NE(scene->helpCaption, nullptr);
        // rfind from position 0 can match only at the very start, so a result of 0 means the
        // caption begins with the expected text.
        EXPECT_EQ(scene->helpCaption->string().rfind(c.caption, 0), 0u)
            << scene->helpCaption->string();
        EXPECT_EQ(Count("sound/button1.wav"), clicks + 1);
    }
    EXPECT_EQ(scene->panelListLayer->childrenCount(), 0u)
        << "the shop's rows are not built yet: the hacking rows are gone";
}

TEST_F(TabsTest, TheActiveTabClosesThePanel) {
    Start();
    OpenHacking();
    // Kept from before the close, because the parent check below is about this caption, whatever
    // scene->helpCaption holds by then.
    auto caption = scene->helpCaption;
    ASSERT_TRUE(h->tapNode(*scene->secondCloseButton));
    EXPECT_FALSE(scene->panelOpen);
    EXPECT_FALSE(scene->panelBackground->isVisible());
    EXPECT_FALSE(scene->closeButton->isVisible());
    EXPECT_FALSE(scene->secondCloseButton->isVisible());
    EXPECT_FALSE(scene->panelScrollView->isVisible());
    EXPECT_TRUE(scene->tabHack->isVisible());
    EXPECT_TRUE(TimersOn(*scene).empty());
    EXPECT_EQ(caption->parent(), nullptr) << "the caption goes at once";
    EXPECT_EQ(scene->openPanel, 0) << "kept after closing";

    // Closing again does nothing, not even a click.
    const int clicks = Count("sound/button1.wav");
    // Called directly because the buttons that lead here are hidden by now. The drag after it is a
    // downward swipe from 50 above the close button, which would close an open panel.
    scene->CloseUI(nullptr);
    h->drag({300, scene->closeButton->position().y + 50}, {300, 300}, 5);
    EXPECT_EQ(Count("sound/button1.wav"), clicks);

    // The close button closes too.
    OpenHacking();
    ASSERT_TRUE(h->tapNode(*scene->closeButton));
    EXPECT_FALSE(scene->panelOpen);
}

TEST_F(TabsTest, TabsDoNothingUnderAPopupOrDuringAMission) {
    Start();
    // One blocker at a time: first a popup without a mission, then a mission without a popup, so
    // each must be enough by itself.
    for (bool popup : {true, false}) {
        scene->modalPopupOpen = popup;
        scene->missionRunning = !popup;
        // The handlers are called without a tap, so the refusal has to come from them and not from
        // the buttons.
        scene->ViewUI_hack(nullptr);
        scene->ViewUI_option(nullptr);
        EXPECT_FALSE(scene->panelOpen);
        EXPECT_FALSE(scene->panelBackground->isVisible());
        EXPECT_TRUE(TimersOn(*scene).empty());
    }
}

TEST_F(TabsTest, AListKeepsItsPlaceBetweenOpenings) {
    Start(Pcs({1, 1, 1, 1, 1, 1, 1, 0}, 8));
    OpenHacking();
    auto& view = *scene->panelScrollView;
    EXPECT_EQ(view.contentOffset().y, view.minContainerOffset().y) << "opens at the top";
    // Away from the opening offset, so a list that jumped back to the top could not pass for one
    // that kept its place.
    const float scrolled = view.minContainerOffset().y + 300;
    view.setContentOffset({0, scrolled});
    // Two ways of leaving the list are tried: switching straight to another tab and back, then
    // closing the panel and opening it again.
    scene->ViewUI_option(nullptr);
    scene->ViewUI_hack(nullptr);
    EXPECT_EQ(view.contentOffset().y, scrolled);
    scene->CloseUI(nullptr);
    scene->ViewUI_hack(nullptr);
    EXPECT_EQ(view.contentOffset().y, scrolled);
}

TEST_F(TabsTest, HelpCaptionCrawlsLeftAndIsRenewedEveryTenSeconds) {
    Start();
    // The caption's 12 comes from these two values and the doubling each tap gets: 5 x 2 x 1.2 =
    // 12.
    scene->tapIncomeTotal = 5;
    scene->companyIncomeMultiplier = 1.2f;
    OpenHacking();
    auto caption = scene->helpCaption;
    EXPECT_EQ(caption->string(),
              "Hacking income : Every time you tap the screen, you take out 12  golds from the "
              "bank.");
    EXPECT_EQ(caption->fontPath(), "Arial");
    EXPECT_EQ(caption->color(), eng::Color3::Black);
    // Four widths in 10 seconds at 60 frames a second is w / 150 a frame. After 5 seconds the
    // caption has moved two widths, from w to -w, give or take two frames.
    const float w = scene->visibleWidth;
    // It starts at the right edge and has made its first frame's move (4 widths in 10 s).
    const float perFrame = 4 * w / 10 / 60;
    EXPECT_FLOAT_EQ(caption->position().y, scene->panelBase + 592);
    EXPECT_NEAR(caption->position().x, w - perFrame, 0.5f);
    h->seconds(5);
    EXPECT_NEAR(caption->position().x, w - 2 * w, 2 * perFrame);
    h->seconds(5);
    // The ten seconds are up, so the scene must hold a different caption and the old one must have
    // left its parent. The new one may already have moved a few frames, hence the margin of five.
    EXPECT_NE(scene->helpCaption, caption);
    EXPECT_EQ(caption->parent(), nullptr);
    EXPECT_GT(scene->helpCaption->position().x, w - 5 * perFrame) << "a fresh one at the edge";
}

class KoreanTabsTest : public HackSceneTest {
  protected:
    // Static because it supplies the base class's constructor argument, before this object's own
    // part exists.
    static eng::HarnessOptions Korean() {
        eng::HarnessOptions o;
        o.language = "ko";
        return o;
    }
    KoreanTabsTest() : HackSceneTest(Korean()) {}
};

TEST_F(KoreanTabsTest, PicturesAndCaptionsFollowTheLanguage) {
    Start();
    scene->ViewUI_bankrobber(nullptr);
    EXPECT_EQ(scene->secondCloseButton->normalImage(), "ui_kor/button_bankrobber_on.png");
    EXPECT_EQ(scene->helpCaption->string().rfind("은행털이 : ", 0), 0u);
    scene->ViewUI_hack(nullptr);
    // The 2 is the starting tap income of 1, doubled.
    EXPECT_EQ(scene->helpCaption->string(),
              "해킹수익 : 탭할때마다 은행을 해킹, 2  골드씩 빼내옵니다.");
    // The first row offers an upgrade and the second a purchase, so both localized button pictures
    // are checked.
    EXPECT_EQ(Button(0)->normalImage(), "ui_kor/hacking/button_upgrade.png");
    EXPECT_EQ(scene->hacking.rows[1].button.lock()->normalImage(), "ui_kor/hacking/button_buy.png");
    // front() would be invalid on an empty list, but googletest evaluates the streamed message
    // only when the check fails, and then the list has an entry.
    EXPECT_TRUE(h->missingAssets().empty()) << h->missingAssets().front();
}

}  // namespace
