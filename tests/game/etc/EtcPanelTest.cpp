// The ETC panel: its rows, the buttons that follow the viewport and the game every frame,
// the sound switches, and the ranking, achievement, credit and more-games buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/device/HostCalls.h"
#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/safe/SafeFeature.h"
#include "tests/game/GameFixture.h"

namespace {

class EtcPanelTest : public GameTest {
  protected:
    void OpenEtc() {
        tabs().ViewUI_safe(nullptr);
        h->frames(1);
    }
    // Scrolls the list so that row `row` shows at the bottom of the view.
    void ScrollTo(int row) {
        eng::ScrollView& view = *frame().panelScrollView;
        view.setContentOffset({0, -EtcFeature::RowOrigin(row).y + 20}, false);
        h->frames(1);
    }
    static eng::MenuItemImage& Button(const eng::WeakRef<eng::MenuItemImage>& weak) {
        auto button = weak.lock();
        EXPECT_NE(button, nullptr);
        return *button;
    }
    std::vector<std::string> HostMethods() const {
        std::vector<std::string> methods;
        for (const auto& call : h->context().host().calls()) {
            std::string m = call.method;
            for (const auto& arg : call.args) m += " " + eng::describe(arg);
            methods.push_back(m);
        }
        return methods;
    }
};

TEST_F(EtcPanelTest, NineRowsAtTheTopWithTheirLabelsAndNothingMissing) {
    Start();
    OpenEtc();
    EXPECT_EQ(Showing("ui/ui_smalltable.png"), EtcFeature::kRows);
    EXPECT_EQ(frame().panelScrollView->contentSize().height, EtcFeature::kListHeight);
    // At the top (the first offset lies one past it, which the view does not allow).
    EXPECT_EQ(frame().panelScrollView->contentOffset().y,
              frame().panelScrollView->minContainerOffset().y);
    // Safe box level 1, and the company upgrade at level 0: 1.0 now, free, 1.2 next.
    for (const char* text : {"1  ", "1.00K", "#10.00K", "20.00K", "1.0", "@0", "X 1.2", "@5"}) {
        EXPECT_NE(h->findLabel(text), nullptr) << text;
    }
    EXPECT_TRUE(MissingPictures().empty());
    // The lower rows lie out of view: their buttons are off.
    EXPECT_FALSE(Button(etc().buttons.blacklist).isEnabled());
    EXPECT_FALSE(Button(etc().buttons.credit).isEnabled());
    ScrollTo(6);
    EXPECT_TRUE(Button(etc().buttons.credit).isEnabled());
    EXPECT_FALSE(Button(safe().rowButton).isEnabled());  // now out of view at the top

    // Reopened, the list is where it was left.
    const float offset = frame().panelScrollView->contentOffset().y;
    tabs().CloseUI(nullptr);
    OpenEtc();
    EXPECT_EQ(frame().panelScrollView->contentOffset().y, offset);
}

// Left at the very end (the empty band under the last row in view), the list opens again
// with its last row just above the tabs' marks.
TEST_F(EtcPanelTest, ReopenedAtItsEndTheLastRowStandsAboveTheMarks) {
    Start();
    OpenEtc();
    eng::ScrollView& view = *frame().panelScrollView;
    view.setContentOffset({0, 0}, false);
    h->frames(1);
    tabs().ViewUI_safe(nullptr);  // closes
    h->frames(1);
    OpenEtc();
    ASSERT_TRUE(frame().panelOpen);
    const float lastRow =
        view.container()->convertToWorldSpace(EtcFeature::RowOrigin(EtcFeature::kRows - 1)).y;
    EXPECT_GE(lastRow, 6 + 88 * 1.5f) << "under a mark";
    EXPECT_LE(lastRow, 76 + kListFoot + 10) << "an empty band under it";
}

// With the gold and gems for them, the safe box's, the company's and the riot's buttons
// are enabled in view and disabled once scrolled out of it.
TEST_F(EtcPanelTest, PayableButtonsOutOfViewAreDisabled) {
    Start([](eng::Store& s) {
        s.setBool("Gold_Check", true);
        s.setFloat("Gold", 1e9f);
        s.setBool("Gem_Check", true);
        s.setInt("GlobalGem", 1000);
        s.setBool("isUpgrade", true);
    });
    OpenEtc();
    ScrollTo(2);
    const std::vector<eng::WeakRef<eng::MenuItemImage>> payable{
        safe().rowButton, city().upgradeRow.button, scene->riot.row().button};
    for (const auto& b : payable) EXPECT_TRUE(Button(b).isEnabled());
    ScrollTo(8);
    for (const auto& b : payable) EXPECT_FALSE(Button(b).isEnabled());
    ScrollTo(2);
    for (const auto& b : payable) EXPECT_TRUE(Button(b).isEnabled()) << "back in view";
}

TEST_F(EtcPanelTest, TheSwitchesStoreAndClickOnlyWhenEffectsAreOn) {
    Start();
    OpenEtc();
    ScrollTo(4);
    struct Step {
        const char* what;
        eng::WeakRef<eng::MenuItemImage> EtcFeature::Buttons::*button;
        const char* key;
        bool value;
        int clicks;  // heard
        const char* icon;
    } steps[] = {
        {"music off, effects on", &EtcFeature::Buttons::musicOn, "Music", false, 1,
         "ui/etc/music_off.png"},
        {"effects off", &EtcFeature::Buttons::soundOn, "BGM", false, 0, "ui/etc/sound_off.png"},
        {"music on, effects off", &EtcFeature::Buttons::musicOff, "Music", true, 0,
         "ui/etc/music.png"},
        {"effects on", &EtcFeature::Buttons::soundOff, "BGM", true, 1, "ui/etc/sound.png"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = Count("sound/button1.wav");
        eng::MenuItemImage& button = Button(etc().buttons.*s.button);
        ASSERT_TRUE(button.isVisible() && button.isEnabled());
        ASSERT_TRUE(h->tapNode(button));
        EXPECT_EQ(h->store().getBool(s.key), s.value);
        EXPECT_EQ(Count("sound/button1.wav") - before, s.clicks);
        EXPECT_EQ(Showing(s.icon), 1);
        EXPECT_FALSE(button.isVisible());  // its twin stands in its place
    }
    EXPECT_TRUE(frame().soundOn && frame().musicOn);
    EXPECT_TRUE(h->audio().isMusicPlaying());
    EXPECT_EQ(h->music(), "sound/bgm1.mp3");

    // The switches' state survives a restart.
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.musicOn)));
    h->quit();
    Start();
    EXPECT_FALSE(frame().musicOn);
    safe().ApplySafe(nullptr);  // the time away comes first
    OpenEtc();
    EXPECT_EQ(Showing("ui/etc/music_off.png"), 1);
}

