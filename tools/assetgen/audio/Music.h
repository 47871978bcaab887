// What the two music tracks are written with: a beat grid, a loop that
// wraps every note's tail around to its start, and note and chord helpers.
#pragma once

#include <string>
#include <vector>

#include "audio/Dsp.h"
#include "audio/Sounds.h"

namespace assetgen::audio {

// Where the eighth notes of a track fall. Positions are counted in eighths
// from the start of the loop; `swing` is where the off-beat eighth falls in
// its beat (0.5 straight, about 0.6 for a jazz lilt).
struct Grid {
    int beatSamples;
    double swing;
    int bars;  // of four beats
    long length() const { return static_cast<long>(beatSamples) * 4 * bars; }
    long at(double eighths) const;
    double seconds(double fromEighth, double toEighth) const;
    double beatSeconds() const { return static_cast<double>(beatSamples) / kRate; }
};

// A player's small unevenness: onsets a few milliseconds off the grid,
// each note a little harder or softer.
class Feel {
  public:
    Feel(const Grid& grid, Rng& rng) : grid_(grid), rng_(rng) {}
    long at(double eighth, double spreadMs) {
        return grid_.at(eighth) + static_cast<long>(rng_.bipolar() * spreadMs * kRate / 1000);
    }
    double vel(double v) { return v * (0.92 + 0.16 * rng_.uniform()); }

  private:
    const Grid& grid_;
    Rng& rng_;
};

struct Note {
    double eighth;   // onset, eighths from the loop start
    double eighths;  // how long it is held
    int midi;
};

// A line written as "d5 r f5-2 bb4": a note name with octave (or r for a
// rest) and an optional length in eighths. Throws if the line does not fill
// exactly `bars` bars, so a mistyped tune never ships.
std::vector<Note> parseLine(const std::string& text, int bars, double offsetEighths = 0);
int parseNote(const std::string& name);  // "c#4" -> 61

struct Chord {
    int root;                    // pitch class 0..11 (C = 0)
    std::vector<int> intervals;  // from the root, semitones: root, third, fifth, seventh...
};
Chord parseChord(const std::string& symbol);  // "Dm7", "Bb7", "Fmaj7", "Em7b5", "Cmaj7", "Em"

// The midi note of pitch class `pc` closest to `near`.
int nearest(int pc, int near);

// Mixes notes into one loop of the grid's length. Whatever runs past the end
// comes back in at the start, and the reverb and echo run over the loop
// twice so that their tails are already there when it starts: the loop has
// no seam.
class Loop {
  public:
    explicit Loop(const Grid& grid);
    void add(const Samples& sound, long at, double gain, double pan, double reverbSend = 0,
             double echoSend = 0);
    Stereo mix(double reverbWet, double roomSize, double echoSeconds, double echoFeedback,
               double peakDb);

  private:
    long n_;
    Samples left_, right_, reverb_, echo_;
};

Stereo dayTrack();
Stereo nightTrack();

}  // namespace assetgen::audio
