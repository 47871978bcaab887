// The title screen: a night street in front of the city's great bank, and
// the game's name dropping over it.
#include "font/PixelText.h"
#include "ui/Icons.h"
#include "ui/Parts.h"
#include "ui/Style.h"

namespace assetgen::ui {

namespace {

// Everything below is laid out in these art pixels; the 2 passed to sink.picture states the scale
// on screen.
constexpr int kW = 375, kH = 667;  // the whole 750 x 1334 screen at scale 2

// Fills the width with buildings from left to right, each standing on baseY. Widths run from 18 to
// 43, and heights from minH to maxH - 1, because roll(n) stops at n - 1; maxH must be above minH
// for any variation.
void skyline(Canvas& c, Dice& dice, int baseY, int minH, int maxH, Rgba body, Rgba lit,
             int litShare) {
    // Starts outside the left edge so that the first building looks cut off, not placed; the last
    // one may likewise run past the right edge.
    int x = -4;
    while (x < kW) {
        const int w = 18 + dice.roll(26);
        const int h = minH + dice.roll(maxH - minH);
        const int top = baseY - h;
        c.fillRect(x, top, w, h, body);
        c.hline(x, x + w - 1, top, palette::lighter(body));
        if (dice.roll(3) == 0) c.fillRect(x + w / 2 - 1, top - 6, 2, 6, body);  // antenna
        // Windows sit on a grid of 5 by 6 pixels and litShare is a percentage: with 18, roughly 18
        // in 100 are lit. Each grid place costs one roll, so changing the grid changes all
        // buildings that follow.
        for (int wy = top + 4; wy < baseY - 3; wy += 6)
            for (int wx = x + 3; wx < x + w - 3; wx += 5)
                if (dice.roll(100) < litShare) c.fillRect(wx, wy, 2, 3, lit);
        x += w + dice.roll(3);
    }
}

void bank(Canvas& c, int cx, int groundY) {
    // Everything hangs on cx and groundY: for cx = 187 and groundY = 540 the body starts at x =
    // 102 and its top is at y = 420.
    const int w = 170, x = cx - w / 2;
    const int bodyTop = groundY - 120;
    // Steps.
    for (int i = 0; i < 3; ++i)
        c.fillRect(x - 10 + i * 4, groundY - 6 * (i + 1), w + 20 - i * 8, 6,
                   i % 2 ? pal::Grey3 : pal::Grey4);
    // Body and columns.
    c.fillRect(x, bodyTop, w, groundY - 18 - bodyTop, pal::Grey2);
    for (int i = 0; i < 6; ++i) {
        // Six columns of 14 at a step of 28 end at x + 162, which leaves the same 8 pixels at the
        // right of the 170 wide body as at the left.
        const int colX = x + 8 + i * 28;
        c.fillRect(colX, bodyTop + 10, 14, groundY - 18 - bodyTop - 10, pal::Grey4);
        c.vline(colX + 3, bodyTop + 12, groundY - 20, pal::Grey5);
        c.vline(colX + 11, bodyTop + 12, groundY - 20, pal::Grey3);
        c.fillRect(colX - 2, bodyTop + 8, 18, 4, pal::Grey5);
        c.fillRect(colX - 2, groundY - 22, 18, 4, pal::Grey3);
    }
    // Dark doorway between the middle columns, warm light inside.
    c.fillRect(cx - 10, groundY - 58, 20, 40, pal::Ink);
    c.fillRect(cx - 7, groundY - 54, 14, 36, pal::Lamp0);
    // Entablature and pediment with a gold coin.
    c.fillRect(x - 8, bodyTop - 10, w + 16, 12, pal::Grey4);
    c.hline(x - 8, x + w + 7, bodyTop - 10, pal::Grey5);
    c.fillTriangle({x - 12, bodyTop - 10}, {x + w + 11, bodyTop - 10}, {cx, bodyTop - 52},
                   pal::Grey3);
    c.fillTriangle({x + 4, bodyTop - 14}, {x + w - 5, bodyTop - 14}, {cx, bodyTop - 44},
                   pal::Grey2);
    Canvas coin = icon::coin().scaled(2);
    c.blit(coin, cx - coin.width() / 2, bodyTop - 38);
    c.fillRect(x - 8, bodyTop - 2, w + 16, 2, pal::Ink);
}

void searchlight(Canvas& c, Point from, Point to, int spread) {
    const std::vector<Point> beam{
        {from.x - 3, from.y}, {from.x + 3, from.y}, {to.x + spread, to.y}, {to.x - spread, to.y}};
    // The beam is drawn on a scratch canvas that serves as a stencil. Copying only every second
    // pixel in a checkerboard lets the sky show through and looks half transparent without
    // blending.
    Canvas light(kW, kH);
    light.fillPolygon(beam, pal::Blue1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!light.at(x, y).clear() && (x + y) % 2 == 0) c.put(x, y, pal::Blue1);
}

void banknote(Canvas& c, int x, int y, bool tilted) {
    Canvas n = tilted ? sprite({
                            "..kkkk....",
                            "kkGGGGkkk.",
                            "kGGgGGGGGk",
                            "kGgkgGGGGk",
                            ".kGGGgGGgk",
                            "..kkkGGGGk",
                            ".....kkkk.",
                        })
                      : sprite({
                            "kkkkkkkkkk",
                            "kGGGGGGGGk",
                            "kGgGkkGgGk",
                            "kGgGkkGgGk",
                            "kGGGGGGGGk",
                            "kkkkkkkkkk",
                        });
    c.blit(n, x, y);
}

// Painted from back to front: sky, stars, moon, beams, two rows of houses, street, bank, lamps,
// notes. The beams come before the houses so that the roofs hide their lower ends.
void background(AssetSink& sink) {
    Canvas c(kW, kH);
    c.verticalGradient(0, 0, kW, 540, {pal::Night0, pal::Night1, pal::Night2, pal::Purple1});
    // One fixed sequence feeds the stars, both skylines and the extra sky at the end. The picture
    // is the same on every run, but an added or removed roll rearranges everything drawn after it.
    Dice dice(7);
    for (int i = 0; i < 90; ++i) {
        const int x = dice.roll(kW), y = dice.roll(300);
        c.put(x, y, i % 7 == 0 ? pal::Gold4 : pal::Grey4);
    }
    // Moon.
    c.fillCircle(300, 86, 30, pal::Lamp2);
    c.fillCircle(292, 78, 6, pal::Gold4);
    c.fillCircle(312, 98, 4, pal::Gold4);
    c.fillCircle(304, 72, 3, pal::Gold4);
    searchlight(c, {40, 470}, {150, 0}, 30);
    searchlight(c, {335, 470}, {210, 0}, 30);
    // The far row ends at y = 470 and the near one at 540, the street's edge. The near row goes
    // second and covers the far row's foot.
    skyline(c, dice, 470, 60, 150, pal::Night2, pal::Lamp0, 18);
    skyline(c, dice, 540, 40, 120, pal::Blue0, pal::Lamp1, 30);
    // Street.
    c.fillRect(0, 540, kW, 12, pal::Grey3);
    c.hline(0, kW - 1, 540, pal::Grey4);
    c.fillRect(0, 552, kW, kH - 552, pal::Grey0);
    for (int x = 6; x < kW; x += 34) c.fillRect(x, 600, 18, 3, pal::Gold2);
    c.fillRect(0, 640, kW, kH - 640, pal::Grey1);
    c.hline(0, kW - 1, 640, pal::Grey2);
    bank(c, kW / 2, 540);
    // Street lamps.
    for (int lx : {30, 345}) {
        c.fillRect(lx - 1, 470, 3, 70, pal::Grey1);
        c.fillRect(lx - 6, 464, 13, 6, pal::Grey1);
        c.fillRect(lx - 4, 470, 9, 3, pal::Lamp1);
    }
    // Notes blown out of the bank.
    const Point notes[] = {{70, 360},  {110, 300}, {250, 330}, {300, 280},
                           {200, 250}, {60, 250},  {330, 380}, {150, 390}};
    for (size_t i = 0; i < std::size(notes); ++i) banknote(c, notes[i].x, notes[i].y, i % 2 == 1);
    // Tall phones (up to 20:9, 1667 design units high) see more sky above the
    // 1334 the scene is drawn for: the night goes on up there.
    constexpr int kTallH = 834;
    // 834 art pixels are 1668 design units, just enough for 1667. The scene is 667 high, so 167
    // rows of new sky go on top and the scene stays at the bottom.
    Canvas tall(kW, kTallH);
    // The same colour as the top of the scene's gradient, so no seam shows where the two meet.
    tall.fillRect(0, 0, kW, kTallH - kH, pal::Night0);
    for (int i = 0; i < 40; ++i)
        tall.put(dice.roll(kW), dice.roll(kTallH - kH), i % 5 == 0 ? pal::Gold4 : pal::Grey4);
    tall.blit(c, 0, kTallH - kH);
    sink.picture("ui/titlebg.png", tall, 2,
                 "title background: the great bank on a night street, searchlights, skyline, moon "
                 "and notes in the air, with night sky above for tall screens; the road at the "
                 "bottom stays dark under \"Tap to Start\"");
}

// The letters of the name, two cells to a stroke.
Canvas logoLetter(char l) {
    // Each letter is a grid of 8 x 9 cells. Anything other than Q and R gives the N, so another
    // letter in the name needs its own case.
    switch (l) {
        case 'Q':
            return sprite({"..kkkk..", ".kkkkkk.", "kkk..kkk", "kk....kk", "kk....kk", "kk..k.kk",
                           "kkk..kkk", ".kkkkkkk", "..kkkk.k"});
        case 'R':
            return sprite({"kkkkkk..", "kkkkkkk.", "kk...kkk", "kk...kkk", "kkkkkkk.", "kkkkkk..",
                           "kk..kkk.", "kk...kkk", "kk....kk"});
        default:
            return sprite({"kk....kk", "kkk...kk", "kkkk..kk", "kk.kk.kk", "kk..kkkk", "kk...kkk",
                           "kk....kk", "kk....kk", "kk....kk"});
    }
}

Rgba goldFace(int, int y, int h) {
    // Splits the height into five bands: at h = 90 rows 0 to 17 are band 0 and rows 72 to 89 band
    // 4. The min below keeps y = h from reading past the table.
    const int band = y * 5 / h;
    static const Rgba ramp[] = {pal::Gold4, pal::Gold3, pal::Gold3, pal::Gold2, pal::Gold1};
    return ramp[std::min(band, 4)];
}

Rgba redSide(int, int y, int h) {
    return y < h / 2 ? pal::Red1 : pal::Red0;
}

void titleLogo(AssetSink& sink) {
    Canvas c(kW, kH);
    const int cell = 10, gap = 10;
    const int letterW = 8 * cell, top = 96;
    // Three letters of 80 and two gaps of 10 make 260, so the name starts at (375 - 260) / 2 = 57.
    const int left = (kW - (3 * letterW + 2 * gap)) / 2;
    // The letters fill rows 10 to 99 and their sides reach row 107, so 140 rows leave room for the
    // outline.
    Canvas logo(kW, 140);
    for (int i = 0; i < 3; ++i) {
        const Canvas mask = logoLetter("QRN"[i]).scaled(cell);
        const int x = left + i * (letterW + gap);
        // Builds the block's depth from the farthest copy to the nearest: d = 8 lands 4 right and
        // 8 down, d = 1 straight down by one. The gold face must follow, or the sides would cover
        // it.
        for (int d = 8; d >= 1; --d) fillMasked(logo, mask, x + d / 2, 10 + d, redSide);
        fillMasked(logo, mask, x, 10, goldFace);
    }
    // Outlining happens while the letters are alone on their canvas, before the sparkles, so
    // neither those nor the ribbon get an edge from it.
    logo.outline(pal::Ink, true);
    logo.outline(pal::Ink, false);
    // Sparkles on the gold.
    for (Point p : {Point{left + 24, 20}, Point{left + 130, 18}, Point{left + 214, 24}}) {
        logo.hline(p.x - 3, p.x + 3, p.y, pal::White);
        logo.vline(p.x, p.y - 3, p.y + 3, pal::White);
    }
    c.blit(logo, 0, top);
    // Ribbon with the subtitle.
    const int ry = top + 146;
    // The logo canvas ends at row 235 and the ribbon starts at 242, so they do not overlap.
    c.fillRect(40, ry, kW - 80, 26, pal::Ink);
    c.fillRect(42, ry + 2, kW - 84, 22, pal::Red2);
    c.hline(42, kW - 43, ry + 2, pal::Red3);
    c.hline(42, kW - 43, ry + 23, pal::Red1);
    c.fillTriangle({40, ry}, {22, ry + 13}, {40, ry + 26}, pal::Red1);
    // Mirrors the left end: its tip at 22 corresponds to 374 - 22 = 352, which is kW - 23.
    c.fillTriangle({kW - 41, ry}, {kW - 23, ry + 13}, {kW - 41, ry + 26}, pal::Red1);
    font::PixelStyle ps;
    ps.top = pal::White;
    ps.bottom = pal::Gold4;
    const Canvas sub = font::pixelText("THE CRIME COMPANY", ps);
    blitCentred(c, sub, kW / 2, ry + 13);
    sink.picture("ui/title.png", c, 2,
                 "title: \"QRN\" in gold block letters over the "
                 "ribbon \"THE CRIME COMPANY\"; drops in from above, transparent elsewhere");
}

}  // namespace

// Both pictures go to "ui/" alone, without the loop over languages, because the name and its
// subtitle are drawn in English letters only. They are separate so that the name can move over the
// scene.
void title(AssetSink& sink) {
    background(sink);
    titleLogo(sink);
}

}  // namespace assetgen::ui
