/*
 * Shades and matches colours against one fixed set of ramps. A shading request finds the colour in
 * its ramp and moves along the index; a colour found in no ramp is mixed towards black or white
 * and snapped back to the nearest entry. The searches run over a flat list joined from the ramps
 * on first use, so ramp order also decides ties. Alpha takes no part in matching and is put back
 * on the result.
 */
#include "core/Color.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace assetgen {

namespace {

using namespace pal;

// Ramps, dark to light. Ink and Black start the grey ramp so outlines shade too.
const std::vector<std::vector<Rgba>>& ramps() {
    static const std::vector<std::vector<Rgba>> r = {
        {Black, Ink, Grey0, Grey1, Grey2, Grey3, Grey4, Grey5, White},
        {Skin0, Skin1, Skin2, Skin3},
        {Red0, Red1, Red2, Red3},
        {Orange0, Orange1, Orange2, Orange3},
        {Gold0, Gold1, Gold2, Gold3, Gold4},
        {Green0, Green1, Green2, Green3, Green4},
        {Teal0, Teal1, Teal2, Teal3},
        {Blue0, Blue1, Blue2, Blue3, Blue4},
        {Purple0, Purple1, Purple2, Purple3},
        {Pink0, Pink1, Pink2},
        {Brown0, Brown1, Brown2, Brown3},
        {Night0, Night1, Night2},
        {Sky0, Sky1, Sky2},
        {Lamp0, Lamp1, Lamp2},
    };
    return r;
}

const std::vector<Rgba>& flat() {
    static const std::vector<Rgba> f = [] {
        std::vector<Rgba> out;
        for (const auto& ramp : ramps()) out.insert(out.end(), ramp.begin(), ramp.end());
        return out;
    }();
    return f;
}

int distance(Rgba a, Rgba b) {
    // Weighted for the eye: green counts most, blue least.
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    // The largest possible result is 9 * 255 * 255 = 585225, well within an int.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int luma(Rgba c) {
    return 3 * c.r + 6 * c.g + c.b;
}

Rgba step(Rgba c, int steps) {
    Rgba base = c.withAlpha(255);
    for (const auto& ramp : ramps()) {
        for (size_t i = 0; i < ramp.size(); ++i) {
            if (ramp[i] == base) {
                // The index is clamped to the ramp: Red1 is index 1, so +1 gives Red2 and -5 gives
                // Red0.
                long j = static_cast<long>(i) + steps;
                if (j < 0) j = 0;
                if (j >= static_cast<long>(ramp.size())) j = static_cast<long>(ramp.size()) - 1;
                return ramp[static_cast<size_t>(j)].withAlpha(c.a);
            }
        }
    }
    // Off the palette: move in brightness and snap back onto it.
    float t = steps < 0 ? 0.22f * static_cast<float>(-steps) : 0.22f * static_cast<float>(steps);
    Rgba target = steps < 0 ? pal::Black : pal::White;
    Rgba m = mix(base, target, t > 1 ? 1 : t);
    Rgba n = palette::nearest(m);
    if (n == palette::nearest(base) && steps != 0) {
        // Never return the same colour for a real step.
        int l = luma(base);
        // If no entry is darker or lighter than the base, this keeps the nearest one.
        Rgba best = n;
        int bestD = -1;
        for (Rgba e : flat()) {
            bool ok = steps < 0 ? luma(e) < l : luma(e) > l;
            if (!ok) continue;
            int d = distance(e, base);
            if (bestD < 0 || d < bestD) best = e, bestD = d;
        }
        n = best;
    }
    return n.withAlpha(c.a);
}

}  // namespace

namespace palette {

std::span<const Rgba> all() {
    return flat();
}

Rgba nearest(Rgba c) {
    Rgba best = flat().front();
    int bestD = distance(best, c);
    for (Rgba e : flat()) {
        int d = distance(e, c);
        // The strict comparison keeps the earlier entry on a tie.
        if (d < bestD) best = e, bestD = d;
    }
    return best.withAlpha(c.a);
}

Rgba darker(Rgba c, int steps) {
    return step(c, -steps);
}
Rgba lighter(Rgba c, int steps) {
    return step(c, steps);
}

bool contains(Rgba c) {
    Rgba base = c.withAlpha(255);
    for (Rgba e : flat())
        if (e == base) return true;
    return false;
}

}  // namespace palette

Rgba mix(Rgba c, Rgba d, float t) {
    auto m = [t](uint8_t a, uint8_t b) {
        float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        // Clamping comes before the cast because t may lie outside 0..1. Adding 0.5 then rounds:
        // 10 and 13 at t = 0.5 give 11.5, stored as 12.
        if (v < 0) v = 0;
        if (v > 255) v = 255;
        return static_cast<uint8_t>(v + 0.5f);
    };
    return {m(c.r, d.r), m(c.g, d.g), m(c.b, d.b), m(c.a, d.a)};
}

}  // namespace assetgen
