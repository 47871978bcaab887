// Start-up and scene flow: logo, intro, game; the first start's stored keys; second
// starts; the language of the story pictures.
#include <cmath>

#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "game/app/LogoScene.h"
#include "game/app/StoryScene.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

using AppTest = GameTest;

TEST_F(AppTest, FirstStartRunsLogoIntroThenGame) {
    Open();
    Launch();
    ASSERT_NE(Running<LogoScene>(), nullptr);
    EXPECT_EQ(Showing("logo.png"), 1);
    h->seconds(2.4);
    EXPECT_NE(Running<LogoScene>(), nullptr) << "the logo shows for 2.5 s";
    h->seconds(0.2);
    IntroScene* intro = Running<IntroScene>();
    ASSERT_NE(intro, nullptr);
    // The stored time lies 144000 s, or 40 hours, after the whole second at which the intro began.
    EXPECT_NEAR(h->store().getDouble("webviewTime"), std::floor(h->now()) + 144000, 1.0);

    // The opening: touches do nothing for 2 s.
    h->seconds(1.0);
    // About 1.1 s into the intro, so this touch falls within the 2 s wait and must not count.
    h->tap(375, 700);
    h->seconds(0.5);
    EXPECT_FALSE(h->store().getBool("isIntro"));
    EXPECT_NE(Running<IntroScene>(), nullptr);
    EXPECT_EQ(Showing("ui/intro1.png"), 1);

    // This brings the intro to about 2.2 s, just past the wait.
    h->seconds(0.6);
    EXPECT_TRUE(intro->ready);
    EXPECT_EQ(Showing("ui/intro2.png"), 1);
    EXPECT_FLOAT_EQ(intro->text->position().y, 0) << "the text rose by 523 to the bottom edge";
    h->tap(375, 700);
    // The key is written before the fade, so quitting during the fade does not bring the intro
    // back.
    EXPECT_TRUE(h->store().getBool("isIntro")) << "stored at the touch";
    h->tap(375, 700);  // a second touch during the fade changes nothing
    h->seconds(0.9);
    EXPECT_NE(Running<IntroScene>(), nullptr) << "the 1 s fade is still running";
    h->seconds(0.2);
    ASSERT_NE(Running<GameScene>(), nullptr);
}

TEST_F(AppTest, FirstGameStartStoresTheFirstRunGroups) {
    // The gold totals are globals that outlive a game, so a first start has to reset them rather
    // than rely on their being zero.
    pGold = pTotalGold = pAllTotalGold = 77;  // left over from an earlier run in this process
    StartGame();
    eng::Store& s = h->store();
    // These flags mark the groups of keys that a first start fills in; the values that follow
    // belong to those groups.
    for (const char* marker : {"Gold_Check", "TGold_Check", "Gem_Check", "Hack_Check", "Rob_Check",
                               "Build_Check", "CheckSound", "BGM", "Music"}) {
        EXPECT_TRUE(s.getBool(marker)) << marker;
    }
    EXPECT_EQ(s.getInt("CheckCenter"), 1);
    EXPECT_EQ(s.getInt("GlobalGem"), 10);
    EXPECT_EQ(s.getInt("HackUnlockIndex"), 2);
    EXPECT_EQ(s.getInt("Hack1Level"), 1);
    EXPECT_EQ(s.getInt("RobUnlockIndex"), 1);
    EXPECT_EQ(s.getInt("BuildLevel"), 1);
    EXPECT_EQ(s.getInt("TouchCount"), 0);
    EXPECT_FLOAT_EQ(s.getFloat("UpgradeApply"), 1.0f);
    // The presence check shows that the keys were really written, which a zero count alone would
    // not.
    EXPECT_TRUE(s.has("EndingCount") && s.has("RetireCount") && s.has("AllTotalGold"));
    EXPECT_EQ(s.getInt("EndingCount") + s.getInt("RetireCount"), 0);

    EXPECT_EQ(pGold, 0);
    EXPECT_EQ(pTotalGold, 0);
    EXPECT_EQ(frame().gems, 10);
    EXPECT_EQ(income().tapIncomeTotal, 1);
    EXPECT_NE(h->findLabel("@10"), nullptr);
    // The trailing spaces are part of the formatted text for small numbers; an abbreviated amount
    // such as #1.23M has none.
    EXPECT_EQ(frame().goldLabel->string(), "#0  ");
    EXPECT_EQ(frame().info.goldPerTap->string(), "2  ");
    EXPECT_EQ(frame().info.goldPerSecond->string(), "0.00");
}

