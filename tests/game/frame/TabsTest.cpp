// The four tabs, closing the panel, the remembered list offsets and the help captions.
#include "engine/node/Label.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/hacking/HackFixture.h"

namespace {

using TabsTest = HackSceneTest;

// TimersOn reports in this order, so the expected lists in the tests must keep it too.
const char* const kTimers[] = {"AutoUpgrade", "UIRefrash",    "HackHelpTick",
                               "RobHelpTick", "SafeHelpTick", "EtcHelpTick"};

// Collects those of the timers above that the scene has scheduled; an empty result means that none
// of them runs.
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
        PanelId panel;
        std::vector<std::string> timers;
        std::string pressed;
        std::string caption;  // how the help caption begins
    } cases[] = {
        {PanelId::Hacking,
         {"AutoUpgrade", "UIRefrash", "HackHelpTick"},
         "ui/button_hacking_on.png",
         "Hacking income : "},
        {PanelId::BankJob,
         {"AutoUpgrade", "UIRefrash", "RobHelpTick"},
         "ui/button_bankrobber_on.png",
         "Bank job : "},
        {PanelId::Etc,
         {"AutoUpgrade", "UIRefrash", "SafeHelpTick"},
         "ui/button_safe_on.png",
         "ETC : "},
        {PanelId::Shop, {"UIRefrash", "EtcHelpTick"}, "ui/button_option_on.png", "Shop : "},
    };
    // Each opens straight from the one before: switching has no closing step between.
    for (const Case& c : cases) {
        // The tab's own button is fetched before the tap, because the tap hides it and its
        // position and pictures are still needed for comparison below.
        eng::MenuItemImage* tab = tabs().TabButton(c.panel);
        const int clicks = Count("sound/button1.wav");
        ASSERT_TRUE(h->tapNode(*tab)) << static_cast<int>(c.panel);
        EXPECT_EQ(frame().openPanel, c.panel);
        EXPECT_TRUE(frame().panelOpen);
        // The whole list is compared, so a timer left over from the previous panel fails as well
        // as a missing one. Going from ETC to the shop, for example, must stop AutoUpgrade and
        // SafeHelpTick, keep UIRefrash and start EtcHelpTick.
        EXPECT_EQ(TimersOn(*scene), c.timers) << static_cast<int>(c.panel);
        for (PanelId p : {PanelId::Hacking, PanelId::BankJob, PanelId::Etc, PanelId::Shop}) {
            EXPECT_EQ(tabs().TabButton(p)->isVisible(), p != c.panel);
        }
        EXPECT_TRUE(tabs().panelBackground->isVisible());
        EXPECT_TRUE(tabs().closeButton->isVisible());
        EXPECT_TRUE(frame().panelScrollView->isVisible());
        const auto& second = *tabs().secondCloseButton;
        EXPECT_TRUE(second.isVisible());
        // The second close button takes the place of the hidden tab and wears its pressed picture.
        // While it is held down it shows the tab's normal picture, so the two looks are swapped.
        EXPECT_EQ(second.position(), tab->position());
        EXPECT_EQ(second.normalImage(), c.pressed);
        EXPECT_EQ(second.selectedImage(), tab->normalImage());
        ASSERT_NE(tabs().helpCaption, nullptr);
        // A reverse search from position 0 can match only at the very start, so this asks whether
        // the caption begins with the text.
        EXPECT_EQ(tabs().helpCaption->string().rfind(c.caption, 0), 0u)
            << tabs().helpCaption->string();
        EXPECT_EQ(Count("sound/button1.wav"), clicks + 1);
    }
    // The shop shows its three packs; the rows of the panels before it are gone.
    for (const char* pack : {"ui/etc/gold.png", "ui/etc/gold_2.png", "ui/etc/gold_3.png"})
        EXPECT_EQ(Showing(pack), 1) << pack;
    // The row holds its button weakly, so an empty lock shows that the hacking row's button was
    // really destroyed and not just hidden.
    EXPECT_EQ(hacking().rows[0].button.lock(), nullptr);
}

