/*
 * Turns formulas into buffers of samples for synthesised sound. The math rests on two series,
 * sinTurns and pow2; cosines, exponentials, decay times and decibel gains are reduced to one of
 * them. Filters and resonators work out their coefficients up front and carry state from sample to
 * sample, so one object serves one signal, fed in time order. struck and mixInto build up buffers
 * by adding, without limiting the level. finish comes last: it removes DC and fades the edges
 * before it measures loudness and peak, because both steps change what is measured.
 */
#include "audio/Dsp.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen::audio {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLog2E = 1.4426950408889634;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLog2Of1000 = 9.965784284662087;  // a fall of 60 dB, in halvings

// Correction that smooths a jump at phase 0, with t in [0, 1) and dt the phase step per sample. It
// climbs from 0 to 1 over the last step before the wrap, restarts at -1 and is back at 0 one step
// later; elsewhere it is 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        double x = t / dt;
        return x + x - x * x - 1;
    }
    if (t > 1 - dt) {
        double x = (t - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}
}  // namespace

double sinTurns(double turns) {
    double r = turns - std::floor(turns + 0.5);  // [-0.5, 0.5)
    if (r > 0.25)
        r = 0.5 - r;
    else if (r < -0.25)
        r = -0.5 - r;
    double x = r * kTwoPi;  // [-pi/2, pi/2], where the series converges fast
    double x2 = x * x;
    double s = 1;  // Taylor series to x^19, nested
    for (int k = 18; k >= 2; k -= 2) s = 1 - x2 / (k * (k + 1)) * s;
    return x * s;
}

double cosTurns(double turns) {
    return sinTurns(turns + 0.25);
}

double pow2(double x) {
    // Zero below 2^-1000 and the cap at 2^1000 keep the exponent given to ldexp within a double's
    // range, so a large x can't give infinity.
    if (x < -1000) return 0;
    if (x > 1000) x = 1000;
    double n = std::floor(x);
    double y = (x - n - 0.5) * kLn2;  // 2^x = 2^n * sqrt(2) * e^y with |y| <= 0.35
    double e = 1;                     // Taylor series to y^12, nested
    for (int k = 12; k >= 1; --k) e = 1 + y / k * e;
    return std::ldexp(e * 1.4142135623730951, static_cast<int>(n));
}

double expE(double x) {
    return pow2(x * kLog2E);
}

double tanhApprox(double x) {
    if (x > 20) return 1;
    if (x < -20) return -1;
    double e = expE(2 * x);
    return (e - 1) / (e + 1);
}

double midiHz(double note) {
    return 440 * pow2((note - 69) / 12);
}

double decayFactor(double seconds) {
    if (seconds <= 0) return 0;
    return pow2(-kLog2Of1000 / (seconds * kRate));
}

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

Rng Rng::forName(const std::string& name) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    // Unsigned, so that bytes above 127 hash alike whether the platform's char is signed or not.
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return Rng(h);
}

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding can't
    // reach 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

int Rng::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(uniform() * n);
}

double sawBlep(double phase, double dt) {
    return 2 * phase - 1 - polyBlep(phase, dt);
}

double pulseBlep(double phase, double dt, double width) {
    double v = phase < width ? 1 : -1;
    // Phase counted from the falling edge: with width 0.3, phase 0.35 becomes 1.05 and wraps to
    // 0.05, so the same correction fits there with its sign turned.
    double shifted = phase + 1 - width;
    shifted -= std::floor(shifted);
    return v + polyBlep(phase, dt) - polyBlep(shifted, dt);
}

double triangle(double phase) {
    return 1 - 4 * std::fabs(phase - 0.5);
}

