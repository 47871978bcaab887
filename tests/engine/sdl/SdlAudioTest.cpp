// Mixer audio: the same state whether sound reaches a device (SDL's dummy driver) or not
// (muted, or no device at all), missing and unsafe paths, volumes, music.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/base/Log.h"

namespace eng::test {
namespace {

using sdl::SdlAudio;

// A mono 16-bit WAV of a tone lasting `seconds`.
std::string wav(double seconds) {
    const uint32_t rate = 22050, n = static_cast<uint32_t>(seconds * rate);
    std::string b;
    // Both helpers append the bytes in the machine's own order. WAV numbers are little-endian, so
    // the header comes out right on a little-endian machine.
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    b += "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus two per sample, so
    // 132336 for the 3-second tone.
    u32(36 + n * 2);
    b += "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a frame,
    // 16 bits. The comma operator keeps the calls in this order.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    b += "data";
    u32(n * 2);
    // The cast goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return b;
}

enum class Mode { Device, Muted, NoDevice };

class Audio : public testing::TestWithParam<Mode> {
  protected:
    // The files, the driver variable and the log sink are set before SdlAudio is built, because
    // the first test checks what its construction logs.
    Audio() {
        assets.text("sound/long.wav", wav(3));
        assets.text("sound/blip.wav", wav(0.02));
        setenv("SDL_AUDIODRIVER", GetParam() == Mode::NoDevice ? "no-such-driver" : "dummy", 1);
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        audio = std::make_unique<SdlAudio>(
            sdl::SdlAudioOptions{assets.root(), GetParam() == Mode::Muted});
    }
    // The audio goes first, while the sink and logLines can still take a line from it. The sink
    // captures this, so it must be cleared before the members go.
    ~Audio() override {
        audio.reset();
        setLogSink(nullptr);
    }
    TempAssets assets;
    std::vector<std::string> logLines;
    std::unique_ptr<SdlAudio> audio;
};

TEST_P(Audio, OpensTheDeviceOrSaysOnceWhyNot) {
    EXPECT_EQ(audio->audible(), GetParam() == Mode::Device);
    if (GetParam() == Mode::Device) {
        EXPECT_TRUE(logLines.empty());
    } else {
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(GetParam() == Mode::Muted ? "--mute" : "playing silently"),
                  std::string::npos)
            << logLines[0];
    }
}

TEST_P(Audio, EffectsAreTrackedAlike) {
    const int a = audio->playEffect("sound/long.wav", true, 1, -0.5f, 0.5f);
    const int b = audio->playEffect("sound/long.wav", true, 1, 1, 1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, a);
    EXPECT_EQ(audio->playingEffects(), (std::vector<int>{a, b}));
    audio->stopEffect(a);
    audio->stopEffect(0);  // "could not be played": nothing
    EXPECT_EQ(audio->playingEffects(), std::vector<int>{b});

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->areEffectsPaused());
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->areEffectsPaused());
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());

    // Volumes are clamped to 0..1 and NaN becomes 0. The first entry spells out std::pair so that
    // the type can be deduced for the bare braces after it.
    for (auto [asked, kept] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}}) {
        audio->setEffectsVolume(asked);
        EXPECT_EQ(audio->effectsVolume(), kept) << asked;
    }
}

TEST_P(Audio, MissingAndUnsafePathsPlayNothingAndAreListedOnce) {
    audio->preloadEffect("sound/none.wav");
    // The preload already noted this path, so a second miss must not add it again: four requests
    // leave three entries.
    EXPECT_EQ(audio->playEffect("sound/none.wav"), 0);
    EXPECT_EQ(audio->playEffect("../outside.wav"), 0);
    EXPECT_EQ(audio->playEffect("/etc/passwd"), 0);
    EXPECT_EQ(audio->missing(),
              (std::vector<std::string>{"sound/none.wav", "../outside.wav", "/etc/passwd"}));
    audio->playMusic("sound/none.mp3");
    // The name asked for stays current even when the track cannot be played, so currentMusic()
    // alone does not mean there is music.
    EXPECT_EQ(audio->currentMusic(), "sound/none.mp3");
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->missing().back(), "sound/none.mp3");
}

TEST_P(Audio, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("sound/long.wav");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sound/long.wav");
    // Pausing keeps the current track, where stopMusic() below clears its name.
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_EQ(audio->currentMusic(), "sound/long.wav");
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(0.5f);
    EXPECT_EQ(audio->musicVolume(), 0.5f);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(audio->missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, Audio, testing::Values(Mode::Device, Mode::Muted, Mode::NoDevice),
                         [](const testing::TestParamInfo<Mode>& i) {
                             return i.param == Mode::Device  ? "Device"
                                    : i.param == Mode::Muted ? "Muted"
                                                             : "NoDevice";
                         });

// A suite of its own, so that its test can be instantiated for Mode::Device alone.
class DeviceAudio : public Audio {};

TEST_P(DeviceAudio, GainPanAndVolumeReachTheChannelAndOneShotsEnd) {
    ASSERT_TRUE(audio->audible());
    audio->setEffectsVolume(0.5f);
    ASSERT_GT(audio->playEffect("sound/long.wav", true, 1, 0, 0.5f), 0);
    // Channel 0 took it: 0.5 gain x 0.5 volume of the mixer's 128.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    // A volume change also reaches effects already playing: 0.5 gain x 1 x 128 is 64.
    audio->setEffectsVolume(1);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    // The looping tone has to stop, or the wait below would run to its limit and the check after
    // it would fail.
    audio->stopAllEffects();

    ASSERT_GT(audio->playEffect("sound/blip.wav"), 0);
    audio->playMusic("sound/blip.wav", false);
    // Polls for at most 100 x 20 ms, two seconds, and leaves as soon as both 0.02-second sounds
    // have ended.
    for (int i = 0; i < 100 && (!audio->playingEffects().empty() || audio->isMusicPlaying()); ++i)
        SDL_Delay(20);
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_FALSE(audio->isMusicPlaying());
    // A track that ends by itself keeps its name, unlike one ended by stopMusic().
    EXPECT_EQ(audio->currentMusic(), "sound/blip.wav");

    // Purging keeps what is playing.
    const int loop = audio->playEffect("sound/long.wav", true);
    audio->unloadAll();
    EXPECT_EQ(audio->playingEffects(), std::vector<int>{loop});
}

INSTANTIATE_TEST_SUITE_P(Dummy, DeviceAudio, testing::Values(Mode::Device));

}  // namespace
}  // namespace eng::test
