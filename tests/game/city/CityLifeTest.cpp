// The city's life in the running game: the cars crossing both ways, and day turning to
// night at minute 40 with its pictures, its stored flag and its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/RecordingAudio.h"
#include "engine/node/Sprite.h"
#include "tests/game/GameFixture.h"

namespace {

class CityLifeTest : public GameTest {
  protected:
    // The game started at 12:39:30 local time, music on or off.
    void StartBeforeNight(bool music) {
        Start([this, music](eng::Store& s) {
            ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 12, 39, 30));
            s.setBool("CheckSound", true);
            s.setBool("BGM", true);
            s.setBool("Music", music);
        });
    }
};

TEST_F(CityLifeTest, NightFallsAtMinuteFortyWithItsMusicOnlyWhileMusicIsOn) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        StartBeforeNight(music);
        const eng::Sprite& nightCity = *city().nightCity;
        EXPECT_FALSE(income().night);
        EXPECT_EQ(nightCity.opacity(), 0);
        h->seconds(56);  // 12:39:59 or so: still day
        EXPECT_FALSE(income().night);
        h->seconds(5);  // the minute's check after 12:40
        EXPECT_TRUE(income().night);
        EXPECT_TRUE(h->store().getBool("isNight"));
        EXPECT_EQ(h->music(), music ? "sound/bgm2.mp3" : "sound/bgm1.mp3");
        EXPECT_EQ(h->audio().isMusicPlaying(), music);
        h->seconds(2.1);  // the night pictures have faded in, the night cars with them
        for (const eng::Sprite* p : city().NightPictures()) EXPECT_EQ(p->opacity(), 255);
        EXPECT_EQ(city().cars[2]->opacity(), 255);
        EXPECT_EQ(city().cars[3]->opacity(), 255);
        // Day comes back at the next hour.
        ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 13, 0, 1));
        h->seconds(60);
        EXPECT_FALSE(income().night);
        EXPECT_FALSE(h->store().getBool("isNight"));
        EXPECT_EQ(h->music(), "sound/bgm1.mp3");
        h->seconds(2.1);
        EXPECT_EQ(nightCity.opacity(), 0);
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(CityLifeTest, AStartInTheLastTwentyMinutesShowsTheNightPictures) {
    for (int minute : {0, 39, 40, 59}) {
        SCOPED_TRACE(minute);
        Start([this, minute](eng::Store&) {
            ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 12, minute, 10));
        });
        const bool night = minute >= 40;
        EXPECT_EQ(income().night, night);
        for (const eng::Sprite* p : city().NightPictures()) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->opacity(), night ? 255 : 0) << p->texturePath();
        }
        EXPECT_EQ(city().cars[2]->opacity(), night ? 255 : 0) << "the night car";
        EXPECT_EQ(h->music(), night ? "sound/bgm2.mp3" : "sound/bgm1.mp3");
        Stop();
        std::filesystem::remove(options.savePath);
    }
}

TEST_F(CityLifeTest, CarsCrossBothWaysAndStartAgain) {
    Start();
    const auto& cars = city().cars;
    // Day car 1 and night car 1 go right from the left edge, cars 2 left from the right.
    EXPECT_EQ(cars[0]->position().x, 0);
    EXPECT_EQ(cars[1]->position().x, 1136);
    EXPECT_FALSE(cars[0]->isFlippedX());
    EXPECT_TRUE(cars[1]->isFlippedX() && cars[3]->isFlippedX());
    EXPECT_EQ(cars[0]->texturePath().rfind("bg/bg_city_car", 0), 0u);
    EXPECT_EQ(cars[2]->texturePath().rfind("bg/nbg_city_car", 0), 0u);
    EXPECT_EQ(cars[2]->opacity(), 0);  // by day

    float rightmost = 0, leftmost = 1136;
    int restarts = 0;
    float last = cars[0]->position().x;
    for (int i = 0; i < 60 * 50; ++i) {  // 50 s: two crossings at least
        h->frames(1);
        const float x = cars[0]->position().x;
        if (x < last) ++restarts;
        last = x;
        rightmost = std::max(rightmost, x);
        leftmost = std::min(leftmost, cars[1]->position().x);
        // Day and night cars travel together.
        ASSERT_EQ(cars[0]->position().x, cars[2]->position().x);
        ASSERT_EQ(cars[1]->position().x, cars[3]->position().x);
    }
    // The frame that arrives also starts the next crossing: the last step is not seen.
    EXPECT_GT(rightmost, 1100);
    EXPECT_LT(leftmost, 36);
    EXPECT_GE(restarts, 2);
    EXPECT_TRUE(MissingPictures().empty());
}

TEST_F(CityLifeTest, NightFallingAsACarArrivesLeavesItsNightCarWhole) {
    StartBeforeNight(false);
    const auto& cars = city().cars;
    for (int i = 0; i < 60 * 25 && cars[0]->position().x == 0; ++i) h->frames(1);
    ASSERT_GT(cars[0]->position().x, 0) << "car 1 is crossing";
    h->seconds(1.5);  // a second before it arrives and starts again
    ASSERT_TRUE(h->setLocalTime(2026, 1, 5, 12, 40, 0));
    city().LoadNBGInfo();  // night falls: the night cars fade in over 2 s
    h->seconds(2.1);
    EXPECT_LT(cars[0]->position().x, 1136) << "car 1 started again";
    EXPECT_EQ(cars[2]->opacity(), 255) << "not left half faded for the whole night";
    EXPECT_EQ(cars[3]->opacity(), 255);
}

}  // namespace