TEST_F(EtcPanelTest, MusicSwitchedOnAfterNightFellPlaysTheNightTrack) {
    Start([](eng::Store& s) {
        s.setBool("CheckSound", true);
        s.setBool("BGM", true);
        s.setBool("Music", false);
    });
    EXPECT_FALSE(h->audio().isMusicPlaying());
    ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 12, 40, 5));
    h->seconds(61);  // the day-and-night check: night, but no music is started
    ASSERT_TRUE(income().night);
    EXPECT_EQ(h->music(), "sound/bgm1.mp3");
    OpenEtc();
    etc().SetMusic(nullptr, 1);
    EXPECT_EQ(h->music(), "sound/bgm2.mp3");
    EXPECT_TRUE(h->audio().isMusicPlaying());
}

TEST_F(EtcPanelTest, RetirementOpensAtFloor30WithoutReopening) {
    Start([](eng::Store& s) {
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 29);
    });
    OpenEtc();
    ScrollTo(3);
    eng::MenuItemImage& retire = Button(scene->retire.rowButton);
    EXPECT_FALSE(retire.isEnabled());
    EXPECT_EQ(retire.disabledImage(), "ui/etc/button_ok_locked.png");
    city().building = CompanyBuilding(30);
    h->frames(1);
    EXPECT_TRUE(retire.isEnabled());
    ASSERT_TRUE(h->tapNode(retire));
    EXPECT_NE(scene->retire.popup.lock(), nullptr) << "the question is up";
}

