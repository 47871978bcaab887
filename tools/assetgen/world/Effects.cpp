// Coins, the gem, the offer icons over robbers and the tap flashes.
#include <algorithm>
#include <cmath>
#include <string>

#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

constexpr double kPi = 3.14159265358979;

// A gold coin, turned so its face is `face` of its width (1 = facing us).
Canvas coin(int size, double face) {
    Canvas c(size, size);
    int r = size / 2 - 1;
    // Only the width shrinks as the coin turns; the half-height stays r. At size 14, r is 6, so
    // face 1.0 gives rx 6 and 0.45 gives 2.7, rounded to 3. The floor of 1 keeps a sliver visible
    // at any smaller face.
    int rx = std::max(1, static_cast<int>(std::lround(r * face)));
    c.fillEllipse(size / 2, size / 2, rx, r, pal::Gold1);
    // An rx of 1 or 2 has no room for inner tones and stays a plain dark disc. The 0.45 coin just
    // passes with rx 3: its middle ellipse is 2 wide from the centre, and the brightest would be 0
    // without the second floor of 1.
    if (rx > 2) {
        c.fillEllipse(size / 2 - 1, size / 2, rx - 1, r - 1, pal::Gold2);
        c.fillEllipse(size / 2 - 1, size / 2, std::max(1, rx - 3), r - 3, pal::Gold3);
        c.vline(size / 2 - 1, size / 2 - r / 2, size / 2 + r / 2, pal::Gold1);  // the coin's stamp
        c.put(size / 2 - rx + 1, size / 2 - r / 2, pal::Gold4);
    }
    c.outline(pal::Ink);
    return c;
}

Canvas gem(int size) {
    Canvas c(size, size);
    int m = size / 2;
    c.fillPolygon({{2, m - 2}, {m - 3, 2}, {m + 3, 2}, {size - 3, m - 2}, {m, size - 2}},
                  pal::Pink1);
    // Shades the half below the girdle, the row m - 2, over the full shape; the lighter top facet
    // and the ridge line follow, so the order sets the facets.
    c.fillPolygon({{2, m - 2}, {size - 3, m - 2}, {m, size - 2}}, pal::Pink0);
    c.fillPolygon({{m - 3, 2}, {m + 3, 2}, {m + 1, m - 2}, {m - 1, m - 2}}, pal::Pink2);
    c.line(m - 3, 2, m, size - 2, pal::Pink2);
    c.put(m - 2, 3, pal::White);
    c.outline(pal::Ink);
    return c;
}

// Offer icons: 50 wide so the game can centre them (x = w / 2 - 25) over a robber.
Canvas offerIcon(bool buff, int frame) {
    Canvas c(50, 30);
    int cx = 25, cy = 15;
    // A rotating ring of sparkles.
    for (int k = 0; k < 6; ++k) {
        // Sparkles sit 60 degrees apart and each frame adds a quarter of that, 15 degrees. After
        // four frames sparkle k reaches the place where k + 1 began, so the positions loop without
        // a jump.
        double a = (k + frame * 0.25) * kPi / 3;
        int x = cx + static_cast<int>(std::lround(17 * std::cos(a))),
            y = cy + static_cast<int>(std::lround(11 * std::sin(a)));
        Rgba s = buff ? (k % 2 ? pal::Gold3 : pal::White) : (k % 2 ? pal::Purple3 : pal::Green3);
        c.put(x, y, s);
        // Odd and even sparkles take turns as five-pixel crosses: 0, 2 and 4 on even frames, 1, 3
        // and 5 on odd ones. The commas keep all four puts under the one condition.
        if (k % 2 == frame % 2)
            c.put(x - 1, y, s), c.put(x + 1, y, s), c.put(x, y - 1, s), c.put(x, y + 1, s);
    }
    // Makes the bubble's radius alternate between 10 and 11.
    int pulse = frame % 2;
    if (buff) {
        // A glowing bubble with an arrow going up: faster.
        c.fillCircle(cx, cy, 10 + pulse, pal::Gold2);
        c.fillCircle(cx, cy, 8 + pulse, pal::Gold3);
        c.fillPolygon({{cx, cy - 7},
                       {cx + 6, cy},
                       {cx + 2, cy},
                       {cx + 2, cy + 6},
                       {cx - 2, cy + 6},
                       {cx - 2, cy},
                       {cx - 6, cy}},
                      pal::Red2);
        c.put(cx - 5, cy - 6, pal::White);
    } else {
        // A sickly bubble with a snail: slower.
        c.fillCircle(cx, cy, 10 + pulse, pal::Purple1);
        c.fillCircle(cx, cy, 8 + pulse, pal::Purple2);
        c.fillCircle(cx + 1, cy, 4, pal::Brown3);
        c.strokeCircle(cx + 1, cy, 2, pal::Brown1);
        // The foot goes over the shell's lowest rows, and the neck and eye rise at its left end,
        // so the snail faces left.
        c.fillRect(cx - 6, cy + 3, 12, 2, pal::Green3);
        c.vline(cx - 5, cy - 1, cy + 3, pal::Green3);
        c.put(cx - 5, cy - 2, pal::Ink);
        // Over frames 0 to 3 the drip stands at x 29, 30, 31 and 29 again.
        c.put(cx + 4 + frame % 3, cy + 7, pal::Green4);  // drip
    }
    c.outline(pal::Ink);
    return c;
}