// Changes only the coefficients, not the state, so it may be called in mid-sound. The upper clamp
// keeps tan away from its pole at half the sample rate, and the floor on q avoids a division by
// zero.
void Svf::set(double hz, double q) {
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    double half = hz / kRate / 2;
    double g = sinTurns(half) / cosTurns(half);  // tan(pi f / rate)
    k_ = 1 / std::max(q, 0.05);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Solves both integrators for this sample at once, v1 being band and v2 low, then moves their
// states on. high_ is what is left, so low_ + k_ * band_ + high_ gives x back.
void Svf::run(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    low_ = v2;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
}

void OnePole::set(double hz) {
    hz = std::clamp(hz, 0.1, 0.45 * kRate);
    a_ = 1 - expE(-kTwoPi * hz / kRate);
}

Resonator::Resonator(double hz, double ringSeconds, double gain) {
    double w = hz / kRate;
    double r = decayFactor(ringSeconds);
    // The impulse response is then gain * r^n * sin((n + 1) w): it starts
    // from zero, so a strike never clicks.
    b_ = gain * sinTurns(w);
    a1_ = 2 * r * cosTurns(w);
    a2_ = r * r;
}

double Resonator::run(double x) {
    double y = b_ * x + a1_ * y1_ - a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Samples struck(double baseHz, const std::vector<Mode>& modes,
               const std::vector<std::pair<double, double>>& strikes, double seconds,
               double malletSeconds) {
    const int n = samplesFor(seconds);
    Samples excite(static_cast<size_t>(n), 0.0);
    // With one sample the push would be only its zero start, and the strike silent; two give 0 and
    // 1. The shape sums to m / 2, hence the 2 / m below.
    const int m = std::max(2, samplesFor(malletSeconds));
    for (auto [at, strength] : strikes) {
        int start = samplesFor(at);
        for (int i = 0; i < m && start + i < n; ++i) {
            if (start + i < 0) continue;
            // A raised-cosine push, scaled so its low-frequency content is
            // the same whatever the mallet's length.
            double shape = 0.5 - 0.5 * cosTurns(static_cast<double>(i) / m);
            excite[static_cast<size_t>(start + i)] += strength * shape * 2 / m;
        }
    }
    Samples out(static_cast<size_t>(n), 0.0);
    for (const Mode& mode : modes) {
        double hz = baseHz * mode.ratio;
        if (hz >= 0.45 * kRate) continue;
        Resonator r(hz, mode.ringSeconds, mode.gain);
        for (int i = 0; i < n; ++i)
            out[static_cast<size_t>(i)] += r.run(excite[static_cast<size_t>(i)]);
    }
    return out;
}

double pluckEnvelope(double t, double attack, double ringSeconds) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return pow2(-kLog2Of1000 * (t - attack) / ringSeconds);
}

double gate(double t, double start, double in, double end, double out) {
    if (t < start || t >= end) return 0;
    double rise = in > 0 ? std::min(1.0, (t - start) / in) : 1;
    double fall = out > 0 ? std::min(1.0, (end - t) / out) : 1;
    return std::min(rise, fall);
}

void mixInto(Samples& into, const Samples& sound, double atSeconds, double gain) {
    const int start = samplesFor(atSeconds);
    if (start < 0) throw std::invalid_argument("sound placed before the start");
    if (into.size() < static_cast<size_t>(start) + sound.size())
        into.resize(static_cast<size_t>(start) + sound.size(), 0.0);
    for (size_t i = 0; i < sound.size(); ++i)
        into[static_cast<size_t>(start) + i] += gain * sound[i];
}

Samples noise(Rng& rng, double seconds) {
    Samples s(static_cast<size_t>(samplesFor(seconds)));
    for (double& v : s) v = rng.bipolar();
    return s;
}

double peak(const Samples& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

void finish(Samples& s, double targetDb, double fadeInSeconds, double fadeOutSeconds) {
    if (s.empty()) throw std::logic_error("empty sound");
    // DC blocker: a steady offset would click at the start and end.
    double x1 = 0, y1 = 0;
    const double pole = decayFactor(0.055);  // about 20 Hz
    for (double& v : s) {
        double y = v - x1 + pole * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    const size_t n = s.size();
    // At least one sample, so the first and last samples always end up 0; at most the whole sound.
    const size_t in = std::min(n, static_cast<size_t>(std::max(1, samplesFor(fadeInSeconds))));
    const size_t out = std::min(n, static_cast<size_t>(std::max(1, samplesFor(fadeOutSeconds))));
    for (size_t i = 0; i < in; ++i) s[i] *= 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / in);
    for (size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / out);
    double p = peak(s);
    if (p <= 0) throw std::logic_error("silent sound");
    // The smaller gain wins. Aiming 5 dB up asks for 1.78, but a peak of 0.6 allows only 0.891 /
    // 0.6 = 1.49.
    double gain = std::min(dbToGain(targetDb - loudnessDb(s)), dbToGain(kPeakCeilingDb) / p);
    for (double& v : s) v *= gain;
}

double dbToGain(double db) {
    return pow2(db * 0.16609640474436813);
}

double loudnessDb(const Samples& s) {
    OnePole hp1, hp2, lp1, lp2;
    hp1.set(250);
    hp2.set(250);
    lp1.set(5000);
    lp2.set(5000);
    const size_t window = static_cast<size_t>(samplesFor(0.1)), hop = window / 4;
    Samples power;
    power.reserve(s.size());
    for (double v : s) {
        double w = lp2.lowpass(lp1.lowpass(hp2.highpass(hp1.highpass(v))));
        power.push_back(w * w);
    }
    double loudest = 0;
    for (size_t start = 0; start < power.size(); start += hop) {
        size_t end = std::min(power.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i) sum += power[i];
        // Divided by the full window even at a short end, so a steady sound of 0.05 s measures
        // about 3 dB below one of 0.1 s.
        loudest = std::max(loudest, sum / static_cast<double>(window));
        if (end == power.size()) break;
    }
    if (loudest <= 0) return -200;
    // 10 log10(x) without a library logarithm: split off the binary
    // exponent, then a short series for the rest.
    int e = 0;
    double m = std::frexp(loudest, &e);  // loudest = m * 2^e, m in [0.5, 1)
    // ln m = 2 atanh(z) with z in [-1/3, 0), so few terms do. 0.25 splits into 0.5 * 2^-1: ln is
    // -1.386 and the result -6.02 dB.
    double z = (m - 1) / (m + 1), z2 = z * z, series = 0;
    for (int k = 15; k >= 1; k -= 2) series = 1.0 / k + z2 * series;
    double ln = 2 * z * series + e * kLn2;
    return 10 * ln / 2.302585092994046;
}

}  // namespace assetgen::audio