TEST_F(TabsTest, TheActiveTabClosesThePanel) {
    Start();
    OpenHacking();
    // Taken before the panel closes, so that the old caption can still be asked for its parent
    // afterwards.
    auto caption = tabs().helpCaption;
    ASSERT_TRUE(h->tapNode(*tabs().secondCloseButton));
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_FALSE(tabs().panelBackground->isVisible());
    EXPECT_FALSE(tabs().closeButton->isVisible());
    EXPECT_FALSE(tabs().secondCloseButton->isVisible());
    EXPECT_FALSE(frame().panelScrollView->isVisible());
    EXPECT_TRUE(tabs().tabHack->isVisible());
    EXPECT_TRUE(TimersOn(*scene).empty());
    EXPECT_EQ(caption->parent(), nullptr) << "the caption goes at once";
    EXPECT_EQ(frame().openPanel, PanelId::Hacking) << "kept after closing";

    // Closing again does nothing, not even a click.
    const int clicks = Count("sound/button1.wav");
    tabs().CloseUI(nullptr);
    // The drag begins over the place of the close button, which is hidden by now: a hidden button
    // must not react or sound.
    h->drag({300, tabs().closeButton->position().y + 50}, {300, 300}, 5);
    EXPECT_EQ(Count("sound/button1.wav"), clicks);

    // The close button closes too.
    OpenHacking();
    ASSERT_TRUE(h->tapNode(*tabs().closeButton));
    EXPECT_FALSE(frame().panelOpen);
}

TEST_F(TabsTest, TabsDoNothingUnderAPopupOrDuringAMission) {
    Start();
    // The two passes test each block alone: first a popup with no mission running, then a mission
    // with every popup closed.
    for (bool popup : {true, false}) {
        if (popup) {
            frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"));
        } else {
            frame().CloseAllPopups();
        }
        frame().missionRunning = !popup;
        // The handlers are called directly, so it is their own check that has to refuse, not a
        // popup that happens to swallow the touch.
        tabs().ViewUI_hack(nullptr);
        tabs().ViewUI_option(nullptr);
        EXPECT_FALSE(frame().panelOpen);
        EXPECT_FALSE(tabs().panelBackground->isVisible());
        EXPECT_TRUE(TimersOn(*scene).empty());
    }
}

TEST_F(TabsTest, AListKeepsItsPlaceBetweenOpenings) {
    // Eight rows make the list long enough to scroll and to have its place remembered.
    Start(Pcs({1, 1, 1, 1, 1, 1, 1, 0}, 8));
    OpenHacking();
    auto& view = *frame().panelScrollView;
    EXPECT_EQ(view.contentOffset().y, view.minContainerOffset().y) << "opens at the top";
    // The minimum offset is the top of the list, so adding 300 moves 300 down from there.
    const float scrolled = view.minContainerOffset().y + 300;
    view.setContentOffset({0, scrolled});
    // The place has to survive both ways of leaving: switching straight to another tab and back,
    // then closing the panel and opening it again.
    tabs().ViewUI_option(nullptr);
    tabs().ViewUI_hack(nullptr);
    EXPECT_EQ(view.contentOffset().y, scrolled);
    tabs().CloseUI(nullptr);
    tabs().ViewUI_hack(nullptr);
    EXPECT_EQ(view.contentOffset().y, scrolled);
}

