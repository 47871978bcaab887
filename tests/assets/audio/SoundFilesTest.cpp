// Every sound the generator writes is in the assets tree, is the file it
// claims to be, decodes the way the game loads it (SDL_mixer), is as long as
// the manifest says, is not silent, and nothing clicks: effects start and
// end in silence, music loops run from their end into their start with no
// gap.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "audio/Dsp.h"
#include "audio/Encode.h"
#include "audio/Sounds.h"

namespace fs = std::filesystem;
using namespace assetgen::audio;

namespace {

using Bytes = std::vector<uint8_t>;

fs::path assets() {
    const char* v = std::getenv("QRN_ASSETS");
    return v ? fs::path(v) : fs::path();
}

Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// Checks a RIFF/WAVE file chunk by chunk; "" if it is 16-bit mono PCM at
// the game's rate, else what is wrong. `frames` is its length in samples.
std::string wavProblem(const Bytes& b, long& frames) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return "not a RIFF/WAVE file";
    if (le(b, 4, 4) != b.size() - 8) return "RIFF size does not match the file";
    bool fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        size_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) return id + " chunk runs past the end";
        if (id == "fmt ") {
            if (size < 16) return "short fmt chunk";
            if (le(b, at + 8, 2) != 1) return "not PCM";
            if (le(b, at + 10, 2) != 1) return "not mono";
            if (le(b, at + 12, 4) != static_cast<uint32_t>(kRate)) return "not 44100 Hz";
            if (le(b, at + 22, 2) != 16) return "not 16-bit";
            if (le(b, at + 20, 2) != 2 || le(b, at + 16, 4) != 2u * kRate)
                return "inconsistent block align or byte rate";
            fmt = true;
        } else if (id == "data") {
            if (!fmt) return "data before fmt";
            if (size % 2) return "odd data size";
            frames = static_cast<long>(size / 2);
            return "";
        }
        at += 8 + size + (size & 1);
    }
    return "no data chunk";
}

struct Mp3 {
    long frames = 0;  // MPEG frames, the tag frame included
    int delay = 0, padding = 0;
    long samples() const { return (frames - 1) * 1152 - delay - padding; }
};

// Walks every MPEG-1 Layer III frame from the first byte to the last and
// reads the LAME tag that makes decoders drop the encoder's delay and padding.
std::string mp3Problem(const Bytes& b, Mp3& info) {
    static const int kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    size_t at = 0;
    while (at < b.size()) {
        if (at + 4 > b.size()) return "truncated frame header at byte " + std::to_string(at);
        uint32_t h =
            static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
        if ((h >> 21) != 0x7FF) return "lost frame sync at byte " + std::to_string(at);
        if (((h >> 19) & 3) != 3 || ((h >> 17) & 3) != 1) return "not MPEG-1 Layer III";
        int rate = (h >> 12) & 15;
        if (rate == 0 || rate == 15) return "bad bit rate";
        if (((h >> 10) & 3) != 0) return "not 44100 Hz";
        size_t length = 144 * kbps[rate] * 1000 / kRate + ((h >> 9) & 1);
        if (info.frames == 0) {
            std::string first(b.begin() + static_cast<long>(at),
                              b.begin() + static_cast<long>(std::min(b.size(), at + length)));
            size_t tag = first.find("LAME");
            if ((first.find("Info") == std::string::npos &&
                 first.find("Xing") == std::string::npos) ||
                tag == std::string::npos || tag + 24 > first.size())
                return "no LAME tag: decoders would not trim the encoder's delay";
            const auto* d = reinterpret_cast<const uint8_t*>(first.data()) + tag + 21;
            info.delay = d[0] << 4 | d[1] >> 4;
            info.padding = (d[1] & 15) << 8 | d[2];
        }
        if (at + length > b.size()) return "last frame cut short";
        at += length;
        ++info.frames;
    }
    return info.frames > 1 ? "" : "no audio frames";
}

// How far apart the end and the start of a loop are, after a gentle lowpass
// (the encoder drops the highest partials, so samples alone would differ),
// against the largest steps found anywhere in it.
struct Seam {
    double jump, usualLargest;
};
Seam seam(const std::vector<double>& x) {
    OnePole lp;
    lp.set(2000);
    std::vector<double> y(x.size());
    for (int pass = 0; pass < 2; ++pass)  // twice round, so the filter has settled at the start
        for (size_t i = 0; i < x.size(); ++i) y[i] = lp.lowpass(x[i]);
    std::vector<double> steps;
    for (size_t i = 1; i < y.size(); ++i) steps.push_back(std::fabs(y[i] - y[i - 1]));
    std::sort(steps.begin(), steps.end());
    return {std::fabs(y.front() - y.back()), steps[steps.size() * 999 / 1000]};
}

