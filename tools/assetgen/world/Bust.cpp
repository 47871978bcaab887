/*
 * Paints a head-and-shoulders portrait whose proportions come from the size of the canvas it is
 * given. Body and head are built on two scratch canvases, each outlined by itself, and the head is
 * then laid over the body, so the ink line of the chin shows against the suit. Within the head the
 * order is skin, hair, face, facial hair, hat, extras and injuries, and later steps paint over
 * earlier ones. Chains, pearls and medals wait until the layers are joined, because they sit on
 * the suit.
 */
#include "world/Bust.h"

#include <algorithm>

#include "world/Paint.h"

namespace assetgen::world {

// Does not clear the canvas it is given; the finished figure is blitted onto it in the last step.
// Callers that want to recolour the figure alone, as mugshot does, pass an empty canvas.
void drawBust(Canvas& out, const Bust& b) {
    const int W = out.width(), H = out.height();
    const int cx = W / 2;
    // Half-width and half-height of the head, with minimums that keep the face readable on small
    // canvases. At 52 x 52 they are 11 and 13, with the centre at (26, 23); a fat head is 13 wide
    // each way but no taller.
    const int rx = std::max(9, W * 22 / 100) + (b.fat ? 2 : 0), ry = std::max(11, H * 26 / 100);
    const int cy = H * 45 / 100;
    Canvas c(W, H);
    // Shoulders and suit.
    int sTop = cy + ry - 3;
    // A trapezoid gives the sloping shoulders, and the rounded box over it fills out the sides
    // down to the bottom edge.
    c.fillPolygon({{cx - rx - 2, sTop + 2}, {cx + rx + 2, sTop + 2}, {W - 2, H - 1}, {1, H - 1}},
                  b.suit);
    c.fillRoundRect(2, sTop + 4, W - 4, H - sTop - 4, 4, b.suit);
    c.fillPolygon({{cx - 6, sTop}, {cx + 6, sTop}, {cx, sTop + 14}}, b.shirt);  // shirt V
    c.line(cx - 7, sTop, cx - 1, sTop + 16, palette::darker(b.suit));           // lapels
    c.line(cx + 7, sTop, cx + 1, sTop + 16, palette::darker(b.suit));
    // Alpha 0 marks a bust without a tie and leaves the shirt front open.
    if (b.tie.a)
        c.fillPolygon({{cx - 2, sTop + 2},
                       {cx + 2, sTop + 2},
                       {cx + 1, sTop + 12},
                       {cx, sTop + 14},
                       {cx - 1, sTop + 12}},
                      b.tie);
    c.fillRect(cx - 4, cy + ry - 6, 9, 6, b.skin);  // neck
    c.outline(pal::Ink);

    Canvas h(W, H);
    // Ears, head.
    h.fillEllipse(cx - rx, cy + 1, 3, 4, b.skin);
    h.fillEllipse(cx + rx, cy + 1, 3, 4, b.skin);
    h.fillEllipse(cx, cy, rx, ry, b.skin);
    if (b.fat) h.fillEllipse(cx, cy + ry - 5, rx - 2, 6, b.skin);  // jowls
    // Hair.
    switch (b.hairStyle) {
        // No hair is drawn, but the hair colour still matters for a bald head: brows and facial
        // hair use it.
        case Hair::Bald:
            h.put(cx - rx / 2, cy - ry + 3, palette::lighter(b.skin));
            h.put(cx - rx / 2 + 1, cy - ry + 3, palette::lighter(b.skin));
            break;
        // A cap of hair over the upper head, then a skin ellipse that clears the forehead. At 52 x
        // 52 the hair spans y 9 to 23 and the skin starts at 17, which leaves a fringe of about 8
        // pixels in the middle.
        case Hair::Short:
            h.fillEllipse(cx, cy - ry / 2 - 1, rx, ry / 2 + 1, b.hair);
            h.fillEllipse(cx, cy - ry / 3 + 2, rx - 3, ry / 3, b.skin);
            break;
        case Hair::Slick:
            h.fillEllipse(cx, cy - ry / 2 - 1, rx + 1, ry / 2 + 1, b.hair);
            // Set 2 pixels to the right, so the hairline is uneven like a side parting.
            h.fillEllipse(cx + 2, cy - ry / 4 + 2, rx - 3, ry / 3, b.skin);
            for (int k = -rx + 3; k < rx - 2; k += 3)
                h.line(cx + k, cy - ry + 2, cx + k + 3, cy - ry / 2, palette::lighter(b.hair));
            break;
        case Hair::Long:
            // This covers the whole head, ears included, so the face has to be put back with a
            // smaller skin ellipse. That is one reason hair must come before eyes and mouth.
            h.fillEllipse(cx, cy - 2, rx + 3, ry + 1, b.hair);
            h.fillRect(cx - rx - 3, cy, 6, ry + 4, b.hair);
            h.fillRect(cx + rx - 2, cy, 6, ry + 4, b.hair);
            h.fillEllipse(cx, cy + 3, rx - 2, ry - 3, b.skin);
            break;
        case Hair::Curly:
            // Nine overlapping curls from one side to the other, since k * rx / 4 runs from 0 to 2
            // * rx; odd ones sit 2 pixels lower.
            for (int k = 0; k < 9; ++k)
                h.fillCircle(cx - rx + 2 + k * rx / 4, cy - ry + 3 + (k % 2) * 2, 4, b.hair);
            break;
        case Hair::Mohawk:
            h.fillRect(cx - 3, cy - ry - 6, 6, ry, b.hair);
            break;
    }
    // Face.
    int ey = cy - 1, ex = rx / 2;
    // Draws one eye centred near x. Defeat turns it into a cross; otherwise the pupil fills the
    // right half of the white, so both eyes look the same way.
    auto eye = [&](int x) {
        if (b.defeated) {
            h.line(x - 2, ey - 2, x + 2, ey + 2, pal::Ink);
            h.line(x - 2, ey + 2, x + 2, ey - 2, pal::Ink);
            return;
        }
        h.fillRect(x - 2, ey - 1, 4, 3, pal::White);
        h.fillRect(x, ey - 1, 2, 3, pal::Ink);
    };
    // Styles that draw their eyes through the helper get the defeated look from it. Shades and
    // Glowing paint their own, so they must test for defeat themselves.
    switch (b.eyes) {
        case Eyes::Shades:
            if (b.defeated) {
                eye(cx - ex);
                eye(cx + ex);
                h.line(cx - ex - 4, ey + 4, cx + 2, ey - 3, pal::Grey0);  // broken shades
                break;
            }
            h.fillRoundRect(cx - ex - 4, ey - 2, 8, 5, 1, pal::Ink);
            h.fillRoundRect(cx + ex - 4, ey - 2, 8, 5, 1, pal::Ink);
            h.hline(cx - ex + 4, cx + ex - 4, ey - 1, pal::Ink);
            h.put(cx - ex - 2, ey - 1, pal::Grey3);
            h.put(cx + ex - 2, ey - 1, pal::Grey3);
            break;
        case Eyes::Monocle:
            eye(cx - ex);
            eye(cx + ex);
            h.strokeCircle(cx + ex, ey, 3, pal::Gold2);
            h.line(cx + ex + 3, ey + 2, cx + ex + 5, ey + 10, pal::Gold2);
            break;
        case Eyes::Round:
            eye(cx - ex);
            eye(cx + ex);
            h.strokeCircle(cx - ex, ey, 3, pal::Grey0);
            h.strokeCircle(cx + ex, ey, 3, pal::Grey0);
            h.hline(cx - ex + 3, cx + ex - 3, ey, pal::Grey0);
            break;
        // Only one eye is drawn; the patch takes the place of the other.
        case Eyes::Patch:
            eye(cx + ex);
            h.fillEllipse(cx - ex, ey, 3, 3, pal::Ink);
            h.line(cx - rx, ey - 5, cx + rx, ey - 6, pal::Ink);
            break;
        case Eyes::Glowing:
            if (b.defeated) {
                eye(cx - ex);
                eye(cx + ex);
            } else {
                h.fillRect(cx - ex - 2, ey - 1, 4, 3, pal::Gold4);
                h.fillRect(cx + ex - 2, ey - 1, 4, 3, pal::Gold4);
            }
            break;
        case Eyes::Plain:
            eye(cx - ex);
            eye(cx + ex);
            break;
    }
    // Brows: stern by day, lifted in defeat.
    int tilt = b.defeated ? -1 : 1;
    // With clear hair the brows fall back to a darkened skin tone, so they remain visible.
    h.line(cx - ex - 3, ey - 4 - tilt, cx - ex + 2, ey - 4 + tilt,
           palette::darker(b.hair.a ? b.hair : b.skin, 2));
    h.line(cx + ex - 2, ey - 4 + tilt, cx + ex + 3, ey - 4 - tilt,
           palette::darker(b.hair.a ? b.hair : b.skin, 2));
    // Nose and mouth.
    h.vline(cx, ey + 1, ey + 5, palette::darker(b.skin));
    h.hline(cx, cx + 1, ey + 6, palette::darker(b.skin));
    // The mouth row is also the anchor for moustache, goatee, stubble and cigar, so moving it
    // moves them all.
    int my = cy + ry / 2 + 1;
    // Defeat is tested first and overrides the smirk.
    if (b.defeated) {
        h.fillEllipse(cx, my + 1, 3, 2, pal::Red0);  // a groan
    } else if (b.smirk) {
        h.hline(cx - 4, cx + 3, my, pal::Red0);
        h.put(cx + 4, my - 1, pal::Red0);
    } else {
        // The corner pixels sit one row lower than the line, turning the mouth down.
        h.hline(cx - 4, cx + 4, my, pal::Red0);
        h.put(cx - 5, my + 1, pal::Red0);
        h.put(cx + 5, my + 1, pal::Red0);
    }
    switch (b.facial) {
        case Facial::None:
            break;
        case Facial::Moustache:
            h.fillRect(cx - 5, my - 3, 11, 2, b.hair);
            h.put(cx - 6, my - 2, b.hair);
            h.put(cx + 6, my - 2, b.hair);
            break;
        case Facial::Beard:
            h.fillEllipse(cx, cy + ry - 3, rx - 1, 6, b.hair);
            // The beard has just covered the mouth, so a plain line is drawn again on top.
            h.hline(cx - 3, cx + 3, my, pal::Red0);
            break;
        case Facial::Goatee:
            h.fillRect(cx - 2, my + 2, 5, 4, b.hair);
            h.fillRect(cx - 4, my - 3, 9, 1, b.hair);
            break;
        case Facial::Stubble:
            // A checkerboard of darker skin on the jaw. The test for the exact skin colour keeps
            // it off the mouth, the nose shading and the empty pixels beside the chin, so it has
            // to run after those features are in place.
            for (int y = my - 2; y < cy + ry - 1; ++y)
                for (int x = cx - rx + 4; x < cx + rx - 3; ++x)
                    if ((x + y) % 2 == 0 && h.at(x, y) == b.skin)
                        h.put(x, y, palette::darker(b.skin));
            break;
    }
    // Hats.
    switch (b.hat) {
        case Hat::None:
            break;
        case Hat::Fedora:
            h.fillRect(cx - rx - 5, cy - ry + 4, 2 * rx + 11, 3, b.hatColour);
            h.fillRoundRect(cx - rx + 1, cy - ry - 5, 2 * rx - 1, 10, 3, b.hatColour);
            h.hline(cx - rx + 1, cx + rx - 1, cy - ry + 2, pal::Ink);
            break;
        case Hat::PoliceCap:
            h.fillRoundRect(cx - rx - 1, cy - ry - 3, 2 * rx + 3, 8, 3, b.hatColour);
            // The peak starts inside the left edge of the cap but runs 5 pixels past the head on
            // the right, as if the cap were turned that way.
            h.fillRect(cx - rx + 1, cy - ry + 5, 2 * rx + 5, 2, pal::Ink);
            h.fillRect(cx - 2, cy - ry - 1, 5, 4, pal::Gold3);
            break;
        case Hat::Military:
            h.fillRoundRect(cx - rx - 3, cy - ry - 4, 2 * rx + 7, 9, 3, b.hatColour);
            h.fillRect(cx - rx, cy - ry + 4, 2 * rx + 4, 2, pal::Ink);
            h.hline(cx - rx, cx + rx, cy - ry + 2, pal::Gold2);
            h.fillCircle(cx, cy - ry, 2, pal::Gold3);
            break;
        // Crown and horns have fixed colours and ignore hatColour.
        case Hat::Crown:
            h.fillPolygon({{cx - rx + 1, cy - ry + 4},
                           {cx - rx + 1, cy - ry - 6},
                           {cx - rx / 2, cy - ry - 1},
                           {cx, cy - ry - 8},
                           {cx + rx / 2, cy - ry - 1},
                           {cx + rx - 1, cy - ry - 6},
                           {cx + rx - 1, cy - ry + 4}},
                          pal::Gold2);
            h.hline(cx - rx + 1, cx + rx - 1, cy - ry + 2, pal::Gold3);
            h.put(cx, cy - ry - 1, pal::Red3);
            h.put(cx - rx / 2 - 2, cy - ry + 1, pal::Blue3);
            h.put(cx + rx / 2 + 2, cy - ry + 1, pal::Green3);
            break;
        case Hat::TopHat:
            h.fillRect(cx - rx - 4, cy - ry + 3, 2 * rx + 9, 3, b.hatColour);
            h.fillRect(cx - rx + 2, cy - ry - 12, 2 * rx - 3, 16, b.hatColour);
            h.hline(cx - rx + 2, cx + rx - 2, cy - ry + 1, pal::Red2);
            break;
        case Hat::Hood:
            // The hood goes over the finished face. Its black opening hides eyes, brows and mouth,
            // and two red slits at the same eye positions replace them, whichever Eyes value was
            // chosen.
            h.fillEllipse(cx, cy - 1, rx + 4, ry + 3, b.hatColour);
            h.fillEllipse(cx, cy + 2, rx - 2, ry - 3, pal::Black);
            h.fillRect(cx - ex - 2, ey - 1, 4, 2, pal::Red3);
            h.fillRect(cx + ex - 2, ey - 1, 4, 2, pal::Red3);
            break;
        case Hat::Horns:
            h.fillTriangle({cx - rx + 2, cy - ry + 6}, {cx - rx + 8, cy - ry + 2},
                           {cx - rx - 4, cy - ry - 10}, pal::Grey5);
            h.fillTriangle({cx + rx - 2, cy - ry + 6}, {cx + rx - 8, cy - ry + 2},
                           {cx + rx + 4, cy - ry - 10}, pal::Grey5);
            break;
    }
    switch (b.extra) {
        case Extra::None:
            break;
        case Extra::Cigar:
            // The cigar starts at the right of the mouth; the two grey pixels climb 2 rows at a
            // time as smoke.
            h.fillRect(cx + 3, my, 8, 2, pal::Brown2);
            h.put(cx + 11, my, pal::Orange2);
            h.put(cx + 12, my - 2, pal::Grey4);
            h.put(cx + 13, my - 4, pal::Grey4);
            break;
        case Extra::Earpiece:
            h.fillRect(cx - rx - 1, cy, 2, 3, pal::Grey0);
            h.line(cx - rx, cy + 3, cx - rx + 2, cy + ry, pal::Grey0);
            break;
        case Extra::Scar:
            h.line(cx + ex - 3, ey - 6, cx + ex + 3, ey + 6, pal::Red1);
            break;
        // Nothing to do on the head layer: these are drawn on the body once the head has been
        // blitted.
        case Extra::GoldChain:
        case Extra::Medal:
        case Extra::Pearls:
            break;
    }
    // Injuries come after hats and extras so that nothing on the head covers them, and before the
    // outline so that it takes in their shape too.
    if (b.defeated) {
        h.fillEllipse(cx + ex + 1, ey + 3, 3, 2, pal::Purple2);    // black eye
        h.fillRect(cx - rx + 3, cy - ry / 2, 7, 3, pal::Orange3);  // plaster
        h.vline(cx - rx + 6, cy - ry / 2, cy - ry / 2 + 2, pal::Orange1);
    }
    // One outline for the whole head layer, so hair, hat and horns share a contour with the face.
    // Anything added to this canvas after the blit below would be lost.
    h.outline(pal::Ink);
    c.blit(h, 0, 0);
    // Things worn over the suit.
    if (b.extra == Extra::GoldChain)
        for (int k = -6; k <= 6; ++k)
            c.put(cx + k, sTop + 6 + (k * k) / 6, k % 2 ? pal::Gold3 : pal::Gold2);
    if (b.extra == Extra::Pearls)
        for (int k = -6; k <= 6; k += 2) c.put(cx + k, sTop + 4 + (k * k) / 8, pal::White);
    // Two ribbon bars on the left of the picture, with the gold disc hanging under the red one;
    // its centre at cx - 10 is the middle of that bar.
    if (b.extra == Extra::Medal) {
        c.fillRect(cx - 12, sTop + 8, 4, 3, pal::Red2);
        c.fillCircle(cx - 10, sTop + 13, 2, pal::Gold3);
        c.fillRect(cx - 6, sTop + 8, 4, 3, pal::Blue2);
    }
    // Runs on the joined layers, so head, suit and ornaments are shaded as one figure.
    c.rimShade();
    out.blit(c, 0, 0);
}

}  // namespace assetgen::world
