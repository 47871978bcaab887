// Every sound effect of the game, each a short piece of synthesis.
#include <algorithm>
#include <utility>

#include "audio/Instruments.h"
#include "audio/Sounds.h"
#include "audio/Voice.h"

namespace assetgen::audio {

namespace {

using Hits = std::vector<std::pair<double, double>>;  // (seconds, strength)

double timeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Calls f once per sample in rising time order. The builders rely on this: their lambdas capture
// phases, filters and the random source by reference and move them on by one step per call, so an
// extra or skipped call would change everything after it.
template <class F>
Samples render(double seconds, F&& f) {
    Samples s(static_cast<size_t>(samplesFor(seconds)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = f(timeOf(i));
    return s;
}

// The clamp lets callers pass times outside the ramp: before it they get 0, after it 1. The slope
// is 0 at both ends, so glides of pitch and level begin and end without a corner.
double smoothstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

Samples silence(double seconds) {
    return Samples(static_cast<size_t>(samplesFor(seconds)), 0.0);
}

// ---- interface ----

Samples button(Rng& rng) {
    Svf bp;
    bp.set(3200, 1.2);
    Phase body, knock;
    // Three layers whose envelopes start at full height, for a sharp click. By 0.07 s the slowest,
    // the 0.018 s knock, is down to e^-3.9, about 2 percent, so little is cut off at the end.
    return render(0.07, [&](double t) {
        bp.run(rng.bipolar());
        double tick = bp.band() * expE(-t / 0.0012);
        double f = 1100 + 500 * expE(-t / 0.01);
        // The pitch drops from 1600 towards 1100 Hz, so the phase has to be summed step by step;
        // sinTurns(f * t) would bend the pitch further than f says.
        double b = sinTurns(body.advance(f)) * expE(-t / 0.012);
        double k = sinTurns(knock.advance(380)) * expE(-t / 0.018);
        return 0.9 * tick + 0.6 * b + 0.45 * k;
    });
}

// Takes an Rng it doesn't use, so that it has the same signature as the builders that draw noise
// and can stand in the same table.
Samples upgrade(Rng&) {
    Samples s = silence(0.55);
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        mixInto(s, chipLead(midiHz(notes[k]), last ? 0.3 : 0.05, 0.25, last ? 0.25 : 0), 0.055 * k,
                0.5);
    }
    Phase sweep;
    Samples rise = render(0.24, [&](double t) {
        return sinTurns(sweep.advance(300 + 900 * t / 0.24)) * gate(t, 0, 0.02, 0.24, 0.08);
    });
    mixInto(s, rise, 0, 0.25);
    return withRoom(s, 0.15, 0.4, 0.15);
}

Samples hire(Rng& rng) {
    Samples s = silence(0.9);
    Svf bp;
    bp.set(1500, 1.0);
    Phase thump;
    Samples clack = render(0.1, [&](double t) {
        bp.run(rng.bipolar());
        return bp.band() * expE(-t / 0.006) +
               0.6 * sinTurns(thump.advance(120)) * pluckEnvelope(t, 0.001, 0.08);
    });
    mixInto(s, clack, 0, 0.9);
    // The register's bell, then the change.
    mixInto(s,
            struck(2093, {{1, 0.9, 1}, {2.0, 0.6, 0.5}, {2.92, 0.4, 0.35}, {4.2, 0.25, 0.2}},
                   {{0, 1}}, 0.8),
            0.05, 1);
    mixInto(s, coin(2600, 0.3), 0.09, 0.35);
    mixInto(s, coin(2900, 0.3), 0.13, 0.3);
    return s;
}

Samples starscore(Rng& rng) {
    Samples s = silence(1.2);
    const int run[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int k = 0; k < 8; ++k) mixInto(s, fmBell(midiHz(run[k]), 0.6, 3.5, 0.8), 0.045 * k, 0.35);
    for (int n : {84, 88, 91, 96}) mixInto(s, fmBell(midiHz(n), 0.75, 1.0, 1.5), 0.4, 0.25);
    for (int k = 0; k < 8; ++k)  // glints
        mixInto(s, fmBell(rng.range(6000, 9500), 0.12, 1.0, 0.5), rng.range(0.42, 0.8), 0.12);
    return withRoom(s, 0.3, 0.5, 0.0);
}

Samples success(Rng&) {
    Samples s = silence(1.1);
    const int notes[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) {
        bool last = k == 3;
        double hz = midiHz(notes[k]);
        mixInto(s, chipLead(hz, last ? 0.7 : 0.08, 0.5, last ? 0.2 : 0), 0.09 * k, 0.45);
        mixInto(s, fmBell(hz, 0.5, 1.0, 1.5), 0.09 * k, 0.3);
    }
    // The chord enters with the last note, at 0.09 * 3 = 0.27 s; a change of the note spacing has
    // to be carried over here.
    for (int n : {72, 76, 79}) mixInto(s, mutedBrass(midiHz(n), 0.62, 0.6), 0.27, 0.25);
    return withRoom(s, 0.2, 0.5, 0.15);
}

// A muted trombone's sad fall.
Samples failed(Rng&) {
    struct Note {
        double at, length;
        int midi;
    };
    const Note notes[] = {{0, 0.27, 58}, {0.3, 0.27, 57}, {0.6, 0.27, 56}, {0.9, 0.8, 55}};
    Samples s = silence(1.8);
    for (const Note& n : notes) {
        // The last note is recognised by its pitch, not its place, so changing 55 in the table
        // without changing it here would take away its wobble and droop.
        bool last = n.midi == 55;
        Phase ph;
        Svf lp;
        // Each note sounds 0.09 s beyond its length: the first runs to 0.36 s while the second
        // starts at 0.3 s. The overlap lets the 0.08 s fade-out of one pass under the attack of
        // the next.
        Samples note = render(n.length + 0.09, [&](double t) {
            // In semitones: a 5 Hz wobble that grows to half a semitone over 0.4 s, while the
            // pitch sinks by another half over the note's length and then stays there.
            double wobble = last ? std::min(1.0, t / 0.4) * 0.5 * sinTurns(5 * t) : 0;
            double droop = last ? -0.5 * std::min(1.0, t / n.length) : 0;
            double f = midiHz(n.midi + wobble + droop);
            double wah = t < 0.1 ? t / 0.1 : 0.3 + 0.7 * expE(-(t - 0.1) / 0.12);
            // The cutoff follows the pitch as a multiple of it, opening from 1.2 f to 6.2 f in 0.1
            // s and closing towards 2.7 f, which makes the wah alike on every note.
            lp.set(f * (1.2 + 5 * wah), 1.1);
            lp.run(sawBlep(ph.advance(f), f / kRate));
            return lp.low() * gate(t, 0, 0.03, n.length + 0.09, 0.08);
        });
        mixInto(s, note, n.at, 1);
    }
    return withRoom(s, 0.15, 0.4, 0.0);
}

// ---- money ----

Samples goldSmall(Rng&) {
    return coin(2637, 0.3, 0.3);
}

Samples goldBig(Rng& rng) {
    Samples s = silence(0.6);
    mixInto(s, coin(2100, 0.45, 0.3), 0, 1);
    mixInto(s, coin(2650, 0.4, 0.25), 0.065, 0.8);
    mixInto(s, coin(2380, 0.4, 0.3), 0.13, 0.9);
    Svf lp;
    lp.set(500, 0.7);
    Samples pouch = render(0.08, [&](double t) {
        lp.run(rng.bipolar());
        return lp.low() * expE(-t / 0.02);
    });
    mixInto(s, pouch, 0, 0.6);
    return s;
}

Samples coindrop(Rng& rng) {
    Samples s = silence(1.4);
    // Start time of the next coin. Each step is 0.03 to 0.1 s, so after 14 coins t lies between
    // 0.42 and 1.4 s, and the rattle below takes its length from it.
    double t = 0;
    for (int k = 0; k < 14; ++k) {
        // Later coins are softer: the second factor falls from 1 to 1 - 13 / 22, about 0.41. 22.0
        // must stay a double, or k / 22 would be 0 throughout.
        double strength = (0.55 + 0.45 * rng.uniform()) * (1 - k / 22.0);
        mixInto(s, coin(rng.range(1900, 3300), 0.35, 0.2 + 0.3 * rng.uniform()), t, strength);
        t += rng.range(0.03, 0.1);
    }
    Svf bp;
    bp.set(4200, 2.5);
    Samples rattle = render(t + 0.05, [&](double u) {
        bp.run(rng.bipolar());
        return bp.band() * gate(u, 0, 0.05, t + 0.05, 0.3);
    });
    mixInto(s, rattle, 0, 0.05);
    return s;
}

Samples gem(Rng& rng) {
    Samples s = silence(0.9);
    const std::vector<Mode> glass{{1, 0.5, 1}, {2.32, 0.3, 0.4}, {4.25, 0.15, 0.2}};
    const int notes[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k)
        mixInto(s, struck(midiHz(notes[k]), glass, {{0, 1}}, 0.6, 0.0003), 0.05 * k, 0.6);
    for (int k = 0; k < 10; ++k)
        mixInto(s, fmBell(rng.range(6000, 10000), 0.12, 1.0, 0.5), rng.range(0.1, 0.55), 0.15);
    return s;
}

// ---- city and crew ----

Samples fire(Rng& rng) {
    // The FIRED stamp coming down hard on the target's file.
    Samples s = silence(0.5);
    Svf air;
    air.set(3000, 0.8);
    Samples whoosh = render(0.05, [&](double t) {
        air.run(rng.bipolar());
        return air.band() * t / 0.05;
    });
    mixInto(s, whoosh, 0, 0.25);
    // The whoosh is at its loudest at 0.05 s, so a hit at 0.045 s lands on its crest without a
    // gap. The slam, handle and desk all use this time and move together.
    const double hit = 0.045;
    Phase boom;
    Svf hp, paper;
    hp.set(1500, 0.7);
    paper.set(1200, 0.8);
    Samples slam = render(0.45, [&](double t) {
        // One draw feeds both filters, so the crack and the paper layer come from the same noise
        // and blend into one impact.
        double x = rng.bipolar();
        hp.run(x);
        paper.run(x);
        double f = 45 + 95 * expE(-t / 0.04);
        return 0.7 * sinTurns(boom.advance(f)) * pluckEnvelope(t, 0.001, 0.3) +
               0.7 * hp.high() * expE(-t / 0.015) + 0.6 * paper.band() * expE(-t / 0.03);
    });
    mixInto(s, slam, hit, 1);
    // The stamp's wooden handle and the desk under it.
    mixInto(s,
            struck(520, {{1, 0.12, 1}, {1.6, 0.08, 0.6}, {2.3, 0.05, 0.4}}, {{0, 1}}, 0.3, 0.001),
            hit, 1.0);
    mixInto(s,
            struck(190, {{1, 0.18, 1}, {1.72, 0.12, 0.6}, {2.9, 0.08, 0.4}}, {{0, 1}}, 0.3, 0.002),
            hit, 0.6);
    // Squash the first instant of the hit so the body of it can be loud.
    const double p = peak(s);
    // Dividing by the peak makes the squash independent of the layers' overall level. At full peak
    // the result is tanh(3) = 0.995, at a third of it still tanh(1) = 0.76. The room comes after,
    // so its sound isn't squashed.
    for (double& v : s) v = tanhApprox(3 * v / p);
    return withRoom(s, 0.25, 0.45, 0.3);
}

Samples ninja(Rng& rng) {
    Svf bp;
    Phase whump;
    return render(0.42, [&](double t) {
        // Set anew every sample as the band falls from 3000 towards 350 Hz; set leaves the
        // filter's state alone, so the noise runs on through the sweep.
        bp.set(350 + 2650 * expE(-t / 0.07), 0.8);
        bp.run(rng.bipolar());
        double env = t < 0.004 ? t / 0.004 : expE(-(t - 0.004) / 0.12);
        double w = sinTurns(whump.advance(55 + 40 * expE(-t / 0.03))) * expE(-t / 0.04);
        return bp.band() * env + 0.3 * w;
    });
}

Samples chainsaw(Rng& rng) {
    // Idles at 28 Hz, revs to 115 by 0.55 s and sinks to 70 at the end. With no return type
    // declared, every branch must return a double, hence 28.0.
    auto rate = [](double t) {  // firing rate of the engine, Hz
        if (t < 0.15) return 28.0;
        if (t < 0.55) return 28 + 87 * smoothstep((t - 0.15) / 0.4);
        if (t < 0.9) return 115 + 6 * sinTurns(1.1 * (t - 0.55));
        return 115 - 45 * smoothstep((t - 0.9) / 0.4);
    };
    Phase engine, half;
    Svf chain, tone;
    chain.set(2800, 1.5);
    tone.set(3500, 0.7);
    return render(1.3, [&](double t) {
        double f = rate(t);
        double saw = sawBlep(engine.advance(f), f / kRate);
        double body = tanhApprox(
            2.5 * (0.6 * saw + 0.4 * pulseBlep(half.advance(f / 2), f / 2 / kRate, 0.3)));
        chain.run(rng.bipolar());
        // The noise pulses with the saw, between 0.4 and about 1, so the teeth rattle in time with
        // the engine. f / 115 ties their level to the revs: about 0.24 at idle.
        double teeth = chain.band() * (0.4 + 0.3 * (1 + saw)) * (f / 115);
        tone.run(body + 0.8 * teeth);
        return tone.low() * gate(t, 0, 0.02, 1.3, 0.12);
    });
}

// ---- roulette ----

const std::vector<Mode> kPeg{{1, 0.04, 1}, {2.3, 0.03, 0.6}, {3.6, 0.02, 0.4}};

Samples rouletteSpin(Rng& rng) {
    const double length = 1.6;
    Hits hits;
    double t = 0;
    for (int k = 0; t < length - 0.05; ++k) {
        hits.push_back({t, (0.8 + 0.2 * rng.uniform()) * (k % 2 ? 0.85 : 1)});
        // The gap shrinks from 1/8 s to 1/22 s over the first half second and then holds.
        t += 1 / (8 + 14 * std::min(1.0, t / 0.5));
    }
    Samples s = struck(1650, kPeg, hits, length, 0.0004);
    Svf lp;
    lp.set(800, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double u = timeOf(i);
        lp.run(rng.bipolar());
        // The wheel keeps turning on screen; its sound steps back after a second.
        double fade = u < 1.1 ? 1 : 1 - smoothstep((u - 1.1) / 0.5);
        s[i] = fade * (s[i] + 0.12 * std::min(1.0, u / 0.3) * lp.low());
    }
    return s;
}

Samples rouletteStop(Rng& rng) {
    // The arrow slows like a sine ease-out: its speed falls as cos, to rest.
    const double stop = 0.7, length = 1.1, startRate = 30;
    Hits hits;
    double p = 0;
    for (int i = 0; i < samplesFor(stop); ++i) {
        double t = timeOf(static_cast<size_t>(i));
        double before = p;
        // Sums the speed into a distance in pegs. Over a quarter turn of cosine it comes to 30 *
        // 0.7 * 2 / pi = 13.4, so 13 ticks are heard.
        p += startRate * cosTurns(t / stop / 4) / kRate;
        // A tick for each whole peg passed. p moves by at most 30 / 44100 per sample, so none can
        // be skipped.
        if (static_cast<int>(p) != static_cast<int>(before))
            hits.push_back({t, 0.8 + 0.2 * rng.uniform()});
    }
    Samples s = struck(1650, kPeg, hits, length, 0.0004);
    // The final catch: a heavier, lower click and a knock.
    mixInto(s,
            struck(900, {{1, 0.08, 1}, {2.1, 0.05, 0.6}, {3.3, 0.03, 0.3}}, {{0, 1}}, 0.3, 0.0005),
            stop + 0.03, 1.2);
    Phase thump;
    Samples knock = render(0.2, [&](double t) {
        return sinTurns(thump.advance(150)) * pluckEnvelope(t, 0.001, 0.15);
    });
    mixInto(s, knock, stop + 0.03, 0.5);
    // Fixes the length whatever was mixed in. The added layers end by 0.73 + 0.3 = 1.03 s, so with
    // these times nothing of them is cut.
    s.resize(static_cast<size_t>(samplesFor(length)));
    return s;
}

// ---- police ----

Samples siren(Rng&) {
    // "Wee-woo": two horn tones, 0.4 s each, gliding into one another.
    auto pitch = [](double t) {
        const double hi = 960, lo = 720, seg = 0.4;
        // Even segments are high, odd ones low. At 0.5 s, k is 1 and into 0.1, past the 0.05 s
        // glide, so the pitch is 720 Hz.
        int k = static_cast<int>(t / seg);
        double into = t - k * seg;
        double now = k % 2 ? lo : hi, before = k % 2 ? hi : lo;
        if (k == 0) return hi;
        return before + (now - before) * smoothstep(into / 0.05);
    };
    Phase a, b;
    Svf horn;
    horn.set(1300, 0.8);
    // Four full tones take 1.6 s; the last 0.1 s starts a fifth, high one, which is heard only
    // under the closing fade.
    return render(1.7, [&](double t) {
        double f = pitch(t);
        double v =
            0.6 * sawBlep(a.advance(f), f / kRate) + 0.4 * pulseBlep(b.advance(f), f / kRate);
        horn.run(v);
        return tanhApprox(1.8 * (horn.band() + 0.25 * v)) * gate(t, 0, 0.06, 1.7, 0.2);
    });
}

Samples copHit(Rng& rng) {
    Phase thump, bonk;
    Svf slap;
    slap.set(1800, 0.7);
    return render(0.45, [&](double t) {
        slap.run(rng.bipolar());
        double low =
            sinTurns(thump.advance(55 + 110 * expE(-t / 0.02))) * pluckEnvelope(t, 0.001, 0.15);
        double f = 320 + 380 * expE(-t / 0.07);
        // Runs from the start although the gate opens at 0.02 s, so the tone enters with its pitch
        // already on the way down, near 606 Hz. The overtone doubles the same phase and stays
        // locked to it.
        double p = bonk.advance(f);
        double tone = (sinTurns(p) + 0.3 * sinTurns(2 * p)) * gate(t, 0.02, 0.005, 0.32, 0.12);
        return low + 0.8 * slap.band() * expE(-t / 0.008) + 0.35 * tone;
    });
}

Samples arrest(Rng& rng) {
    // The cuffs' ratchet, then the cell door.
    Samples s =
        struck(3100, {{1, 0.06, 1}, {1.47, 0.05, 0.7}, {2.09, 0.04, 0.5}, {2.56, 0.03, 0.4}},
               {{0, 0.7}, {0.05, 0.6}, {0.1, 0.8}}, 1.3, 0.0002);
    // Clang and slam both start here. The clang's 0.95 s ends at 1.3 s, the length given to the
    // ratchet, so a later door makes mixInto lengthen the sound.
    const double door = 0.35;
    mixInto(s,
            struck(138,
                   {{1, 1.0, 1},
                    {2.04, 0.8, 0.8},
                    {2.9, 0.7, 0.6},
                    {4.4, 0.5, 0.5},
                    {5.8, 0.4, 0.35},
                    {7.9, 0.3, 0.25},
                    {11.3, 0.2, 0.15}},
                   {{0, 1}}, 0.95, 0.002),
            door, 1.2);
    Phase boom;
    Svf crash;
    crash.set(2500, 0.6);
    Samples slam = render(0.3, [&](double t) {
        crash.run(rng.bipolar());
        return sinTurns(boom.advance(70)) * pluckEnvelope(t, 0.001, 0.2) +
               0.4 * crash.band() * expE(-t / 0.02);
    });
    mixInto(s, slam, door, 0.8);
    return withRoom(s, 0.3, 0.6, 0.3);
}

// ---- the agent ----

Samples phoneRing(Rng& rng) {
    // Two bells and a clapper between them, striking each twenty times a second.
    Hits left, right;
    // Each burst is 18 strikes 0.025 s apart, shared in turn by the two bells, which leaves 0.05 s
    // between strikes on one bell. The second burst follows a pause of about 0.2 s.
    for (double burst : {0.0, 0.65})
        for (int k = 0; k < 18; ++k) {
            double strength = 0.6 + 0.2 * rng.uniform();
            (k % 2 ? right : left).push_back({burst + k * 0.025, strength});
        }
    const std::vector<Mode> gong{{1, 0.5, 1}, {2.38, 0.35, 0.45}, {4.1, 0.2, 0.25}};
    // Both bursts go through one call per bell, so the ring left from the first carries on under
    // the second.
    Samples s = struck(1180, gong, left, 1.6, 0.0004);
    mixInto(s, struck(1410, gong, right, 1.6, 0.0004), 0, 0.9);
    return s;
}

Samples spySting(Rng& rng) {
    Samples s = silence(2.5);
    struct Pluck {
        double at, length;
        int midi;
    };
    for (const Pluck& p : {Pluck{0, 0.22, 40}, Pluck{0.24, 0.2, 43}, Pluck{0.44, 0.2, 47},
                           Pluck{0.64, 0.2, 46}, Pluck{0.84, 0.18, 45}})
        mixInto(s, twang(rng, midiHz(p.midi), p.length, 1), p.at, 0.8);
    // The stab: minor with a major seventh and a ninth, over the low string ringing out.
    const double stab = 1.05;
    for (int n : {52, 55, 59, 63, 66}) mixInto(s, mutedBrass(midiHz(n), 0.35, 0.9), stab, 0.22);
    Samples low = twang(rng, midiHz(40), 1.1, 1);
    // A 6 Hz tremolo between half and full level, applied to the finished pluck.
    for (size_t i = 0; i < low.size(); ++i) low[i] *= 0.75 + 0.25 * sinTurns(6 * timeOf(i));
    mixInto(s, low, stab, 0.9);
    return withRoom(s, 0.35, 0.7, 0.0);
}

// ---- the robbers' cries ----

using namespace vowel;

Samples slimMan(Rng& rng) {  // a sly "hee-hee-hee"
    // Fields not named here keep the defaults of VoiceStyle. Designated fields must be named in
    // the order in which the struct declares them.
    const VoiceStyle v{.formantScale = 1.12, .breathiness = 0.1, .jitter = 0.2};
    return speak(rng,
                 {{0, 0.1, 58, 56, I, E, 0.035, 1},
                  {0.17, 0.1, 57, 55, I, E, 0.035, 0.9},
                  {0.34, 0.14, 56, 52, I, E, 0.035, 0.85}},
                 v, 0.62);
}

Samples middleMan(Rng& rng) {  // a hearty "ha-ha!"
    const VoiceStyle v{.breathiness = 0.06};
    return speak(rng, {{0, 0.13, 50, 48, A, A, 0.05, 1}, {0.22, 0.2, 51, 46, A, O, 0.05, 0.95}}, v,
                 0.6);
}

Samples fatMan(Rng& rng) {  // a deep "ho-ho-ho"
    const VoiceStyle v{.formantScale = 0.86, .breathiness = 0.08, .growl = 0.15};
    return speak(rng,
                 {{0, 0.16, 43, 41, O, O, 0.06, 1},
                  {0.26, 0.16, 43, 41, O, O, 0.06, 0.9},
                  {0.52, 0.28, 43, 38, O, U, 0.06, 0.85}},
                 v, 0.95);
}

Samples mask(Rng& rng) {  // heavy breathing through a mask, then a low laugh
    const VoiceStyle v{
        .formantScale = 0.92, .breathiness = 0.5, .jitter = 0.3, .growl = 0.2, .muffle = 1300};
    return speak(rng,
                 {{0, 0.12, 45, 44, Er, Er, 0.12, 0.7},
                  {0.3, 0.12, 45, 44, Er, Er, 0.1, 0.7},
                  {0.58, 0.3, 47, 42, A, Er, 0.1, 1}},
                 v, 1.0);
}

Samples demon(Rng& rng) {  // a booming "mwa-ha-ha-ha" in a cavern
    const VoiceStyle v{
        .formantScale = 0.72, .jitter = 0.2, .growl = 0.6, .muffle = 4500, .drive = 1.5};
    Samples s = speak(rng,
                      {{0, 0.22, 38, 40, M, A, 0.0, 1},
                       {0.32, 0.12, 40, 39, A, A, 0.04, 0.9},
                       {0.5, 0.12, 39, 38, A, A, 0.04, 0.85},
                       {0.68, 0.3, 38, 33, A, O, 0.04, 0.9}},
                      v, 1.05);
    // Of the cries, this is the only one put in a room, for the cavern; the room is added to the
    // finished voice.
    return withRoom(s, 0.4, 0.8, 0.35);
}

Samples zombie(Rng& rng) {  // a long wobbling moan
    const VoiceStyle v{.formantScale = 0.9,
                       .breathiness = 0.3,
                       .jitter = 1.0,
                       .vibratoDepth = 0.4,
                       .vibratoHz = 3,
                       .growl = 0.45,
                       .muffle = 3000,
                       .drive = 0.8};
    return speak(rng, {{0, 0.85, 45, 40, U, Er, 0.1, 1}}, v, 1.05);
}

Samples alien(Rng& rng) {  // quick ring-modulated babble
    // Breathiness and jitter are set to 0 explicitly, as leaving them out would mean their
    // defaults and not necessarily none.
    const VoiceStyle v{.formantScale = 1.5,
                       .breathiness = 0,
                       .jitter = 0,
                       .vibratoDepth = 0.8,
                       .vibratoHz = 14,
                       .ringHz = 330};
    return speak(rng,
                 {{0, 0.08, 81, 86, I, I, 0.01, 1},
                  {0.11, 0.08, 78, 74, U, U, 0.01, 0.9},
                  {0.22, 0.08, 84, 88, I, I, 0.01, 1},
                  {0.33, 0.14, 86, 79, E, I, 0.01, 0.9}},
                 v, 0.55);
}

}  // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. It
// names the builders without running them, and it is the one way to reach them from outside, since
// they have internal linkage. The shared signature, an Rng& in and Samples out, lets them all
// stand in the same column.
const std::vector<EffectDef>& effects() {
    static const std::vector<EffectDef> list{
        {"sound/button1.wav", "a button click: a soft tick with a small low knock", -20, button},
        {"sound/upgrade.wav", "level up: a quick rising chip arpeggio over an upward sweep", -17,
         upgrade},
        {"sound/hire.wav", "hired or bought: a register's clack, its bell and two coins", -16,
         hire},
        {"sound/fire.wav", "a blacklist target fired: the FIRED stamp slammed down on the file",
         -15, fire},
        {"sound/starscore_get.wav",
         "a star won: a glockenspiel run up a major pentatonic scale, a chord and glints", -16,
         starscore},
        {"sound/gold_s.wav", "a tap's gold: one small coin's tink", -21, goldSmall},
        {"sound/gold_h.wav", "a haul of gold: three coins and the pouch they fall into", -17,
         goldBig},
        {"sound/ninja.wav", "the ninja's puff of smoke: a falling whoosh of noise and a soft thump",
         -18, ninja},
        {"sound/chainsaw.wav", "a chainsaw pulled, revved and let down", -18, chainsaw},
        {"sound/rolling1.wav",
         "the roulette spinning up: a pointer ticking over pegs faster and faster", -18,
         rouletteSpin},
        {"sound/rolling2.wav",
         "the roulette stopping: the ticks slow to rest and the pointer catches", -18,
         rouletteStop},
        {"sound/success.wav", "success: a bright rising fanfare on a major chord", -15, success},
        {"sound/failed.mp3", "failure: a muted trombone sliding sadly down four notes", -15, failed,
         true},
        {"sound/cop.wav", "a police siren: two horn tones, wee-woo, twice", -16, siren},
        {"sound/cop_hit.wav", "a cartoon punch: thump, slap and a falling bonk", -15, copHit},
        {"sound/arrest.wav", "arrested: the cuffs ratchet shut, the cell door clangs", -15, arrest},
        {"sound/slim_man.wav", "the slim robber's sly giggle: hee-hee-hee", -17, slimMan},
        {"sound/middle_man.wav", "the middle-sized robber's hearty laugh: ha-ha!", -17, middleMan},
        {"sound/mask.wav", "the masked robber: heavy breathing through a mask, then a low laugh",
         -17, mask},
        {"sound/fat_man.wav", "the fat robber's deep ho-ho-ho", -17, fatMan},
        {"sound/demon.wav", "the demon's booming mwa-ha-ha-ha in a cavern", -17, demon},
        {"sound/zombie.wav", "the zombie's long wobbling moan", -17, zombie},
        {"sound/alien.wav", "the alien's quick ring-modulated babble", -17, alien},
        {"sound/Ring.wav", "an old telephone's bells: ring-ring", -16, phoneRing},
        {"sound/007.wav",
         "a spy sting: a twangy guitar line, a minor-major brass stab, the low string ringing", -15,
         spySting},
        {"sound/rubi.wav", "a gem: crystal chimes rising, with sparkles", -17, gem},
        {"sound/coindrop.wav", "a reward: a shower of coins onto a pile", -16, coindrop},
    };
    return list;
}

}  // namespace assetgen::audio
