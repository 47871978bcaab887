/*
 * Synthesises single notes and drum hits as buffers of doubles, and adds panning and reverb. Most
 * instruments size a buffer for the note and its release, then for each sample advance an
 * oscillator or draw noise, filter it and scale it by an envelope. Oscillators and filters carry
 * state from one sample to the next, so each must be stepped once per sample and in order. The
 * noisy instruments draw from the caller's Rng, so the order in which they are called affects the
 * sound.
 */
#include "audio/Instruments.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Never empty: a zero or negative length still gives one silent sample.
Samples buffer(double seconds) {
    return Samples(static_cast<size_t>(std::max(1, samplesFor(seconds))), 0.0);
}

double timeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Semitones to a frequency ratio.
double semis(double s) {
    return pow2(s / 12);
}

// A slow vibrato that starts after `delay` and grows in over 0.2 s.
double vibrato(double t, double delay, double rate, double depth) {
    // The result multiplies a frequency, so 1 means no change. The sine is timed from the end of
    // the delay and starts at zero, so the pitch does not jump. With depth 0.12, the swing is
    // limited to 0.06 semitones 0.1 s after the delay.
    if (t < delay || depth <= 0) return 1;
    double grow = std::min(1.0, (t - delay) / 0.2);
    return semis(depth * grow * sinTurns(rate * (t - delay)));
}

// Sum of sine partials, each with its own ring time; held for `held`
// seconds, then damped to silence over `damp` seconds.
struct Partial {
    // ratio multiplies the note's frequency, gain is the starting level, and ringSeconds sets the
    // decay while the note is held.
    double ratio, gain, ringSeconds;
};
Samples additive(double hz, const std::vector<Partial>& partials, double held, double damp,
                 double attack, double total) {
    Samples s = buffer(total);
    const double dampK = decayFactor(damp);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // Partials close to or above half the sample rate would fold back as false lower tones, so
        // they are left out.
        if (f >= 0.45 * kRate) continue;
        Phase ph;
        double amp = p.gain, k = decayFactor(p.ringSeconds);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = timeOf(i);
            // An attack of 0 never reaches the division, because t is never below 0.
            double a = t < attack ? t / attack : 1;
            s[i] += amp * a * sinTurns(ph.advance(f));
            // Damping multiplies the running level on top of the natural decay, so the release
            // carries on from wherever the note had got to, without a step.
            amp *= t < held ? k : k * dampK;
        }
    }
    return s;
}

}  // namespace

Samples fmBell(double hz, double ringSeconds, double ratio, double index) {
    Samples s = buffer(ringSeconds);
    Phase carrier, mod;
    double amp = 1, idx = index;
    // The modulation fades in about a third of the amplitude's time, so the bell starts bright and
    // ends close to a plain sine.
    const double ampK = decayFactor(ringSeconds), idxK = decayFactor(ringSeconds * 0.35);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // The index is in radians but phases are in turns, hence the division: an index of 2
        // swings the phase by about 0.32 turns.
        double pm = sinTurns(mod.advance(hz * ratio)) * idx / kTwoPi;
        // A one-millisecond ramp keeps the onset from clicking.
        double a = t < 0.001 ? t / 0.001 : 1;
        s[i] = a * amp * sinTurns(carrier.advance(hz) + pm);
        amp *= ampK;
        idx *= idxK;
    }
    return s;
}

Samples coin(double hz, double seconds, double bounce) {
    // The modes of a small thin disc: inharmonic, bright, quickly gone.
    static const std::vector<Mode> modes{
        {1, 0.30, 1}, {1.59, 0.22, 0.7}, {2.47, 0.16, 0.5}, {3.36, 0.11, 0.35}, {4.8, 0.07, 0.2}};
    return struck(hz, modes, {{0, 1}, {0.04, bounce}}, seconds, 0.0004);
}

