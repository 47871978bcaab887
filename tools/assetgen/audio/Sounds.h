// The sound module's catalogue: every effect and music track it writes
// under sound/, how each is made, and the entry point that writes them.
#pragma once

#include <string>
#include <vector>

#include "audio/Dsp.h"

namespace assetgen::audio {

struct Stereo {
    Samples left, right;
};

struct EffectDef {
    const char* path;  // relative to the assets root
    const char* what;  // what it sounds like, for the manifest
    double loudDb;     // how loud it should seem (see loudnessDb), dB
    Samples (*render)(Rng& rng);
    bool mp3 = false;  // encoded as MP3 (mono) instead of WAV
};

struct MusicDef {
    const char* path;
    const char* what;
    Stereo (*render)();  // one whole loop; its end runs straight into its start
};

const std::vector<EffectDef>& effects();
const std::vector<MusicDef>& music();

// Limits every file must keep: effects are short, music loops long.
inline constexpr double kLongestEffect = 3.0, kShortestLoop = 30, kLongestLoop = 90;
inline constexpr int kEffectKbps = 96, kMusicKbps = 128;

// Every path the module writes, in a stable order.
std::vector<std::string> soundPaths();

}  // namespace assetgen::audio