// The manifest's length of each file, in seconds.
std::map<std::string, double> manifestLengths() {
    std::map<std::string, double> out;
    std::ifstream in(assets() / "MANIFEST.md");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| sound/", 0) != 0) continue;
        size_t a = line.find(" | ", 2);
        out[line.substr(2, a - 2)] = std::atof(line.c_str() + a + 3);
    }
    return out;
}

class SoundFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_TRUE(rate == kRate && format == AUDIO_S16SYS && channels == 2)
            << "the mixer would convert";
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // The left channel as the game's mixer decodes the file, -1..1.
    static std::vector<double> decode(const fs::path& p) {
        std::vector<double> out;
        Mix_Chunk* c = Mix_LoadWAV(p.c_str());
        EXPECT_TRUE(c) << p << ": " << Mix_GetError();
        if (!c) return out;
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        for (size_t i = 0; i < c->alen / 4; ++i) out.push_back(s[2 * i] / 32768.0);
        Mix_FreeChunk(c);
        return out;
    }

    void SetUp() override {
        ASSERT_FALSE(assets().empty()) << "QRN_ASSETS is not set";
        lengths = manifestLengths();
    }
    std::map<std::string, double> lengths;
};

TEST_F(SoundFiles, EveryEffectIsAShortMonoSoundThatStartsAndEndsInSilence) {
    for (const EffectDef& e : effects()) {
        SCOPED_TRACE(e.path);
        const fs::path p = assets() / e.path;
        ASSERT_TRUE(fs::is_regular_file(p)) << "missing";
        const Bytes bytes = readAll(p);
        long frames = 0;
        if (e.mp3) {
            Mp3 info;
            ASSERT_EQ(mp3Problem(bytes, info), "");
            frames = info.samples();
        } else {
            ASSERT_EQ(wavProblem(bytes, frames), "");
        }
        const std::vector<double> s = decode(p);
        ASSERT_EQ(static_cast<long>(s.size()), frames) << "decoded length";
        const double seconds = static_cast<double>(frames) / kRate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LE(seconds, kLongestEffect);
        ASSERT_TRUE(lengths.count(e.path)) << "not in the manifest";
        EXPECT_NEAR(lengths[e.path], seconds, 0.006) << "manifest length";
        const double top = peak(s);
        EXPECT_GT(top, 0.2) << "nearly silent";
        EXPECT_LT(top, 0.97) << "at or near clipping";
        // Fades: no step at either end (the MP3 decoder may leave a trace of noise).
        const double edge = e.mp3 ? 0.01 : 0.002;
        EXPECT_LT(std::fabs(s.front()), edge);
        EXPECT_LT(std::fabs(s.back()), edge);
    }
}

TEST_F(SoundFiles, MusicLoopsDecodeToTheirExactLengthAndRunOnWithoutASeam) {
    for (const MusicDef& m : music()) {
        SCOPED_TRACE(m.path);
        const fs::path p = assets() / m.path;
        ASSERT_TRUE(fs::is_regular_file(p)) << "missing";
        Mp3 info;
        ASSERT_EQ(mp3Problem(readAll(p), info), "");
        const std::vector<double> s = decode(p);
        // The decoder drops exactly the encoder's delay and padding: no gap.
        ASSERT_EQ(static_cast<long>(s.size()), info.samples());
        const double seconds = static_cast<double>(s.size()) / kRate;
        EXPECT_GE(seconds, kShortestLoop);
        EXPECT_LE(seconds, kLongestLoop);
        ASSERT_TRUE(lengths.count(m.path)) << "not in the manifest";
        EXPECT_NEAR(lengths[m.path], seconds, 0.006) << "manifest length";
        double power = 0;
        for (double v : s) power += v * v;
        EXPECT_GT(std::sqrt(power / static_cast<double>(s.size())), 0.03)
            << "too quiet to be music";
        EXPECT_LT(peak(s), 0.99) << "clipping";
        Seam join = seam(s);
        EXPECT_LT(join.jump, join.usualLargest) << "the end does not run into the start";
    }
}