Samples vibes(double hz, double seconds, double velocity) {
    // The quarter second leaves room for the damping after release, and the cap equals the longest
    // partial's ring. A 1 s note takes 1.25 s; notes held past 2.35 s are cut at 2.6 s.
    const double total = std::min(seconds + 0.25, 2.6);
    // Overtones are scaled by velocity here and again with the whole sound below, so they fall
    // with its square: at 0.5 they have a quarter of their full level while the fundamental has
    // half. Soft notes are therefore duller as well as quieter.
    Samples s = additive(hz, {{1, 1, 2.6}, {4, 0.22 * velocity, 0.6}, {10, 0.06 * velocity, 0.15}},
                         seconds, 0.18, 0.001, total);
    for (size_t i = 0; i < s.size(); ++i)  // the motor's slow tremolo
        s[i] *= velocity * (0.85 + 0.15 * sinTurns(5.2 * timeOf(i)));
    return s;
}

Samples ePiano(double hz, double seconds, double velocity) {
    const double total = std::min(seconds + 0.25, 3.0);
    Samples s = buffer(total);
    Phase carrier, mod, tine;
    // Velocity raises the modulation depth and the tine level, so harder notes are brighter and
    // not just louder.
    double amp = 1, idx = 0.4 + 1.4 * velocity, tineAmp = 0.12 * velocity;
    const double ampK = decayFactor(3.0), dampK = decayFactor(0.2), idxK = decayFactor(1.2),
                 tineK = decayFactor(0.06);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // The constant 0.15 stays when idx has decayed, so a long note keeps a little colour.
        double pm = sinTurns(mod.advance(hz)) * (idx + 0.15) / kTwoPi;
        double a = t < 0.002 ? t / 0.002 : 1;
        s[i] = a * velocity * amp *
               (sinTurns(carrier.advance(hz) + pm) + tineAmp * sinTurns(tine.advance(hz * 14)));
        amp *= t < seconds ? ampK : ampK * dampK;
        idx *= idxK;
        tineAmp *= tineK;
    }
    return s;
}

Samples chipLead(double hz, double seconds, double width, double vibratoDepth) {
    Samples s = buffer(seconds + 0.04);
    Phase ph;
    Svf lp;
    // The cutoff follows the pitch, to keep the timbre alike across notes, until the cap takes
    // over above 1500 Hz.
    lp.set(std::min(hz * 8, 12000.0), 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = hz * vibrato(t, 0.08, 6, vibratoDepth);
        lp.run(pulseBlep(ph.advance(f), f / kRate, width));
        // The same total length sizes the buffer and goes to gate, so the two must change
        // together.
        s[i] = lp.low() * gate(t, 0, 0.003, seconds + 0.04, 0.035);
    }
    return s;
}

Samples uprightBass(Rng& rng, double hz, double seconds, double velocity) {
    // Higher partials ring for less time, so the note darkens as it sounds.
    Samples s = additive(hz,
                         {{1, 1, 1.8},
                          {2, 0.7, 0.9},
                          {3, 0.45, 0.5},
                          {4, 0.25, 0.3},
                          {5, 0.12, 0.2},
                          {6, 0.06, 0.15}},
                         seconds, 0.06, 0.004, seconds + 0.12);
    Svf finger;
    finger.set(900, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // Noise is drawn for the whole note though the finger sound is brief, so the number of Rng
        // draws depends only on the buffer's length.
        finger.run(rng.bipolar());
        s[i] = velocity * (s[i] + 0.5 * finger.low() * gate(t, 0, 0.001, 0.012, 0.008));
    }
    return s;
}

Samples pizzicato(double hz, double seconds, double velocity) {
    Samples s = additive(hz, {{1, 1, 0.55}, {2, 0.5, 0.3}, {3, 0.3, 0.18}, {4, 0.15, 0.1}}, seconds,
                         0.05, 0.002, seconds + 0.1);
    for (double& v : s) v *= velocity;
    return s;
}