Canvas ring(int size, Rgba col, int thickness) {
    Canvas c(size, size);
    int r = size / 2 - 1;
    // Thickness grows inwards, so the outer size stays fixed: size 32 with thickness 2 strokes
    // radii 15 and 14.
    for (int t = 0; t < thickness; ++t) c.strokeCircle(size / 2, size / 2, r - t, col);
    return c;
}

Canvas starFlash(int size) {
    Canvas c(size, size);
    int m = size / 2;
    // The tips follow the size, but the inner corners stay 3 pixels from the centre, so a larger
    // star gets relatively thinner rays.
    c.fillPolygon({{m, 0},
                   {m + 3, m - 3},
                   {size - 1, m},
                   {m + 3, m + 3},
                   {m, size - 1},
                   {m - 3, m + 3},
                   {0, m},
                   {m - 3, m - 3}},
                  pal::Gold4);
    c.fillCircle(m, m, size / 6, pal::White);
    return c;
}

}  // namespace

// Makes the file-local icon callable from other sources; frame counts from 0 here.
Canvas offerBubble(bool buff, int frame) {
    return offerIcon(buff, frame);
}

void effects(AssetSink& sink) {
    sink.picture("ui/fgold.png", coin(14, 1.0), 1,
                 "a gold coin, face on (flies to the gold counter; falls in missions)");
    sink.picture("ui/fgold2.png", coin(14, 0.45), 1,
                 "the gold coin turned edge-on, the second frame of a spinning coin");
    sink.picture("ui/fgem.png", gem(14), 1, "a pink gem (flies to the gem counter)");
    // File names count from 1 but the drawing counts from 0, so buff_1 holds frame 0.
    for (int f = 1; f <= 4; ++f) {
        sink.picture("character/buff_" + std::to_string(f) + ".png", offerIcon(true, f - 1), 2,
                     "buff offer over a robber, frame " + std::to_string(f) +
                         " of 4: a golden bubble with a red up arrow, sparkles turning");
        sink.picture("character/debuff_" + std::to_string(f) + ".png", offerIcon(false, f - 1), 2,
                     "debuff over a robber, frame " + std::to_string(f) +
                         " of 4: a purple bubble with a snail, green sparkles");
    }
    sink.picture("ui/buff1_fx.png", starFlash(24), 1,
                 "tap flash on a robber: a white-gold star (grows to 2.5 as it fades)");
    sink.picture("ui/buff2_fx.png", ring(32, pal::Gold3, 2), 1,
                 "tap flash on a robber: a gold ring (grows as it fades)");
}

}  // namespace assetgen::world
