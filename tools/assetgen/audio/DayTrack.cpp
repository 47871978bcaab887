// The day's music: a light, swinging heist caper in D minor, 131 beats a
// minute, 32 bars (A A B A): walking bass, electric piano, vibraphone and a
// muted horn over brushes-and-ride drums.
#include <array>
#include <cstdlib>
#include <string>

#include "audio/Instruments.h"
#include "audio/Music.h"

namespace assetgen::audio {

namespace {

constexpr int kBars = 32;

const std::array<const char*, kBars> kChords{
    "Dm7", "Dm7", "Gm7",   "Gm7",    "Dm7",   "Bb7", "A7",  "A7",   // A
    "Dm7", "Dm7", "Gm7",   "Gm7",    "Dm7",   "Bb7", "A7",  "Dm7",  // A, closing on the tonic
    "Gm7", "C7",  "Fmaj7", "Bbmaj7", "Em7b5", "A7",  "Dm7", "A7",   // B
    "Dm7", "Dm7", "Gm7",   "Gm7",    "Dm7",   "Bb7", "A7",  "A7",   // A, turning back to the top
};

// The tune, in swung eighths; a bar per group.
const char* kTuneA =
    "d5 r f5 a5 g#5 a5 r-2   c6 r a5 r f5 g5 a5-2   g5 r bb5 d6 c#6 d6 r-2   f6 r d6 r bb5 c6 d6-2 "
    "a5 r f5 r d5 r f5 a5    ab5 r f5 d5 bb4 r d5 f5   e5 r c#5 r a4 r c#5 e5   g5 f5 e5 d5 c#5 r "
    "r-2";
const char* kTuneA2End = "e5 g5 bb5 c#6 e6 r c#6 r   d6-3 r a5 f5 d5 r";
const char* kTuneB =
    "bb5-2 a5 g5 f5-3 g5   e5-4 g5-2 bb5-2   a5-6 c6 a5   d6-4 c6-2 bb5-2 "
    "g5-2 bb5-2 d6-2 c6 bb5   a5-4 c#6-2 e6-2   f6-3 e6 d6-2 a5-2   g5 a5 bb5 b5 c#6-2 e5 r";

// The tones an electric piano leaves for the bass to play: third, seventh,
// fifth and a colour note, packed around the middle of the keyboard.
std::vector<int> voicing(const Chord& c) {
    std::vector<int> pcs;
    auto tone = [&](int interval) { pcs.push_back((c.root + interval) % 12); };
    tone(c.intervals[1]);
    if (c.intervals.size() > 3) tone(c.intervals[3]);
    tone(c.intervals[2]);
    tone(c.intervals[2] == 6 ? 0 : 2);  // the ninth, or the root over a half-diminished chord
    std::vector<int> notes;
    for (int pc : pcs) notes.push_back(nearest(pc, 62));
    return notes;
}

// Four beats a bar: the root, two chord tones moving on, and a half-step
// into the next bar's root.
std::vector<int> walkingBass(Rng& rng) {
    std::vector<int> line;
    int prev = 38;
    auto inRange = [](int n) {
        while (n < 28) n += 12;
        while (n > 50) n -= 12;
        return n;
    };
    for (int bar = 0; bar < kBars; ++bar) {
        Chord c = parseChord(kChords[bar]);
        Chord next = parseChord(kChords[(bar + 1) % kBars]);
        int root = inRange(nearest(c.root, prev));
        int dir = root > 42 ? -1 : root < 34 ? 1 : (rng.below(2) ? 1 : -1);
        auto toneNear = [&](int target, int avoid) {
            int best = root, bestDist = 99;
            for (size_t k = 1; k < c.intervals.size() + 1; ++k) {
                int pc = (c.root + (k < c.intervals.size() ? c.intervals[k] : 0)) % 12;
                int n = nearest(pc, target);
                int d = std::abs(n - target);
                if (n != avoid && d < bestDist) best = n, bestDist = d;
            }
            return inRange(best);
        };
        int second = toneNear(root + dir * 4, root);
        int third = toneNear(second + dir * 3, second);
        int nextRoot = inRange(nearest(next.root, third));
        int approach = nextRoot + (third > nextRoot ? 1 : -1);
        if (approach == third) approach = nextRoot + (third > nextRoot ? 2 : -2);
        line.insert(line.end(), {root, second, third, approach});
        prev = third;
    }
    return line;
}

}  // namespace

Stereo dayTrack() {
    const Grid g{20160, 0.6, kBars};
    Loop loop(g);
    Rng rng = Rng::forName("sound/bgm1.mp3");
    Feel feel(g, rng);
    auto humanise = [&](double eighth, double ms) { return feel.at(eighth, ms); };
    auto vel = [&](double v) { return feel.vel(v); };

    // Bass: a quarter note on every beat, slightly detached.
    std::vector<int> bass = walkingBass(rng);
    for (size_t k = 0; k < bass.size(); ++k) {
        double e = 2.0 * static_cast<double>(k);
        loop.add(uprightBass(rng, midiHz(bass[k]), g.seconds(e, e + 1.7), vel(0.9)), humanise(e, 3),
                 0.45, 0, 0.08);
    }

    // Electric piano: Charleston hits in the A sections, held chords in B.
    for (int bar = 0; bar < kBars; ++bar) {
        std::vector<int> notes = voicing(parseChord(kChords[bar]));
        bool bridge = bar >= 16 && bar < 24;
        std::vector<std::pair<double, double>> hits;  // (eighth in the bar, eighths held)
        if (bridge)
            hits = {{0, 3.6}, {4, 3.6}};
        else if (bar % 2 == 0)
            hits = {{0, 1.2}, {3, 2}};
        else
            hits = {{2, 1}, {5, 2.5}};
        for (auto [e, held] : hits) {
            double at = bar * 8 + e;
            long start = humanise(at, 4);
            double v = vel(bridge ? 0.55 : 0.75);
            for (size_t k = 0; k < notes.size(); ++k)  // a slight roll, low to high
                loop.add(ePiano(midiHz(notes[k]), g.seconds(at, at + held), v),
                         start + 90 * static_cast<long>(k), 0.22, -0.35, 0.3);
        }
    }

    // The tune: vibraphone in the A sections, the muted horn in the bridge,
    // and both together (the horn an octave down) in the last A.
    auto play = [&](const std::vector<Note>& line, bool vibe, bool horn, int hornShift) {
        for (const Note& n : line) {
            double held = g.seconds(n.eighth, n.eighth + n.eighths * 0.8);
            long at = humanise(n.eighth, 5);
            if (vibe) loop.add(vibes(midiHz(n.midi), held, vel(0.8)), at, 0.5, 0.3, 0.35, 0.1);
            if (horn)
                loop.add(mutedBrass(midiHz(n.midi + hornShift), held, vel(0.8)), at, 0.42, -0.1,
                         0.25, 0.2);
        }
    };
    play(parseLine(kTuneA, 8, 0), true, false, 0);
    std::string a2 = kTuneA;
    a2 = a2.substr(0, a2.rfind("e5 r c#5"));  // the first six bars, then a new ending
    play(parseLine(a2 + kTuneA2End, 8, 64), true, false, 0);
    play(parseLine(kTuneB, 8, 128), false, true, 0);
    play(parseLine(kTuneA, 8, 192), true, true, -12);

    // Drums: the ride's swing, the hi-hat's foot on two and four, a soft kick,
    // cross-stick (then snare) on the backbeat, and a fill into each section.
    for (int bar = 0; bar < kBars; ++bar) {
        double b = bar * 8;
        bool lastA = bar >= 24, bridge = bar >= 16 && bar < 24, first = bar < 8;
        const double rideVel[8] = {0.7, 0, 0.9, 0.5, 0.7, 0, 0.9, 0.5};
        for (int e = 0; e < 8; ++e)
            if (rideVel[e] > 0)
                loop.add(ride(rng, vel(rideVel[e])), humanise(b + e, 2), 0.4, 0.4, 0.1);
        for (int e : {2, 6}) loop.add(hat(rng, vel(0.5), 0.04), humanise(b + e, 2), 0.3, 0.2);
        loop.add(kick(rng, vel(0.8)), humanise(b, 2), 0.65, 0, 0.02);
        loop.add(kick(rng, vel(0.55)), humanise(b + 4, 2), 0.65, 0, 0.02);
        if (bar % 4 == 3) loop.add(kick(rng, vel(0.4)), humanise(b + 7, 2), 0.65, 0);
        for (int e : {2, 6}) {
            if (first)
                loop.add(rim(rng, vel(0.7)), humanise(b + e, 2), 0.9, -0.1, 0.15);
            else
                loop.add(snare(rng, vel(bridge ? 0.6 : 0.75)), humanise(b + e, 2), 1.0, -0.1, 0.2);
        }
        if (lastA || bridge)  // ghost notes
            for (int e : {3, 7})
                loop.add(snare(rng, vel(0.18)), humanise(b + e, 3), 1.0, -0.1, 0.1);
        if (bar % 8 == 7)
            for (int e : {5, 6, 7})
                loop.add(snare(rng, vel(0.5 + 0.15 * (e - 5))), humanise(b + e, 2), 1.0, -0.1, 0.2);
        if (bar % 8 == 0)
            loop.add(hat(rng, vel(0.9), 1.4), humanise(b, 2), 0.22, 0.5, 0.25);  // a crash
    }
    return loop.mix(0.35, 0.6, g.beatSeconds() * 0.75, 0.3, -1.5);
}

}  // namespace assetgen::audio