TEST_F(EtcPanelTest, TheTutorialAndBlacklistRowsReachTheirFeatures) {
    Start();
    OpenEtc();
    ScrollTo(8);
    eng::MenuItemImage& tutorial = Button(etc().buttons.tutorial);
    EXPECT_TRUE(tutorial.isEnabled() && tutorial.isVisible()) << "the replay is there";
    // The blacklist is there: its row opens the list.
    ASSERT_TRUE(Button(etc().buttons.blacklist).isEnabled());
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.blacklist)));
    EXPECT_NE(police().blackListPopup.lock(), nullptr);
    EXPECT_TRUE(frame().ModalOpen());
}

TEST_F(EtcPanelTest, TheRiotRowWithFiveGemsOrFour) {
    for (int gems : {5, 4}) {
        SCOPED_TRACE(gems);
        Start([gems](eng::Store& s) {
            s.setBool("Gem_Check", true);
            s.setInt("GlobalGem", gems);
        });
        OpenEtc();
        const bool button = scene->riot.row().button.lock() != nullptr;
        EXPECT_EQ(button, gems >= 5);
        EXPECT_EQ(Showing("ui/etc/button_use_nem.png"), gems >= 5 ? 0 : 1);
        if (button) {
            EXPECT_TRUE(Button(scene->riot.row().button).isEnabled());
        }
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(EtcPanelTest, RankingAchievementsMoreGamesAndCredits) {
    Start([](eng::Store& s) {
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 7);
        s.setInt("UpgradeLv", 2);
        s.setInt("CheckCenter", 1);
        s.setInt("EndingCount", 1);
    });
    OpenEtc();
    ScrollTo(6);
    h->context().host().clearCalls();
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.ranking)));
    const std::vector<std::string> ranking{
        "isGPGSupported", "openLeaderboard 1", "submitScoreToLeaderboard 7",
        "isGPGSupported", "openLeaderboard 2", "submitScoreToLeaderboard 2",
        "isGPGSupported", "openLeaderboard 3", "submitScoreToLeaderboard 1",
        "isGPGSupported", "openLeaderboard 1", "openLeaderboardUI"};
    EXPECT_EQ(HostMethods(), ranking);
    h->back();  // the games service's screen covers the panel; the key closes it alone
    h->context().host().clearCalls();
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.achievements)));
    h->back();
    EXPECT_EQ(HostMethods(),
              (std::vector<std::string>{"isGPGSupported", "showAchievements", "closeHostScreen"}));
    // The desktop has no other games to show: no button for them, no icon.
    EXPECT_EQ(etc().buttons.moreGames.lock(), nullptr);
    EXPECT_EQ(Showing("ui/etc/moregame.png"), 0);
    // A host that has them gets the button, and the button asks for them.
    h->context().host().registerMethod(
        GameSharing::kHostClass, "openMoreGames", "()V",
        [](const std::vector<eng::HostValue>&) { return eng::HostValue(); });
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    OpenEtc();
    ScrollTo(6);
    EXPECT_EQ(Showing("ui/etc/moregame.png"), 1);
    h->context().host().clearCalls();
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.moreGames)));
    EXPECT_EQ(HostMethods(), std::vector<std::string>{"openMoreGames"});

    // The credits close the panel and go with the next tap anywhere.
    ASSERT_TRUE(h->tapNode(Button(etc().buttons.credit)));
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_EQ(Showing("ui/etc/credit_text.png"), 1);
    const float gold = pGold;
    h->tap(375, 1000);
    EXPECT_EQ(Showing("ui/etc/credit_text.png"), 0);
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(pGold, gold);  // the tap that closed them earned nothing
}

}  // namespace
