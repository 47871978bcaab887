// Instruments shared by the effects and the music. Each renders one note as
// a buffer that starts at the note's onset and holds its whole release, so
// the caller only places it. `seconds` is how long the note is held;
// velocity 0..1 is how hard it is played.
#pragma once

#include <utility>

#include "audio/Dsp.h"

namespace assetgen::audio {

// Tuned percussion and bells.
Samples fmBell(double hz, double ringSeconds, double ratio = 3.5, double index = 2.0);
Samples coin(double hz, double seconds, double bounce = 0.35);
Samples vibes(double hz, double seconds, double velocity);
Samples ePiano(double hz, double seconds, double velocity);

// Sustained and plucked tones.
Samples chipLead(double hz, double seconds, double width, double vibratoDepth);
Samples uprightBass(Rng& rng, double hz, double seconds, double velocity);
Samples pizzicato(double hz, double seconds, double velocity);
Samples mutedBrass(double hz, double seconds, double velocity);
Samples darkPad(double hz, double seconds, double velocity);
Samples reed(Rng& rng, double hz, double seconds, double velocity);
// A plucked, slightly driven electric guitar string (Karplus-Strong).
Samples twang(Rng& rng, double hz, double seconds, double velocity);

// Drums, all from noise and swept sines.
Samples kick(Rng& rng, double velocity, double punch = 1);
Samples snare(Rng& rng, double velocity);
Samples hat(Rng& rng, double velocity, double ringSeconds);
Samples ride(Rng& rng, double velocity);
Samples rim(Rng& rng, double velocity);
Samples shaker(Rng& rng, double velocity);
Samples tom(Rng& rng, double hz, double velocity);
Samples swell(Rng& rng, double seconds);  // a reversed cymbal rising into the next bar

// Noise made metallic: a steep highpass plus a ringing band near the top.
class Sizzle {
  public:
    Sizzle(double highpassHz, double bandHz, double bandQ, double bandGain);
    double run(double noise);

  private:
    Svf hp_, top_;
    double bandGain_;
};

// Constant-power pan: -1 left .. 1 right; returns the left and right gains.
std::pair<double, double> panGains(double pan);

// A small plate reverb (parallel damped combs into allpasses), mono in,
// stereo out.
class Reverb {
  public:
    Reverb(double roomSize, double damping);
    std::pair<double, double> run(double x);

  private:
    struct Comb {
        Samples buf;
        size_t i = 0;
        double store = 0;
    };
    struct Allpass {
        Samples buf;
        size_t i = 0;
    };
    double feedback_, damping_;
    Comb combs_[2][8];
    Allpass passes_[2][4];
};

// Mono convenience for effects: the sound with `wet` of the reverb added,
// and `tail` seconds of room for the reverb to die away.
Samples withRoom(const Samples& dry, double wet, double roomSize, double tail);

}  // namespace assetgen::audio