Samples mutedBrass(double hz, double seconds, double velocity) {
    Samples s = buffer(seconds + 0.1);
    Phase a, b;
    Svf lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = hz * vibrato(t, 0.25, 5.5, 0.12);
        // The mute's "wah": the tone opens quickly, then settles darker.
        double bright = t < 0.04 ? t / 0.04 : 0.4 + 0.6 * expE(-(t - 0.04) / 0.15);
        // The cutoff moves with bright, so it is set again for each sample. At full velocity it
        // opens from 1.5 to 5.5 times the pitch in 0.04 s, then settles towards 3.1 times.
        lp.set(hz * (1.5 + 4 * velocity * bright), 0.9);
        // The second saw is 0.07 semitones sharp, so the pair beats slowly and sounds thicker.
        double fb = f * semis(0.07);
        lp.run(0.5 * (sawBlep(a.advance(f), f / kRate) + sawBlep(b.advance(fb), fb / kRate)));
        s[i] = velocity * lp.low() * gate(t, 0, 0.025, seconds + 0.1, 0.09);
    }
    return s;
}

Samples darkPad(double hz, double seconds, double velocity) {
    const double release = 1.2;
    Samples s = buffer(seconds + release);
    Phase ph[3];
    // Staggered starting phases keep the three saws from jumping together at the onset.
    ph[1].t = 0.33;
    ph[2].t = 0.67;
    const double detune[3] = {semis(-0.09), 1, semis(0.08)};
    Svf lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // The cutoff drifts over a 5 s cycle, so updating it every 32 samples is enough and saves
        // work. Sample 0 passes the test, so the filter is set before its first use.
        if (i % 32 == 0)
            lp.set(std::min(600 + hz * 1.2, 3000.0) * (1 + 0.15 * sinTurns(0.2 * t)), 0.7);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            double f = hz * detune[k];
            v += sawBlep(ph[k].advance(f), f / kRate);
        }
        lp.run(v / 3);
        // A half-cosine fade-in: 0 at the start, 0.5 at 0.35 s and 1 at 0.7 s, with no corner at
        // either end.
        double env = t < 0.7 ? 0.5 - 0.5 * cosTurns(t / 1.4) : 1;
        // The release spans five time constants of 0.24 s, which brings the level below 1% by the
        // end. It multiplies the fade-in, so a note released before 0.7 s still starts its release
        // from its current level.
        if (t > seconds) env *= expE(-(t - seconds) / (release / 5));
        s[i] = velocity * env * lp.low() * gate(t, 0, 0, seconds + release, 0.05);
    }
    return s;
}

Samples reed(Rng& rng, double hz, double seconds, double velocity) {
    Samples s = buffer(seconds + 0.12);
    Phase ph;
    Svf lp, breath;
    lp.set(std::min(hz * 5, 5000.0), 0.7);
    breath.set(2200, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = hz * vibrato(t, 0.3, 4.8, 0.1);
        // A width of 0.5 makes a square wave, whose odd harmonics give the hollow reed tone.
        lp.run(pulseBlep(ph.advance(f), f / kRate, 0.5));
        breath.run(rng.bipolar());
        s[i] =
            velocity * (lp.low() + 0.04 * breath.band()) * gate(t, 0, 0.05, seconds + 0.12, 0.11);
    }
    return s;
}

Samples twang(Rng& rng, double hz, double seconds, double velocity) {
    Samples y = buffer(seconds + 0.15);
    // The string is a feedback loop one period long, counted in samples and kept fractional, since
    // rounding it would put high notes out of tune.
    const double period = static_cast<double>(kRate) / hz;
    const double delay = period - 0.5;  // the averaging below adds half a sample
    OnePole pick;
    pick.set(2000);
    // Noise feeds the string for one period only; after that the loop sustains itself.
    const size_t burst = static_cast<size_t>(period);
    // Reads between two samples by linear interpolation; before the start the string is silent.
    // With a period of 100.25 the delay is 99.75, so sample 100 reads position 0.25: 0.75 of y[0]
    // plus 0.25 of y[1].
    auto at = [&](double pos) {
        if (pos < 0) return 0.0;
        size_t i = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(i);
        return y[i] * (1 - frac) + (i + 1 < y.size() ? y[i + 1] : 0) * frac;
    };
    for (size_t n = 0; n < y.size(); ++n) {
        double t = timeOf(n);
        double excite = n < burst ? pick.lowpass(rng.bipolar()) : 0;
        double g = t < seconds ? 0.997 : 0.93;  // the palm mutes the string at the note's end
        double pos = static_cast<double>(n) - delay;
        // Averaging two neighbours takes more from the high frequencies on each trip round the
        // loop, so the pluck mellows as it rings. g must stay below 1 for the sound to die away.
        y[n] = excite + g * 0.5 * (at(pos) + at(pos - 1));
    }
    Svf cabinet;  // a small amp's speaker takes the fizz off the drive
    cabinet.set(4500, 0.7);
    for (double& v : y) {
        // Dividing by the drive restores the level of quiet samples, so mostly the peaks are
        // squashed. Velocity comes after the drive and so changes loudness but not the amount of
        // distortion.
        cabinet.run(tanhApprox(1.6 * v) / 1.6);
        v = velocity * cabinet.low();
    }
    return y;
}

