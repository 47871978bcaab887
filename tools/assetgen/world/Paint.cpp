/*
 * Turns day colours into night ones and draws repeatable variety from a hash. A Look sends colours
 * through nightOf at night, and its glass and lit use the same hash of building, column and row,
 * so window can ask both and get matching answers. Nothing is stored between calls, so a picture
 * depends on its arguments alone.
 */
#include "world/Paint.h"

namespace assetgen::world {

// Relies on unsigned wraparound. The arguments are mixed in at different stages, so their order
// matters, and changing a constant reshuffles the variety picked through it.
uint32_t hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = 0x9E3779B9u ^ a;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h ^= b + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= c + 0x165667B1u + (h << 6) + (h >> 2);
    h = (h ^ (h >> 16)) * 0x27D4EB2Fu;
    return h ^ (h >> 15);
}

Rgba nightOf(Rgba c) {
    if (c.a == 0) return c;
    // Light windows and lamps keep their glow.
    for (Rgba keep : {pal::Lamp0, pal::Lamp1, pal::Lamp2})
        if (c.withAlpha(255) == keep) return c;
    // Gold keeps its gleam, a step darker.
    for (Rgba g : {pal::Gold1, pal::Gold2, pal::Gold3, pal::Gold4})
        if (c.withAlpha(255) == g) return palette::darker(c).withAlpha(c.a);
    // Other colours are pulled toward a deep blue, then toward black, and snapped to the palette,
    // with the alpha taken from c.
    Rgba blue = mix(c, Rgba{22, 30, 78, 255}, 0.55f);
    Rgba dark = mix(blue, pal::Black, 0.28f);
    return palette::nearest(dark).withAlpha(c.a);
}

Rgba Look::operator()(Rgba c) const {
    return night ? nightOf(c) : c;
}

// A share of 0.45 lights the panes whose hash modulo 1000 is below 450.
bool Look::lit(int id, int col, int row, float litShare) const {
    return (hash(static_cast<uint32_t>(id), static_cast<uint32_t>(col),
                 static_cast<uint32_t>(row)) %
            1000) < static_cast<uint32_t>(litShare * 1000);
}

Rgba Look::glass(int id, int col, int row, float litShare) const {
    if (!night) return (row + col + id) % 3 == 0 ? pal::Sky2 : pal::Sky1;
    return lit(id, col, row, litShare) ? ((col + row) % 4 == 0 ? pal::Lamp2 : pal::Lamp1)
                                       : pal::Night1;
}

void finish(Canvas& c, bool shade) {
    if (shade) c.rimShade(pal::Ink);
    c.outline(pal::Ink);
}

void window(Canvas& c, const Look& look, int x, int y, int w, int h, int id, int col, int row,
            Rgba frame, float litShare) {
    c.fillRect(x - 1, y - 1, w + 2, h + 2, look(frame));
    Rgba g = look.glass(id, col, row, litShare);
    c.fillRect(x, y, w, h, g);
    // Same arguments as the glass call above, so this agrees with the pane colour already painted.
    bool on = look.night && look.lit(id, col, row, litShare);
    if (!on) {
        // A glint in the top-left corner by day, a dim curtain by night.
        if (!look.night) {
            c.put(x, y, pal::White);
            if (w > 3) c.put(x + 1, y, pal::Sky2);
        } else if (h > 3) {
            c.fillRect(x, y, w, 1, pal::Night2);
        }
    } else if (w > 3 && h > 3) {
        // A silhouette or a lamp in some lit windows.
        if (pick(3, static_cast<uint32_t>(id), static_cast<uint32_t>(col * 7 + row)) == 0)
            c.fillRect(x + w / 2 - 1, y + h - 3, 2, 3, pal::Lamp0);
    }
    if (w >= 6) c.vline(x + w / 2, y, y + h - 1, look(frame));
    c.hline(x - 1, x + w, y + h + 1, look(pal::Grey4));  // sill
}

void nightify(Canvas& c) {
    c.map(nightOf);
}

}  // namespace assetgen::world
