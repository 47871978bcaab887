/*
 * Lists the music tracks and renders the whole sound catalogue into an AssetSink. Effects go
 * through render, finish, a length check and encoding as mono; music is rendered as a stereo loop,
 * checked against its own limits and encoded as MP3. A sound outside its limits throws before it
 * reaches the sink.
 */
#include "audio/Sounds.h"

#include <cstdio>
#include <stdexcept>

#include "audio/Encode.h"
#include "audio/Music.h"
#include "core/Modules.h"

namespace assetgen::audio {

namespace {

// Text for the manifest's size column, e.g. "43.89 s loop".
std::string length(double seconds, const char* suffix = "") {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s%s", seconds, suffix);
    return buf;
}

}  // namespace

const std::vector<MusicDef>& music() {
    static const std::vector<MusicDef> list{
        {"sound/bgm1.mp3",
         "day music, a seamless loop: a light swinging heist caper in D minor (walking bass, "
         "electric piano, "
         "vibraphone, muted horn, ride and brushes)",
         dayTrack},
        {"sound/bgm2.mp3",
         "night music, a seamless loop: a slow, sneaking tune in E minor (plucked bass, dark pad, "
         "reed with echo, "
         "celesta, soft kick, rim and shaker)",
         nightTrack},
    };
    return list;
}

// Effects first, then music, the same order in which generate() writes them.
std::vector<std::string> soundPaths() {
    std::vector<std::string> out;
    for (const EffectDef& e : effects()) out.push_back(e.path);
    for (const MusicDef& m : music()) out.push_back(m.path);
    return out;
}

void generate(AssetSink& sink) {
    for (const EffectDef& e : effects()) {
        // Each effect gets its own generator, made from its path, so renaming the file can change
        // how it sounds.
        Rng rng = Rng::forName(e.path);
        Samples s = e.render(rng);
        finish(s, e.loudDb, 0.001);
        // Measured after finish(), so the limit applies to the samples that are encoded.
        const double seconds = static_cast<double>(s.size()) / kRate;
        if (seconds > kLongestEffect)
            throw std::logic_error(std::string(e.path) + " is too long for an effect");
        std::vector<int16_t> pcm = toPcm16({&s});
        sink.file(e.path, e.mp3 ? encodeMp3(pcm, 1, kRate, kEffectKbps) : encodeWav(pcm, 1, kRate),
                  length(seconds), e.what);
    }
    for (const MusicDef& m : music()) {
        Stereo st = m.render();
        const double seconds = static_cast<double>(st.left.size()) / kRate;
        // Both limits are inclusive. The night track's 64 beats at 87.5 a minute last about 43.9
        // s.
        if (seconds < kShortestLoop || seconds > kLongestLoop)
            throw std::logic_error(std::string(m.path) + " is not a 30 to 90 s loop");
        sink.file(m.path, encodeMp3(toPcm16({&st.left, &st.right}), 2, kRate, kMusicKbps),
                  length(seconds, " loop"), m.what);
    }
}

}  // namespace assetgen::audio
