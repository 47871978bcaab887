// The game scene's frame: layout by screen shape, sound set-up, the title, popups.
#include <cmath>

#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

using AppTest = GameTest;

TEST_F(AppTest, LayoutFollowsTheScreenShape) {
    struct Case {
        eng::Size frame;
        eng::ResolutionPolicy policy;
        // In design units. With a fixed width it is 750 times the frame's height over its width:
        // 1080 by 2340 gives 750 * 2340 / 1080 = 1625.
        float visibleHeight;
        // The panel rises by whatever height exceeds the design's 1334, from a base of 80: 1625 -
        // 1334 + 80 = 371.
        float panelBase;
    };
    // Any frame wider than 750:1334 fixes the height and shows the design's width upright
    // between side bars; taller ones fix the width.
    const Case cases[] = {
        {{750, 1334}, eng::ResolutionPolicy::FixedWidth, 1334, 80},   // the design's shape
        {{1500, 2668}, eng::ResolutionPolicy::FixedWidth, 1334, 80},  // the same, twice as big
        {{750, 2000}, eng::ResolutionPolicy::FixedWidth, 2000, 746},  // a tall phone
        {{1080, 2340}, eng::ResolutionPolicy::FixedWidth, 1625, 371},
        {{1440, 3200}, eng::ResolutionPolicy::FixedWidth, 1666.7f, 412.7f},
        {{900, 1200}, eng::ResolutionPolicy::FixedHeight, 1334, 80},   // squatter
        {{1920, 1080}, eng::ResolutionPolicy::FixedHeight, 1334, 80},  // landscape monitors
        {{1366, 768}, eng::ResolutionPolicy::FixedHeight, 1334, 80},
        {{2560, 1080}, eng::ResolutionPolicy::FixedHeight, 1334, 80},
        {{1024, 768}, eng::ResolutionPolicy::FixedHeight, 1334, 80},
        {{1280, 1024}, eng::ResolutionPolicy::FixedHeight, 1334, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        // The frame size has to be set before the game starts, because the layout is worked out
        // from it.
        options.frameSize = c.frame;
        StartGame();
        EXPECT_EQ(h->director().resolutionPolicy(), c.policy);
        EXPECT_NEAR(frame().visibleWidth, 750, 0.01);
        EXPECT_NEAR(frame().visibleHeight, c.visibleHeight, 0.5);
        EXPECT_NEAR(frame().panelBase, c.panelBase, 0.5);
        EXPECT_NEAR(tabs().panelBackground->position().y, frame().panelBase, 0.01);
        EXPECT_NEAR(tabs().closeButton->position().y, frame().panelBase + 584, 0.01);
        // The city view and both counters keep a fixed distance from the top edge, while the panel
        // and its close button follow panelBase. At 1334 high the city view sits at 390, at 2000
        // high at 1056.
        EXPECT_NEAR(frame().cityScrollView->position().y, frame().visibleHeight - 944, 0.01);
        EXPECT_NEAR(frame().goldLabel->position().y, frame().visibleHeight - 68, 0.01);
        EXPECT_NEAR(frame().gemLabel->position().y, frame().visibleHeight - 108, 0.01);
        // The city view lies on screen and the counters above the info panel.
        EXPECT_GE(frame().cityScrollView->position().y, 0);
        const float infoTop = frame().info.picture->boundingBox().maxY();
        EXPECT_GE(frame().gemLabel->boundingBox().minY(), infoTop);
        EXPECT_GE(frame().goldLabel->boundingBox().minY(), infoTop);
        // The whole visible area lands inside the window.
        const eng::Vec2 bottomLeft = h->director().pixelToDesign({0, c.frame.height});
        const eng::Vec2 topRight = h->director().pixelToDesign({c.frame.width, 0});
        EXPECT_LE(bottomLeft.x, 0.01f);
        EXPECT_LE(bottomLeft.y, 0.01f);
        EXPECT_GE(topRight.x, frame().visibleWidth - 0.01f);
        EXPECT_GE(topRight.y, frame().visibleHeight - 0.01f);
        EXPECT_FALSE(tabs().panelBackground->isVisible());
        EXPECT_FALSE(frame().panelScrollView->isVisible());
        Stop();
        // Without removing the save, the next round would be a second start on the state this one
        // left.
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(AppTest, MusicFollowsTheMinuteAndTheSwitch) {
    struct Case {
        int minute;
        bool music;
        const char* track;
    };
    // Minutes 39 and 40 stand on either side of the change from day to night, 0 and 59 at the ends
    // of the hour. The two cases with music off show that the track is still chosen but does not
    // play.
    for (const Case& c : {Case{39, true, "sound/bgm1.mp3"}, Case{40, true, "sound/bgm2.mp3"},
                          Case{0, false, "sound/bgm1.mp3"}, Case{59, false, "sound/bgm2.mp3"}}) {
        SCOPED_TRACE(c.minute);
        Open();
        // Keys go into the store between Open and Launch so that start-up reads them. A seen intro
        // makes the logo lead straight to the game.
        h->store().setBool("isIntro", true);
        h->store().setBool("CheckSound", true);
        h->store().setBool("BGM", true);
        h->store().setBool("Music", c.music);
        // The game starts 2.5 s after launch, still in the same minute.
        ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 13, c.minute, 0));
        Launch();
        h->seconds(2.6);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(h->music(), c.track);
        EXPECT_EQ(h->audio().isMusicPlaying(), c.music);
        EXPECT_EQ(income().night, c.minute >= 40);
        EXPECT_EQ(h->store().getBool("isNight"), c.minute >= 40);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(AppTest, AbsurdStoredMultiplierOrFloorBecomesOne) {
    // Zero, a negative number and NaN each need catching; NaN compares false with everything, so a
    // plain test for values of zero or below would let it through.
    for (float stored : {0.0f, -3.0f, std::nanf("")}) {
        SCOPED_TRACE(stored);
        Open();
        h->store().setBool("isIntro", true);
        h->store().setFloat("UpgradeApply", stored);
        h->store().setBool("Build_Check", true);
        // Converting NaN to int is undefined in C++, so the NaN round stores a level of 0 instead.
        h->store().setInt("BuildLevel", std::isnan(stored) ? 0 : static_cast<int>(stored));
        Launch();
        h->seconds(2.6);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(income().companyIncomeMultiplier, 1.0f);
        // The corrected multiplier is also written back, so the store no longer holds the bad
        // value.
        EXPECT_EQ(h->store().getFloat("UpgradeApply"), 1.0f);
        EXPECT_EQ(city().building.level(), 1);
        EXPECT_EQ(Showing("bg/company1_1.png"), 1);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(AppTest, AStoredMultiplierNoUpgradeReachesBecomesTheLevelsOwn) {
    Open();
    h->store().setBool("isIntro", true);
    h->store().setInt("UpgradeLv", 3);
    // This value is finite and positive, so a check for absurd numbers like those in the test
    // above would pass it. It is wrong only when set against the stored upgrade level, which gives
    // 1.6.
    h->store().setFloat("UpgradeApply", 1e38f);
    Launch();
    h->seconds(2.6);
    scene = Running<GameScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FLOAT_EQ(income().companyIncomeMultiplier, 1.6f);
    EXPECT_FLOAT_EQ(h->store().getFloat("UpgradeApply"), 1.6f);
    // With the stored multiplier kept, 1e3 * 1e38 would be 1e41, past the float limit of about
    // 3.4e38, and a tap would earn infinity.
    income().tapIncomeTotal = 1e3f;
    EXPECT_TRUE(std::isfinite(income().TapAmount(false))) << "a tap's gold stays finite";
}

TEST_F(AppTest, TitleDropsBouncesAndGoesOnTheFirstTouch) {
    StartGame();
    ASSERT_TRUE(frame().titleShowing);
    ASSERT_NE(scene->title.titlePicture, nullptr);
    EXPECT_GT(scene->title.titlePicture->position().y, 0) << "still falling";
    // The picture is above its resting place at 0.45 s and at rest by 0.55 s, so the two checks
    // bracket the end of the bounce.
    h->seconds(0.45);
    EXPECT_GT(scene->title.titlePicture->position().y, 0) << "bouncing";
    h->seconds(0.1);
    EXPECT_NEAR(scene->title.titlePicture->position().y, 0, 0.01) << "resting";
    ASSERT_NE(h->findLabel("Tap to Start"), nullptr);

    const float before = pGold;
    h->tap(375, 900);  // the street
    // The flag drops at the touch itself, but the layer lives on for a moment and is gone by the
    // check 0.6 s later. Code that runs in between must not take a present layer for a showing
    // title.
    EXPECT_FALSE(frame().titleShowing);
    EXPECT_EQ(pGold, before) << "the dismissing tap earns nothing";
    EXPECT_EQ(h->audio().timesPlayed("sound/button1.wav"), 1);
    h->seconds(0.6);
    EXPECT_EQ(frame().titleLayer, nullptr);
    EXPECT_EQ(h->findLabel("Tap to Start"), nullptr);
    EXPECT_EQ(Showing("ui/title.png"), 0);

    h->tap(375, 900);
    EXPECT_EQ(pGold, before + 2) << "the next one does";
}

TEST_F(AppTest, ButtonsWorkUnderTheTitle) {
    StartGame();
    ASSERT_TRUE(frame().titleShowing);
    // The tab's button gets the touch before the title does, so the panel opens and the title
    // stays.
    ASSERT_TRUE(h->tapNode(*tabs().tabHack));
    EXPECT_TRUE(frame().titleShowing) << "the button took the touch";
    EXPECT_TRUE(tabs().panelBackground->isVisible());
}

// A popup takes every touch that begins on it: a button of the popup under it (the
// retirement's yes under a blacklist firing from the building tick) never answers, and
// nothing behind earns. Its own buttons still work.
TEST_F(AppTest, NoButtonUnderAPopupAnswersATapOnIt) {
    Start([](eng::Store& s) { TutorialsDone(s); });
    scene->retire.LoadRetire();
    const auto yes = h->spritesShowing("ui/event/button_yes.png");
    ASSERT_EQ(yes.size(), 1u);
    // The centre of the button is kept as a point, taken before the second popup covers it. Later
    // taps aim at the place on screen, so whatever lies on top there receives them.
    const eng::Vec2 yesAt = yes[0]->convertToWorldSpace(
        {yes[0]->contentSize().width / 2, yes[0]->contentSize().height / 2});
    scene->police.LoadBlackList();
    pGold = 0;
    h->tap(yesAt);
    EXPECT_EQ(h->store().getInt("RetireCount"), 0) << "the hidden yes retired the run";
    EXPECT_EQ(frame().retireCount, 0);
    // Both popups are still listed, so the tap neither answered the lower one nor closed the upper
    // one.
    EXPECT_EQ(frame().popups.Listed().size(), 2u);
    EXPECT_EQ(pGold, 0);
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("etc/button_ok.png")).at(0)));
    EXPECT_EQ(frame().popups.Listed().size(), 1u) << "the blacklist's own OK closes it";
    // The same point now reaches the retirement's yes. This shows that the first tap was blocked
    // by the popup above and had not simply missed the button.
    h->tap(yesAt);
    EXPECT_EQ(frame().retireCount, 1) << "the yes on top answers";
}

TEST_F(AppTest, ClosePopupRemovesTheNewestOnly) {
    StartGame();
    auto first = eng::Sprite::create(h->context(), "ui/event/minipopup_table.png");
    auto second = eng::Sprite::create(h->context(), "ui/event/minipopup_table.png");
    frame().OpenPopup(first);
    frame().OpenPopup(second);
    EXPECT_TRUE(frame().ModalOpen());
    frame().ClosePopup(nullptr);
    EXPECT_TRUE(frame().ModalOpen()) << "the first is still up";
    // The test's own handle keeps the removed sprite alive, so its parent can still be read.
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(first->parent(), frame().popupLayer.get());
    ASSERT_EQ(frame().popups.Listed().size(), 1u);
    frame().ClosePopup(nullptr);
    EXPECT_FALSE(frame().ModalOpen());
    frame().ClosePopup(nullptr);  // nothing left: nothing removed, no harm
    EXPECT_TRUE(frame().popups.Listed().empty());
    // Each of the three calls plays the sound, including the last one, which found nothing to
    // close.
    EXPECT_EQ(h->audio().timesPlayed("sound/button1.wav"), 3);

    frame().openPanel = static_cast<PanelId>(7);  // no such panel: the refresh does nothing
    // Passing here means returning without a crash; nothing is checked afterwards.
    tabs().UIRefrash(0);
}