Samples kick(Rng& rng, double velocity, double punch) {
    Samples s = buffer(0.45);
    Phase ph;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // With punch 1 the pitch falls from 145 Hz towards 45 Hz, reaching about 82 Hz after 0.03
        // s. With punch 0 it stays at 45 Hz and the click vanishes too.
        double f = 45 + 100 * punch * expE(-t / 0.03);
        double body = sinTurns(ph.advance(f)) * pluckEnvelope(t, 0.001, 0.4);
        double click = 0.3 * punch * rng.bipolar() * expE(-t / 0.002);
        s[i] = velocity * (body + click);
    }
    return s;
}

Samples snare(Rng& rng, double velocity) {
    Samples s = buffer(0.3);
    Phase a, b;
    Svf hp;
    hp.set(1500, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double tone = (sinTurns(a.advance(180)) + 0.6 * sinTurns(b.advance(330))) *
                      pluckEnvelope(t, 0.001, 0.12);
        hp.run(rng.bipolar());
        // The noise gets a longer envelope than the two drum tones, so the rattle outlasts the
        // body.
        s[i] = velocity * (0.5 * tone + 0.8 * hp.high() * pluckEnvelope(t, 0.001, 0.22));
    }
    return s;
}

Sizzle::Sizzle(double highpassHz, double bandHz, double bandQ, double bandGain)
    : bandGain_(bandGain) {
    hp_.set(highpassHz, 0.7);
    top_.set(bandHz, bandQ);
}

double Sizzle::run(double noise) {
    // Both filters take the same noise sample and keep state, so call this once per output sample.
    hp_.run(noise);
    top_.run(noise);
    return hp_.high() + bandGain_ * top_.band();
}

Samples hat(Rng& rng, double velocity, double ringSeconds) {
    Samples s = buffer(ringSeconds);
    Sizzle metal(7000, 10500, 1.2, 0.5);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = velocity * metal.run(rng.bipolar()) * pluckEnvelope(timeOf(i), 0.0005, ringSeconds);
    return s;
}

Samples ride(Rng& rng, double velocity) {
    Samples ping = fmBell(5200, 0.9, 1.41, 3);
    Samples s = hat(rng, 1, 0.8);
    // The ping is rendered longer than the hat (0.9 s against 0.8 s), so indexing it by the hat's
    // length stays in range. Keep it at least that long if either time changes.
    for (size_t i = 0; i < s.size(); ++i) s[i] = velocity * (0.5 * s[i] + 0.2 * ping[i]);
    return s;
}

Samples rim(Rng& rng, double velocity) {
    Samples s =
        struck(1750, {{1, 0.05, 1}, {2.3, 0.03, 0.5}, {3.4, 0.02, 0.3}}, {{0, 1}}, 0.08, 0.0003);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = velocity * (s[i] + 0.3 * rng.bipolar() * expE(-timeOf(i) / 0.001));
    return s;
}

Samples shaker(Rng& rng, double velocity) {
    Samples s = buffer(0.09);
    Svf bp;
    bp.set(6500, 1.2);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        bp.run(rng.bipolar());
        // Noise rises for 6 ms, then decays with a 12 ms time constant; by the end of the 0.09 s
        // buffer that is seven constants, about a thousandth of the peak.
        double env = t < 0.006 ? t / 0.006 : expE(-(t - 0.006) / 0.012);
        s[i] = velocity * bp.band() * env;
    }
    return s;
}