TEST_F(AppTest, SecondStartLoadsInsteadOfInitialising) {
    StartGame();
    // What a played game leaves behind.
    eng::Store& s = h->store();
    s.setFloat("Gold", 1234567);
    s.setFloat("TotalGold", 2000000);
    s.setFloat("AllTotalGold", 3000000);
    s.setInt("GlobalGem", 3);
    s.setInt("TouchCount", 42);
    s.setInt("Hack1Level", 4);
    s.setInt("HackUnlockIndex", 2);
    s.setFloat("UpgradeApply", 1.2f);
    s.setInt("BuildLevel", 9);
    // Writes the values out before the save is opened again, so the second start finds them.
    s.flush();

    Open();
    Launch();
    h->seconds(2.6);
    scene = Running<GameScene>();
    ASSERT_NE(scene, nullptr) << "logo straight to the game once the intro was seen";
    // The stored amounts must replace the zeros that the first start put into the globals.
    EXPECT_FLOAT_EQ(pGold, 1234567);
    EXPECT_FLOAT_EQ(pTotalGold, 2000000);
    EXPECT_FLOAT_EQ(pAllTotalGold, 3000000);
    EXPECT_EQ(frame().gems, 3);
    EXPECT_EQ(frame().touchCount, 42);
    EXPECT_FLOAT_EQ(income().companyIncomeMultiplier, 1.2f);
    EXPECT_EQ(city().building.level(), 9);
    // Large amounts are shortened to three figures: 1234567 becomes 1.23M and 3000000 becomes
    // 3.00M.
    EXPECT_EQ(frame().goldLabel->string(), "#1.23M");
    EXPECT_EQ(frame().info.touchCount->string(), "42");
    EXPECT_EQ(frame().info.allTotalGold->string(), "3.00M");
    EXPECT_EQ(city().floorLabel->string(), "9f");
    EXPECT_TRUE(city().floorLabel->isVisible());
    // A repeated first start would have put the gems back to 10.
    EXPECT_EQ(h->store().getInt("GlobalGem"), 3) << "no second first start";
}

TEST_F(AppTest, ClosingDuringTheIntroShowsItAgain) {
    Open();
    Launch();
    h->seconds(3);
    ASSERT_NE(Running<IntroScene>(), nullptr);
    double first = h->store().getDouble("webviewTime");
    // No touch was made before quitting, so isIntro was never stored and the next start shows the
    // intro again.
    h->quit();

    // The second start runs an hour later. The stored time must move by the same 3600 s, which
    // shows that each showing of the intro sets it anew.
    options.startClock += 3600;
    Open();
    Launch();
    h->seconds(2.6);
    EXPECT_NE(Running<IntroScene>(), nullptr);
    EXPECT_FALSE(h->store().getBool("isIntro"));
    EXPECT_NEAR(h->store().getDouble("webviewTime") - first, 3600, 2);
}

TEST_F(AppTest, LanguageChoosesTheLocalizedPictures) {
    struct Case {
        const char* code;
        const char* folder;
    };
    // German has no pictures of its own here and falls back to the same folder as English.
    for (const Case& c :
         {Case{"ko", "ui_kor/"}, Case{"ja", "ui_jpn/"}, Case{"en", "ui/"}, Case{"de", "ui/"}}) {
        SCOPED_TRACE(c.code);
        // The language is set before Open, so the intro's text picture already follows it.
        options.language = c.code;
        Open();
        Launch();
        h->seconds(2.6);
        EXPECT_EQ(Showing(std::string(c.folder) + "intro_text.png"), 1);
        // Together with the 2.6 s above this passes the intro's 2 s wait, so the tap counts and
        // the fade to the game begins.
        h->seconds(2.1);
        h->tap(375, 700);
        h->seconds(1.1);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(Showing(std::string(c.folder) + "info_text.png"), 1);
        EXPECT_EQ(h->spritesShowing(std::string(c.folder) + "nwork.png").size(), 1u);
        EXPECT_EQ(tabs().tabHack->normalImage(), std::string(c.folder) + "button_hacking.png");
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(AppTest, EndingSceneRisesThenReturnsToANewGame) {
    StartGame();
    // The ending is put on directly, without playing up to it; the 1.1 s that follow cover the 1 s
    // fade.
    h->director().replaceSceneWithFade(EndingScene::createScene(h->context(), app->session()), 1);
    h->seconds(1.1);
    EndingScene* ending = Running<EndingScene>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(Showing("ui/end.png"), 1);
    EXPECT_EQ(ending->picture->scale(), 1);
    // The ending becomes ready after a wait like the intro's, and only then is it tapped.
    h->seconds(2.1);
    EXPECT_TRUE(ending->ready);
    EXPECT_EQ(Showing("ui/end.png"), 1) << "the picture stays";
    // Read before the tap, so that the last check can show the way back to the game left it alone.
    double webview = h->store().getDouble("webviewTime");
    h->tap(375, 700);
    // As with the intro, the key is stored at the touch and not after the fade.
    EXPECT_TRUE(h->store().getBool("isEnding"));
    h->seconds(1.1);
    EXPECT_NE(Running<GameScene>(), nullptr);
    EXPECT_EQ(h->store().getDouble("webviewTime"), webview) << "only the intro sets it";
}
