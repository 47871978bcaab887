// Going to the background and back, and quitting.
#include <cmath>

#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

using AppTest = GameTest;

// Leaving writes each counter under its plain key and again under a Stop key. The return reads the
// Stop keys, so both copies have to be written together.
TEST_F(AppTest, BackgroundStoresAndForegroundRestoresTheCounters) {
    StartGame();
    h->setClock(1767614400.75);
    pGold = 500;
    pTotalGold = 600;
    pAllTotalGold = 700;
    h->background();
    eng::Store& s = h->store();
    EXPECT_EQ(s.getDouble("EndTime"), 1767614400.0) << "whole seconds";
    for (const char* k : {"Gold", "StopGold"}) EXPECT_EQ(s.getFloat(k), 500) << k;
    for (const char* k : {"TotalGold", "StopTotalGold"}) EXPECT_EQ(s.getFloat(k), 600) << k;
    for (const char* k : {"AllTotalGold", "StopAllTotalGold"}) EXPECT_EQ(s.getFloat(k), 700) << k;
    EXPECT_TRUE(h->director().isPaused());
    EXPECT_FALSE(h->audio().isMusicPlaying());

    // Whatever happened to the counters meanwhile, coming back restores the stop values.
    pGold = pTotalGold = pAllTotalGold = 1;
    h->foreground();
    EXPECT_EQ(pGold, 500);
    EXPECT_EQ(pTotalGold, 600);
    EXPECT_EQ(pAllTotalGold, 700);
    // The flag stays up until the ticker's SaveGoldTick clears it, which it does not do while the
    // shop is open.
    EXPECT_TRUE(s.getBool("isEnter"));
    EXPECT_FALSE(h->director().isPaused());
    EXPECT_TRUE(h->audio().isMusicPlaying()) << "\"Music\" is stored true";
}

TEST_F(AppTest, ForegroundResumesMusicOnlyWhenSwitchedOn) {
    Open();
    h->store().setBool("isIntro", true);
    h->store().setBool("CheckSound", true);
    h->store().setBool("BGM", true);
    h->store().setBool("Music", false);
    Launch();
    h->seconds(2.6);
    ASSERT_NE(Running<GameScene>(), nullptr);
    // The track is loaded even with the switch off, so the return must look at the switch and not
    // just resume what is loaded.
    EXPECT_FALSE(h->audio().isMusicPlaying()) << "loaded and paused at once";
    EXPECT_EQ(h->music(), "sound/bgm1.mp3");
    h->background();
    h->foreground();
    EXPECT_FALSE(h->audio().isMusicPlaying());
}

// Both clock values, 1767614500.1 and 1767614500.9, are cut down to 1767614500.
TEST_F(AppTest, TwoDeparturesInOneSecondStoreTheSameTime) {
    StartGame();
    h->setClock(1767614500.1);
    h->background();
    h->foreground();
    double first = h->store().getDouble("EndTime");
    h->setClock(1767614500.9);
    h->background();
    EXPECT_EQ(h->store().getDouble("EndTime"), first);
}

// The counters hold nothing before a game scene has loaded them: leaving during the logo
// must not overwrite the saved gold with zeros.
TEST_F(AppTest, LeavingBeforeTheGameLoadsKeepsTheSave) {
    StartGame();
    pGold = 900;
    pTotalGold = 950;
    h->quit();
    const double endTime = h->store().getDouble("EndTime");
    // The counters are globals that outlive a run of the game. Left at 900, a wrong save during
    // the logo would write the same number back and go unnoticed.
    pGold = pTotalGold = pAllTotalGold = 0;  // a new process

    Open();
    Launch();
    h->seconds(1);  // the logo
    // The jump makes a wrongly stored EndTime differ from the earlier one.
    h->jumpClock(100);
    h->background();
    h->foreground();
    h->quit();
    EXPECT_EQ(h->store().getFloat("Gold"), 900);
    EXPECT_EQ(h->store().getFloat("TotalGold"), 950);
    EXPECT_EQ(h->store().getDouble("EndTime"), endTime);
    EXPECT_FALSE(h->store().getBool("isEnter"));

    Open();
    Launch();
    h->seconds(2.6);
    ASSERT_NE(Running<GameScene>(), nullptr);
    EXPECT_EQ(pGold, 900);
}

TEST_F(AppTest, ClosingTheWindowSavesLikeTheBackground) {
    StartGame();
    pGold = 321;
    pTotalGold = 322;
    pAllTotalGold = 323;
    h->quit();
    // Opening without a launch reads the save before a game scene can change it.
    Open();
    EXPECT_EQ(h->store().getFloat("Gold"), 321);
    EXPECT_EQ(h->store().getFloat("StopTotalGold"), 322);
    EXPECT_EQ(h->store().getFloat("AllTotalGold"), 323);
    EXPECT_GT(h->store().getDouble("EndTime"), 0);
}

TEST_F(AppTest, DamagedCountersReadAsZero) {
    StartGame();
    h->store().setFloat("Gold", std::nanf(""));
    h->store().setFloat("StopGold", std::nanf(""));
    h->store().setFloat("AllTotalGold", std::nanf(""));
    // The damaged values have to be in the save before Open reads it again.
    h->store().flush();
    Open();
    Launch();
    h->seconds(2.6);
    ASSERT_NE(Running<GameScene>(), nullptr);
    EXPECT_EQ(pGold, 0);
    EXPECT_EQ(pAllTotalGold, 0);
    h->background();
    // Going to the background has just stored a good StopGold, so the damage must come after it
    // and before the return.
    h->store().setFloat("StopGold", std::nanf(""));
    h->foreground();
    EXPECT_EQ(pGold, 0);
    EXPECT_FALSE(std::isnan(pTotalGold));
}