// A list of fewer than four rows opens at its newest row; a longer one where it was left.
TEST_F(TabsTest, OnlyAListOfFourRowsOrMoreOpensWhereItWasLeft) {
    struct Case {
        const char* family;
        PanelId panel;
        int rows;
        bool remembered;
    } cases[] = {
        {"Hack", PanelId::Hacking, 3, false},
        {"Hack", PanelId::Hacking, 4, true},
        {"Rob", PanelId::BankJob, 3, false},
        {"Rob", PanelId::BankJob, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.rows));
        // Every row but the last is at level 1; four rows, for example, come from the levels {1,
        // 1, 1} and a count of 4.
        Start(Levels(c.family, std::vector<int>(c.rows - 1, 1), c.rows));
        const float left = -10;  // inside the range of a four-row list
        // The offset is planted before the panel opens, in the slot numbered by the panel's id. A
        // short list must ignore it, a longer one must open exactly there.
        tabs().panelOffsets[static_cast<size_t>(c.panel)] = left;
        tabs().OpenTab(c.panel);
        const float shown = frame().panelScrollView->contentOffset().y;
        EXPECT_EQ(shown == left, c.remembered) << shown;
        Stop();
        // The save outlives Stop, so it is removed to let the next case start from its own levels
        // and row count.
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(TabsTest, ThePanelViewRemembersTheOpenPanelsOffset) {
    Start(Pcs({1, 1, 1, 1, 1, 1, 1, 0}, 8));
    tabs().ViewUI_hack(nullptr);
    auto& view = *frame().panelScrollView;
    // No tab is switched or closed between this move and the checks, so the offset must be
    // recorded as the view moves, not when the panel goes away.
    view.setContentOffset({0, view.minContainerOffset().y + 40});
    EXPECT_EQ(tabs().panelOffsets[0], view.contentOffset().y);
    EXPECT_NE(tabs().panelOffsets[1], view.contentOffset().y) << "only the open panel's";
}

TEST_F(TabsTest, HelpCaptionCrawlsLeftAndIsRenewedEveryTenSeconds) {
    Start();
    // Both values are set before the panel opens, because the caption's text is composed at that
    // moment; with 5 and 1.2 it reads 12.
    income().tapIncomeTotal = 5;
    income().companyIncomeMultiplier = 1.2f;
    OpenHacking();
    auto caption = tabs().helpCaption;
    EXPECT_EQ(caption->string(),
              "Hacking income : Every tap on the screen takes 12  gold from the bank.");
    EXPECT_EQ(caption->fontPath(), "Arial");
    EXPECT_EQ(caption->color(), eng::Color3::Black);
    const float w = frame().visibleWidth;
    // It starts at the right edge and has made its first frame's move (4 widths in 10 s).
    const float perFrame = 4 * w / 10 / 60;
    EXPECT_FLOAT_EQ(caption->position().y, frame().panelBase + 592);
    EXPECT_NEAR(caption->position().x, w - perFrame, 0.5f);
    h->seconds(5);
    // Half of the ten seconds covers two widths, so the caption has gone from w to -w. Two frames
    // of travel are allowed for rounding and for the frame on which it started.
    EXPECT_NEAR(caption->position().x, w - 2 * w, 2 * perFrame);
    h->seconds(5);
    // The caption is replaced by a new label, not moved back: the old one loses its parent. Left
    // to crawl on, it would now be near -3w, while the new one is less than five frames from the
    // right edge.
    EXPECT_NE(tabs().helpCaption, caption);
    EXPECT_EQ(caption->parent(), nullptr);
    EXPECT_GT(tabs().helpCaption->position().x, w - 5 * perFrame) << "a fresh one at the edge";
}

class KoreanTabsTest : public HackSceneTest {
  protected:
    // Static because its result is the argument for the base class's constructor, which runs
    // before this object's own part exists.
    static eng::HarnessOptions Korean() {
        eng::HarnessOptions o;
        o.language = "ko";
        return o;
    }
    KoreanTabsTest() : HackSceneTest(Korean()) {}
};

TEST_F(KoreanTabsTest, PicturesAndCaptionsFollowTheLanguage) {
    Start();
    tabs().ViewUI_bankrobber(nullptr);
    EXPECT_EQ(tabs().secondCloseButton->normalImage(), "ui_kor/button_bankrobber_on.png");
    // Only the beginning is compared here; the hacking caption below is checked in full, with its
    // number.
    EXPECT_EQ(tabs().helpCaption->string().rfind("은행털이 : ", 0), 0u);
    tabs().ViewUI_hack(nullptr);
    EXPECT_EQ(tabs().helpCaption->string(),
              "해킹 수익 : 탭할 때마다 은행을 해킹해 2  골드씩 빼냅니다.");
    EXPECT_EQ(Button(0)->normalImage(), "ui_kor/hacking/button_upgrade.png");
    EXPECT_EQ(hacking().rows[1].button.lock()->normalImage(), "ui_kor/hacking/button_buy.png");
    // The message is evaluated only if the expectation fails, which is when the list has an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(h->missingAssets().empty()) << h->missingAssets().front();
}

}  // namespace
