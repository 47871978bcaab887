// Recorded audio: what was played with which settings, the music's state, missing sounds.
#include <gtest/gtest.h>

#include "../support/EngineFixture.h"
#include "engine/audio/RecordingAudio.h"

namespace eng::test {
namespace {

TEST(RecordingAudio, RecordsEffectsWithTheirSettingsAndTheMusicState) {
    TempAssets dir;
    // A few bytes stand for each sound: nothing is decoded here, and having the files in place
    // keeps missing() empty further down.
    dir.text("sound/button1.wav", "RIFF");
    dir.text("sound/bgm1.mp3", "ID3");
    RecordingAudio a(dir.root());
    const int id = a.playEffect("sound/button1.wav", true, 1.5f, -0.5f, 0.25f);
    a.playEffect("sound/button1.wav");
    ASSERT_EQ(a.events().size(), 2u);
    const AudioEvent& e = a.events()[0];
    EXPECT_EQ(e.kind, AudioEvent::Kind::PlayEffect);
    EXPECT_TRUE(e.loop);
    EXPECT_EQ(e.pitch, 1.5f);
    EXPECT_EQ(e.pan, -0.5f);
    EXPECT_EQ(e.gain, 0.25f);
    // The second play left out the loop argument, so only the first id is listed as looping.
    EXPECT_EQ(a.loopingEffects(), std::vector<int>{id});
    EXPECT_EQ(a.timesPlayed("sound/button1.wav"), 2);
    a.stopAllEffects();
    EXPECT_TRUE(a.loopingEffects().empty());

    EXPECT_FALSE(a.isMusicPlaying());
    a.playMusic("sound/bgm1.mp3");
    EXPECT_TRUE(a.isMusicPlaying());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_TRUE(a.isMusicPaused());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "sound/bgm1.mp3");
    a.stopMusic();
    EXPECT_EQ(a.currentMusic(), "");
    // Volumes above 1 are cut to 1.
    a.setEffectsVolume(3);
    EXPECT_EQ(a.effectsVolume(), 1.0f);
    EXPECT_TRUE(a.missing().empty());

    a.playEffect("sound/none.wav");
    // A preload reports a missing sound just as a play does, and so does a path that leads out of
    // the asset root. The list keeps the order of the calls.
    a.preloadEffect("../outside.wav");
    EXPECT_EQ(a.missing(), (std::vector<std::string>{"sound/none.wav", "../outside.wav"}));
}

// Hours of play record hundreds of thousands of sounds: the log keeps the latest, the counts
// keep everything.
TEST(RecordingAudio, KeepsABoundedLogAndCountsEveryPlay) {
    RecordingAudio a;
    // Three times the cap makes the log overflow for certain. The count must be even for both
    // sounds to get exactly half of the plays.
    const int plays = static_cast<int>(RecordingAudio::kKeptEvents) * 3;
    for (int i = 0; i < plays; ++i) {
        a.setFrame(static_cast<uint64_t>(i));
        a.playEffect(i % 2 ? "sound/gold_s.wav" : "sound/button1.wav");
    }
    a.playMusic("sound/bgm1.mp3");
    EXPECT_EQ(a.events().size(), RecordingAudio::kKeptEvents);
    EXPECT_EQ(a.droppedEvents(), static_cast<uint64_t>(plays + 1) - RecordingAudio::kKeptEvents);
    EXPECT_EQ(a.events().back().kind, AudioEvent::Kind::PlayMusic);
    // Play i carries frame i, so the oldest kept frame equals the number of dropped events. With a
    // cap of 100, 301 events would drop frames 0 to 200 and leave 201 in front.
    EXPECT_EQ(a.events().front().frame,
              static_cast<uint64_t>(plays + 1) - RecordingAudio::kKeptEvents);
    EXPECT_EQ(a.timesPlayed("sound/button1.wav"), plays / 2);
    EXPECT_EQ(a.timesPlayed("sound/gold_s.wav"), plays / 2);
    // Clearing resets the counts as well as the log.
    a.clearEvents();
    EXPECT_EQ(a.timesPlayed("sound/button1.wav"), 0);
    EXPECT_TRUE(a.events().empty());
}

}  // namespace
}  // namespace eng::test