// The checks above must be able to fail: broken files are caught.
TEST(SoundChecks, CatchBrokenFiles) {
    Samples tone(4410);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5 * sinTurns(440.0 * static_cast<double>(i) / kRate);
    const Bytes wav = encodeWav(toPcm16({&tone}), 1, kRate);
    long frames = 0;
    ASSERT_EQ(wavProblem(wav, frames), "");
    EXPECT_EQ(frames, 4410);

    auto withByte = [](Bytes b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    Bytes truncated(wav.begin(), wav.end() - 10);
    Bytes longer = wav;
    longer.push_back(0);
    const std::pair<const char*, Bytes> badWavs[] = {
        {"truncated", truncated},
        {"junk after the data", longer},
        {"stereo", withByte(wav, 22, 2)},
        {"8-bit", withByte(wav, 34, 8)},
        {"22050 Hz", withByte(withByte(wav, 24, 0x22), 25, 0x56)},
        {"not RIFF", withByte(wav, 0, 'X')},
        {"data chunk claiming more than there is", withByte(wav, 43, 0x7F)},
    };
    for (const auto& [what, bytes] : badWavs) {
        long n = 0;
        EXPECT_NE(wavProblem(bytes, n), "") << what;
    }

    const Bytes mp3 = encodeMp3(toPcm16({&tone}), 1, kRate, kEffectKbps);
    Mp3 info;
    ASSERT_EQ(mp3Problem(mp3, info), "");
    EXPECT_EQ(info.samples(), 4410) << "the LAME tag gives back the exact length";
    Bytes trailing = mp3;
    trailing.insert(trailing.end(), {'T', 'A', 'G'});
    Bytes noTag = mp3;
    for (size_t i = 0; i + 4 <= noTag.size(); ++i)
        if (std::string(noTag.begin() + static_cast<long>(i),
                        noTag.begin() + static_cast<long>(i) + 4) == "LAME")
            noTag[i] = 'X';
    const std::pair<const char*, Bytes> badMp3s[] = {
        {"trailing bytes", trailing},
        {"last frame cut", Bytes(mp3.begin(), mp3.end() - 5)},
        {"no LAME tag", noTag},
        {"MPEG-2", withByte(mp3, 1, static_cast<uint8_t>(mp3[1] & ~0x08))},
    };
    for (const auto& [what, bytes] : badMp3s) {
        Mp3 m;
        EXPECT_NE(mp3Problem(bytes, m), "") << what;
    }

    // A loop of whole cycles joins; the same loop with a short gap does not.
    std::vector<double> loop(44100);
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i] = 0.5 * cosTurns(100.0 * static_cast<double>(i) / kRate);
    Seam good = seam(loop);
    EXPECT_LT(good.jump, good.usualLargest);
    std::vector<double> gapped(loop.begin(),
                               loop.begin() + 44100 - 110);  // a quarter of a cycle missing
    Seam bad = seam(gapped);
    EXPECT_GT(bad.jump, bad.usualLargest);
}

TEST(SoundChecks, TheMp3EncoderSaysClearlyWhenLameIsMissing) {
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", "/nonexistent", 1);
    Samples tone(441, 0.1);
    std::string message;
    try {
        encodeMp3(toPcm16({&tone}), 1, kRate, kEffectKbps);
    } catch (const std::exception& e) {
        message = e.what();
    }
    setenv("PATH", saved.c_str(), 1);
    EXPECT_NE(message.find("lame"), std::string::npos) << message;
}

// The generator's math is its own (so every build rounds alike); it must
// still be the math it stands for.
TEST(SoundMath, MatchesTheLibrary) {
    for (double x = -3.3; x < 3.3; x += 0.0137) {
        EXPECT_NEAR(sinTurns(x), std::sin(2 * std::numbers::pi * x), 1e-12) << x;
        EXPECT_NEAR(cosTurns(x), std::cos(2 * std::numbers::pi * x), 1e-12) << x;
        EXPECT_NEAR(pow2(x * 7) / std::exp2(x * 7), 1, 1e-13) << x;
        EXPECT_NEAR(tanhApprox(x), std::tanh(x), 1e-12) << x;
    }
    EXPECT_NEAR(midiHz(69), 440, 1e-9);
    EXPECT_NEAR(midiHz(60), 261.6255653, 1e-6);
    EXPECT_EQ(loudnessDb(Samples(4410, 0.0)), -200) << "silence";
    // Loudness is about the RMS of what the ear hears best: a 1 kHz tone
    // counts nearly in full, a 60 Hz hum of the same level far less.
    auto tone = [](double hz) {
        Samples s(8820);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5 * sinTurns(hz * static_cast<double>(i) / kRate);
        return s;
    };
    EXPECT_NEAR(loudnessDb(tone(1000)), 20 * std::log10(0.5 / std::sqrt(2.0)), 1.5);
    EXPECT_LT(loudnessDb(tone(60)), loudnessDb(tone(1000)) - 10);
}

}  // namespace
