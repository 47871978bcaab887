/*
 * Builds the 64 x 64 row cards in layers: a backdrop, then the figure or subject, a padlock if the
 * card is locked, then the frame, and last the level plate. The order matters: frame() clears the
 * rounded corners, so it has to follow whatever may reach them, and levelPlate() then paints over
 * the top-left one. The robber cards size and place their figure with closeUp() and placeOf(),
 * while the subject cards centre the subject's canvas as it comes. Each card function returns a
 * new canvas and leaves its input unchanged.
 */
#include "world/Cards.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "world/Paint.h"

namespace assetgen::world {

namespace {

void frame(Canvas& c, Rgba rim) {
    // Rounded border: the corners are cut, a light rim inside a dark one.
    Canvas mask(kCard, kCard);
    mask.fillRoundRect(0, 0, kCard, kCard, 5, pal::White);
    for (int y = 0; y < kCard; ++y)
        for (int x = 0; x < kCard; ++x)
            if (!mask.at(x, y).a) c.put(x, y, kClear);
    Canvas edge(kCard, kCard);
    edge.fillRoundRect(0, 0, kCard, kCard, 5, pal::White);
    for (int y = 0; y < kCard; ++y)
        for (int x = 0; x < kCard; ++x) {
            if (!edge.at(x, y).a) continue;
            // At column 0 this reads column -1, so the ring along the card's straight sides
            // depends on at() answering transparent outside the canvas.
            bool border = !edge.at(x - 1, y).a || !edge.at(x + 1, y).a || !edge.at(x, y - 1).a ||
                          !edge.at(x, y + 1).a;
            bool inner = !edge.at(x - 2, y).a || !edge.at(x + 2, y).a || !edge.at(x, y - 2).a ||
                         !edge.at(x, y + 2).a;
            if (border)
                c.put(x, y, pal::Ink);
            else if (inner)
                c.put(x, y, rim);
        }
}

// Where a figure goes on the card: bottom on the floor, or its top at the
// card's top when it is too tall.
Point placeOf(const Canvas& f) {
    auto b = f.opaqueBounds();
    int x = (kCard - f.width()) / 2;
    int floor = kCard - 8;
    // b holds x, y, width and height of the opaque part. A top of 2 and a height of 40 give y = 56
    // - 42 = 14, with the feet ending on row 55, just above the floor. A top of 0 and a height of
    // 60 would give -4, so y becomes 5 and the lower end covers the floor instead.
    int y = floor - (b[1] + b[3]);
    if (y + b[1] < 5) y = 5 - b[1];
    return {x, y};
}

Canvas wall(Rgba a, Rgba b) {
    Canvas c(kCard, kCard);
    c.verticalGradient(0, 0, kCard, kCard - 8, {a, b});
    for (int y = 8; y < kCard - 8; y += 8) {
        c.hline(2, kCard - 3, y, palette::lighter(b));
        c.hline(2, 6, y, pal::White);
    }
    c.fillRect(0, kCard - 8, kCard, 8, pal::Grey1);
    c.hline(0, kCard - 1, kCard - 8, pal::Grey3);
    return c;
}

const std::array<std::array<Rgba, 2>, 6> kWalls{{
    {pal::Blue1, pal::Blue2},
    {pal::Teal1, pal::Teal2},
    {pal::Purple1, pal::Purple2},
    {pal::Green1, pal::Green2},
    {pal::Red1, pal::Red2},
    {pal::Orange1, pal::Orange2},
}};

// The figure at twice its size when it is narrow enough, so a row's portrait
// is a close view rather than a small figure in a large frame; a tall one
// then shows from the head down.
Canvas closeUp(const Canvas& figure) {
    const auto b = figure.opaqueBounds();
    // Doubling stops at 58 pixels, three clear on each side: a figure 29 wide grows to 58, one 30
    // wide stays as it is. Height is not tested, since placeOf() copes with a tall figure.
    if (b[2] * 2 > kCard - 6) return figure;
    return figure.cropped(b[0], b[1], b[2], b[3]).scaled(2);
}

}  // namespace

void levelPlate(Canvas& c) {
    c.fillRoundRect(0, 0, 30, 13, 2, pal::Ink);
    c.fillRect(0, 0, 29, 12, pal::Night0);
    c.hline(1, 28, 11, pal::Night1);
}

void padlock(Canvas& c, int cx, int cy) {
    c.strokeEllipse(cx, cy - 5, 5, 6, pal::Grey4);
    c.strokeEllipse(cx, cy - 5, 4, 5, pal::Grey3);
    c.fillRoundRect(cx - 7, cy - 2, 15, 12, 2, pal::Gold2);
    c.hline(cx - 6, cx + 6, cy - 1, pal::Gold3);
    c.hline(cx - 6, cx + 6, cy + 8, pal::Gold1);
    c.fillCircle(cx, cy + 3, 2, pal::Gold0);
    c.vline(cx, cy + 3, cy + 6, pal::Gold0);
}

Canvas portraitCard(const Canvas& small, int number) {
    const Canvas figure = closeUp(small);
    // The walls repeat every six numbers, so 1 and 7 share one. The number has to be zero or more,
    // as a negative remainder would index outside the table.
    const auto& w = kWalls[static_cast<size_t>(number % static_cast<int>(kWalls.size()))];
    Canvas c = wall(w[0], w[1]);
    Point at = placeOf(figure);
    // A spotlight on the wall behind the figure, dithered so it stays on the palette.
    auto b = figure.opaqueBounds();
    int cx = at.x + b[0] + b[2] / 2, cy = at.y + b[1] + b[3] / 2;
    int rx = std::max(14, b[2] / 2 + 8), ry = std::max(16, b[3] / 2 + 6);
    for (int y = 0; y < kCard - 8; ++y)
        for (int x = 0; x < kCard; ++x) {
            double dx = (x - cx) / static_cast<double>(rx), dy = (y - cy) / static_cast<double>(ry);
            double d = dx * dx + dy * dy;
            // Lit solid below d = 0.6, then checkered up to 1. With rx = 28, a pixel 21 to the
            // side has d = 0.56 and is lit, while one 24 away has 0.73 and depends on parity.
            if (d < 0.6 || (d < 1.0 && (x + y) % 2 == 0)) c.put(x, y, palette::lighter(c.at(x, y)));
        }
    // A soft shadow under the feet.
    c.fillEllipse(kCard / 2, kCard - 7, 12, 2, pal::Grey0);
    c.blit(figure, at.x, at.y);
    frame(c, pal::Gold2);
    levelPlate(c);
    return c;
}

Canvas lockedCard(const Canvas& small) {
    const Canvas figure = closeUp(small);
    Canvas c = wall(pal::Grey1, pal::Grey2);
    Point at = placeOf(figure);
    Canvas s = figure;
    s.map([](Rgba p) { return p.a ? pal::Grey0 : p; });
    c.blit(s, at.x, at.y);
    padlock(c, kCard / 2, kCard / 2);
    frame(c, pal::Grey3);
    levelPlate(c);
    return c;
}

Canvas subjectCard(const Canvas& subject, Rgba top, Rgba bottom) {
    Canvas c(kCard, kCard);
    c.verticalGradient(0, 0, kCard, kCard, {top, bottom});
    // Rays behind the subject.
    for (int k = 0; k < 12; ++k)
        if (k % 2 == 0) {
            double a0 = k * 3.14159265 / 6, a1 = (k + 1) * 3.14159265 / 6;
            c.fillTriangle({32, 32},
                           {32 + static_cast<int>(60 * std::cos(a0)),
                            32 + static_cast<int>(60 * std::sin(a0))},
                           {32 + static_cast<int>(60 * std::cos(a1)),
                            32 + static_cast<int>(60 * std::sin(a1))},
                           palette::lighter(top).withAlpha(90));
        }
    // Flattens the translucent rays to opaque palette colours. It runs before the blit so that the
    // subject's own pixels stay untouched.
    c.map([](Rgba p) { return p.a == 0 ? p : palette::nearest(over(pal::Black, p)); });
    c.blit(subject, (kCard - subject.width()) / 2, (kCard - subject.height()) / 2);
    frame(c, pal::Teal3);
    levelPlate(c);
    return c;
}

Canvas lockedSubjectCard(const Canvas& subject) {
    Canvas c(kCard, kCard);
    c.verticalGradient(0, 0, kCard, kCard, {pal::Grey1, pal::Grey2});
    Canvas s = subject;
    s.map([](Rgba p) { return p.a ? pal::Grey0 : p; });
    c.blit(s, (kCard - s.width()) / 2, (kCard - s.height()) / 2);
    padlock(c, kCard / 2, kCard / 2);
    frame(c, pal::Grey3);
    levelPlate(c);
    return c;
}

}  // namespace assetgen::world