Samples tom(Rng& rng, double hz, double velocity) {
    Samples s = buffer(0.5);
    Phase ph;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        // The pitch starts half as high again and settles on hz: a 100 Hz tom begins at 150 Hz and
        // is near 118 Hz after 0.02 s.
        double f = hz * (1 + 0.5 * expE(-t / 0.02));
        s[i] = velocity * (sinTurns(ph.advance(f)) * pluckEnvelope(t, 0.001, 0.45) +
                           0.15 * rng.bipolar() * expE(-t / 0.003));
    }
    return s;
}

Samples swell(Rng& rng, double seconds) {
    Samples s = buffer(seconds);
    Sizzle metal(3000, 8000, 1.0, 0.6);
    for (size_t i = 0; i < s.size(); ++i) {
        double u = timeOf(i) / seconds;
        // The cubic rise keeps most of the energy near the end: halfway through, the level is only
        // an eighth. The closing gate takes the last few milliseconds down.
        s[i] = metal.run(rng.bipolar()) * u * u * u * gate(timeOf(i), 0, 0, seconds, 0.006);
    }
    return s;
}

std::pair<double, double> panGains(double pan) {
    // Squared cosine and sine add up to 1, so loudness holds across the field: the centre gives
    // about 0.707 on each side, and full right gives 0 and 1.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) / 8;  // 0 .. a quarter turn
    return {cosTurns(angle), sinTurns(angle)};
}

Reverb::Reverb(double roomSize, double damping)
    : feedback_(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0)),
      damping_(std::clamp(damping, 0.0, 1.0)) {
    // Lengths are in samples, so the delay times depend on the sample rate. They differ from each
    // other so that the echoes do not pile up at one interval.
    static const size_t combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const size_t passLengths[4] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
        size_t spread = side ? 23 : 0;  // the right side's delays differ a little: width
        for (int k = 0; k < 8; ++k) combs_[side][k].buf.assign(combLengths[k] + spread, 0.0);
        for (int k = 0; k < 4; ++k) passes_[side][k].buf.assign(passLengths[k] + spread, 0.0);
    }
}

std::pair<double, double> Reverb::run(double x) {
    double out[2];
    // Eight combs with strong feedback are summed on each side, so the input is turned well down
    // first.
    const double in = 0.03 * x;
    for (int side = 0; side < 2; ++side) {
        double sum = 0;
        for (Comb& c : combs_[side]) {
            double y = c.buf[c.i];
            // A lowpass inside the loop: each pass loses some treble, more so with higher damping,
            // as in a furnished room.
            c.store = y * (1 - damping_) + c.store * damping_;
            // The slot just read holds the oldest sample; overwriting it before moving on makes
            // the delay exactly the buffer's length.
            c.buf[c.i] = in + c.store * feedback_;
            if (++c.i == c.buf.size()) c.i = 0;
            sum += y;
        }
        // The allpasses run in series, each taking the previous one's output. They multiply the
        // echoes into a smooth wash without favouring particular pitches.
        for (Allpass& a : passes_[side]) {
            double b = a.buf[a.i];
            double y = b - sum;
            a.buf[a.i] = sum + b * 0.5;
            if (++a.i == a.buf.size()) a.i = 0;
            sum = y;
        }
        out[side] = sum;
    }
    return {out[0], out[1]};
}

Samples withRoom(const Samples& dry, double wet, double roomSize, double tail) {
    Reverb room(roomSize, 0.35);
    Samples out(dry.size() + static_cast<size_t>(samplesFor(tail)), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        // Silence is fed in once the dry sound ends, so the extra samples hold the reverb's decay.
        double x = i < dry.size() ? dry[i] : 0;
        auto [l, r] = room.run(x);
        // The dry sound stays at full level; wet scales the average of the two reverb sides.
        out[i] = x + wet * 0.5 * (l + r);
    }
    return out;
}

}  // namespace assetgen::audio
