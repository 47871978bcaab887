// The night's music: slower and darker, a tiptoeing tune in E minor at 87.5
// beats a minute, 16 bars: plucked bass on the off-beats' toes, a low pad, a
// reedy lead with an echo, a celesta joining the second half, and soft
// kick, rim and shaker.
#include <array>

#include "audio/Instruments.h"
#include "audio/Music.h"

namespace assetgen::audio {

namespace {

constexpr int kBars = 16;

const std::array<const char*, kBars> kChords{
    "Em", "Em", "Cmaj7", "Cmaj7", "Am7", "Am7",    "B7", "B7",
    "Em", "Em", "Cmaj7", "Cmaj7", "Am7", "F#m7b5", "B7", "B7",
};

const char* kTune =
    "r-2 e4 r g4 r a4 bb4   b4-3 a4 g4 r e4 r   r-2 e4 r g4 r c5 b4   g4-4 r-4 "
    "r-2 a4 r c5 r e5 d#5   e5-2 d5 c5 r a4 r-2   r-2 b4 r d#5 r f#5 r   a5-2 f#5 d#5 r b4-2 r "
    "r-2 e5 r g5 r a5 bb5   b5-3 a5 g5 r e5 r   r-2 c5 r e5 r g5 f#5   e5-4 r-4 "
    "a4 r c5 r e5 r a5 g5   f#5-2 e5 r c5 r a4 r   d#5-2 e5 f#5 r a5 r g5   f#5-2 d#5 r b4-2 r-2";

}  // namespace

Stereo nightTrack() {
    const Grid g{30240, 0.5, kBars};
    Loop loop(g);
    Rng rng = Rng::forName("sound/bgm2.mp3");
    Feel feel(g, rng);
    auto humanise = [&](double eighth, double ms) { return feel.at(eighth, ms); };
    auto vel = [&](double v) { return feel.vel(v); };

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = parseChord(kChords[bar]);
        const Chord next = parseChord(kChords[(bar + 1) % kBars]);
        const double b = bar * 8;

        // Bass: root, fifth, octave, fifth, and a step into the next bar.
        int root = nearest(c.root, 39);
        int nextRoot = nearest(next.root, 39);
        int fifth = root + c.intervals[2];
        int lead = nextRoot != root ? nextRoot + (nextRoot > root ? -1 : 1) : root + 10;
        const std::pair<int, int> steps[] = {
            {0, root}, {2, fifth}, {4, root + 12}, {5, fifth}, {7, lead}};
        for (auto [e, note] : steps)
            loop.add(pizzicato(midiHz(note), g.seconds(0, 0.5), vel(e == 0 ? 1 : 0.8)),
                     humanise(b + e, 3), 0.9, 0, 0.1);

        // Pad: the chord held through the bar, low and dark.
        for (int interval : c.intervals)
            loop.add(darkPad(midiHz(nearest((c.root + interval) % 12, 59)), g.seconds(0, 8), 0.8),
                     g.at(b), 0.12, interval % 2 ? -0.4 : 0.4, 0.5);

        // Drums: a soft kick, rim on two and four, a shaker in sixteenths.
        loop.add(kick(rng, vel(0.8), 0.6), humanise(b, 2), 0.4, 0, 0.05);
        loop.add(kick(rng, vel(0.5), 0.6), humanise(b + 5, 2), 0.4, 0, 0.05);
        for (int e : {2, 6}) loop.add(rim(rng, vel(0.7)), humanise(b + e, 2), 0.9, -0.15, 0.3);
        for (int s = 0; s < 16; ++s)
            loop.add(shaker(rng, vel(s % 4 == 2 ? 0.45 : 0.25)), humanise(b + s * 0.5, 2), 0.5,
                     0.35, 0.1);
        if (bar % 8 == 7) {
            // A tom fill and a reversed cymbal rising into the next half.
            int k = 0;
            for (double e : {6.0, 6.5, 7.0})
                loop.add(tom(rng, 130 - 20 * k++, vel(0.6)), humanise(b + e, 2), 0.35, -0.2, 0.3);
            loop.add(swell(rng, g.seconds(4, 8)), g.at(b + 4), 0.15, 0.2, 0.4);
        }
    }

    // The tune on a reed, echoed; the celesta doubles it an octave up in the
    // second half.
    for (const Note& n : parseLine(kTune, kBars)) {
        double held = g.seconds(n.eighth, n.eighth + n.eighths * 0.85);
        long at = humanise(n.eighth, 6);
        loop.add(reed(rng, midiHz(n.midi), held, vel(0.8)), at, 0.17, 0.25, 0.35, 0.3);
        if (n.eighth >= 64)
            loop.add(fmBell(midiHz(n.midi + 12), 0.9, 1.0, 0.8), at, 0.1, -0.3, 0.4);
    }
    return loop.mix(0.45, 0.75, g.beatSeconds() * 0.75, 0.35, -1.5);
}

}  // namespace assetgen::audio
