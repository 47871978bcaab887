// A small formant voice for the robbers' cries: a glottal buzz (and breath
// noise) shaped by three vowel resonances.
#pragma once

#include <vector>

#include "audio/Dsp.h"

namespace assetgen::audio {

struct Vowel {
    double f1, f2, f3;  // formant frequencies, Hz, of an adult male voice
};

namespace vowel {
inline constexpr Vowel A{730, 1090, 2440};   // "ha"
inline constexpr Vowel E{530, 1840, 2480};   // "heh"
inline constexpr Vowel I{300, 2250, 3000};   // "hee"
inline constexpr Vowel O{520, 860, 2410};    // "ho"
inline constexpr Vowel U{320, 800, 2240};    // "oo"
inline constexpr Vowel Er{490, 1350, 1690};  // "uhr"
inline constexpr Vowel M{260, 1000, 2300};   // a closed, nasal "mm"
}  // namespace vowel

struct Syllable {
    double start;             // seconds from the start of the sound
    double length;            // of the voiced part, seconds
    double noteFrom, noteTo;  // pitch glide, in MIDI notes
    Vowel from, to;           // the vowel moves from one to the other
    double breath = 0.04;     // seconds of "h" before the voice
    double loud = 1;
};

struct VoiceStyle {
    double formantScale = 1;  // > 1: a smaller head, < 1: a bigger one
    double breathiness = 0.05;
    double jitter = 0.15;     // random pitch wander, semitones
    double vibratoDepth = 0;  // semitones
    double vibratoHz = 5.5;
    double growl = 0;   // 0..1: a rough undertone an octave down
    double muffle = 0;  // lowpass cutoff in Hz (a mask over the mouth), 0 = none
    double ringHz = 0;  // ring modulation (not a human voice), 0 = none
    double drive = 0;   // saturation, 0 = none
};

Samples speak(Rng& rng, const std::vector<Syllable>& syllables, const VoiceStyle& style,
              double seconds);

}  // namespace assetgen::audio
