/*
 * Synthesises cries syllable by syllable. speak() makes a silent buffer of the requested length
 * and renderSyllable() adds each syllable to it: a buzz plus filtered noise, run through three
 * band filters whose tuning glides between two vowels, then through the optional effects of the
 * style. Syllables share the random generator, so their order affects the noise each one gets.
 */
#include "audio/Voice.h"

#include <algorithm>

namespace assetgen::audio {

namespace {

double mix(double a, double b, double u) {
    return a + (b - a) * u;
}

double formant(const Vowel& v, int k) {
    return k == 0 ? v.f1 : k == 1 ? v.f2 : v.f3;
}

// Oscillators and filters start afresh for each syllable. Whatever runs past the end of `out` is
// cut off, and syl.length must be positive because the glide divides by it.
void renderSyllable(Rng& rng, const Syllable& syl, const VoiceStyle& style, Samples& out) {
    const double total = syl.breath + syl.length;
    const int start = samplesFor(syl.start);
    const int n = samplesFor(total);
    Phase glottis, sub, ring;
    Svf formants[3];
    OnePole wander, tilt, hush;
    wander.set(12);
    hush.set(3000);  // breath noise is mostly low
    tilt.set(2200);
    Svf muffle;
    if (style.muffle > 0) muffle.set(style.muffle, 0.6);
    const double gains[3] = {1.0, 0.8, 0.5};
    const double widths[3] = {90, 110, 170};
    double drift = 0;
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Negative during the breath, which holds the glide at its first vowel and note. With 0.04
        // s of breath and 0.2 s of voice, t = 0.14 gives u = 0.5.
        double voicedT = t - syl.breath;
        double u = std::clamp(voicedT / syl.length, 0.0, 1.0);
        // Retuning every 16 samples saves work; i = 0 qualifies, so the filters are set before
        // their first run.
        if (i % 16 == 0) {
            drift = wander.lowpass(rng.bipolar()) * 6;  // the filter takes most of it away
            for (int k = 0; k < 3; ++k) {
                double f = style.formantScale * mix(formant(syl.from, k), formant(syl.to, k), u);
                // Centre over bandwidth is the filter's Q: 730 Hz over 90 gives about 8.
                formants[k].set(f, f / widths[k]);
            }
        }
        double note = mix(syl.noteFrom, syl.noteTo, u) + style.jitter * drift;
        if (style.vibratoDepth > 0) note += style.vibratoDepth * sinTurns(style.vibratoHz * t);
        double f = midiHz(note);
        double buzz = tilt.lowpass(-sawBlep(glottis.advance(f), f / kRate));
        // Scales the buzz between 1 - growl and 1 at half the pitch.
        if (style.growl > 0) buzz *= 1 - style.growl * (0.5 + 0.5 * sinTurns(sub.advance(f / 2)));
        // The cap of half the length suits short syllables: 0.08 s of voice gets 0.04 here, not
        // 0.06.
        double voice =
            voicedT < 0 ? 0 : gate(voicedT, 0, 0.02, syl.length, std::min(0.06, syl.length / 2));
        // The breath overlaps the voice by 0.03 s, at 0.6 strength, so the two join without a gap.
        double h = gate(t, 0, 0.01, syl.breath + 0.03, 0.03) * (voicedT < 0 ? 1 : 0.6);
        double source = voice * buzz * 3 +
                        (h + voice * style.breathiness * 4) * hush.lowpass(rng.bipolar()) * 0.6;
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            formants[k].run(source);
            v += gains[k] * formants[k].band();
        }
        if (style.muffle > 0) {
            muffle.run(v);
            v = muffle.low();
        }
        // The factor swings between -0.2 and 1.
        if (style.ringHz > 0) v *= 0.4 + 0.6 * sinTurns(ring.advance(style.ringHz));
        if (style.drive > 0) v = tanhApprox(v * (1 + style.drive)) / (1 + style.drive * 0.5);
        // Added, not assigned, so overlapping syllables mix.
        out[static_cast<size_t>(start + i)] += syl.loud * v;
    }
}

}  // namespace

Samples speak(Rng& rng, const std::vector<Syllable>& syllables, const VoiceStyle& style,
              double seconds) {
    Samples out(static_cast<size_t>(samplesFor(seconds)), 0.0);
    for (const Syllable& s : syllables) renderSyllable(rng, s, style, out);
    return out;
}

}  // namespace assetgen::audio
