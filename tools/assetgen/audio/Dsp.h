// The building blocks every sound is made of: deterministic math, a seeded
// random source, oscillators, filters, resonators and the finishing steps.
//
// Determinism: the assets must come out byte for byte the same from every
// build (optimised, debug, sanitised). Library functions like std::sin may
// be folded at compile time in one build and called at run time in another,
// with a last-bit difference that changes a rounded sample. So the math
// here uses only + - * /, floor and ldexp, which IEEE makes exact everywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::audio {

constexpr int kRate = 44100;          // samples per second, effects and music alike
using Samples = std::vector<double>;  // one channel, nominally -1..1

// ---- math ----
double sinTurns(double turns);  // sin(2 pi turns)
double cosTurns(double turns);  // cos(2 pi turns)
double pow2(double x);          // 2^x
double expE(double x);          // e^x
double tanhApprox(double x);    // tanh, for soft saturation
double midiHz(double note);     // 69 = A4 = 440 Hz; fractional notes are fine
// Per-sample factor that makes a level fall to 1/1000 (-60 dB) in `seconds`.
double decayFactor(double seconds);
int samplesFor(double seconds);

// ---- randomness ----
// splitmix64: small, fast and the same everywhere. Each sound seeds its own.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    static Rng forName(const std::string& name);  // a fixed seed derived from the name
    uint64_t next();
    double uniform();                               // [0, 1)
    double bipolar() { return 2 * uniform() - 1; }  // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n);  // 0 .. n-1

  private:
    uint64_t state_;
};

// ---- oscillators ----
// A phase in turns [0, 1); advance() returns the phase before the step.
struct Phase {
    double t = 0;
    double advance(double hz) {
        double p = t;
        t += hz / kRate;
        t -= std::floor(t);
        return p;
    }
};
// Band-limited saw and pulse (polyBLEP): bright without the hiss of aliasing.
double sawBlep(double phase, double dt);
double pulseBlep(double phase, double dt, double width = 0.5);
double triangle(double phase);

// ---- filters ----
// State-variable filter (topology-preserving form): stays stable while its
// cutoff is moved every sample. band() is normalised to unity gain at the peak.
class Svf {
  public:
    void set(double hz, double q);
    void run(double x);
    double low() const { return low_; }
    double band() const { return band_ * k_; }
    double high() const { return high_; }

  private:
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
    double low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
  public:
    void set(double hz);
    double lowpass(double x) { return y_ += a_ * (x - y_); }
    double highpass(double x) { return x - lowpass(x); }

  private:
    double a_ = 1, y_ = 0;
};

// A decaying sine resonance (a mode of a bell, coin, bar or shell). Fed a
// short strike, it rings at `hz` and falls by 60 dB in `ringSeconds`.
class Resonator {
  public:
    Resonator(double hz, double ringSeconds, double gain);
    double run(double x);

  private:
    double b_, a1_, a2_, y1_ = 0, y2_ = 0;
};

struct Mode {
    double ratio;        // to the object's base frequency
    double ringSeconds;  // to -60 dB
    double gain;
};
// A struck object: every strike (time in seconds, strength) excites all the
// modes with a soft mallet `malletSeconds` long.
Samples struck(double baseHz, const std::vector<Mode>& modes,
               const std::vector<std::pair<double, double>>& strikes, double seconds,
               double malletSeconds = 0.0006);

// ---- envelopes ----
// Linear attack, then an exponential fall to -60 dB over `ringSeconds`.
double pluckEnvelope(double t, double attack, double ringSeconds);
// 0 before `start`, rising over `in`, 1, falling over `out` to 0 at `end`.
double gate(double t, double start, double in, double end, double out);

// ---- assembling ----
void mixInto(Samples& into, const Samples& sound, double atSeconds, double gain = 1);
Samples noise(Rng& rng, double seconds);
double peak(const Samples& s);
double dbToGain(double db);
// How loud a sound seems at its loudest: the RMS, in dB, of its loudest
// tenth of a second, counting mostly what the ear (and a phone's speaker)
// hears best, 250 Hz to 5 kHz.
double loudnessDb(const Samples& s);
// The last steps of every effect: take out DC, fade the edges so nothing
// clicks, and scale it to `targetDb` of loudness, or less if its peak would
// then pass kPeakCeilingDb.
inline constexpr double kPeakCeilingDb = -1;
void finish(Samples& s, double targetDb, double fadeInSeconds = 0.002,
            double fadeOutSeconds = 0.012);

}  // namespace assetgen::audio
