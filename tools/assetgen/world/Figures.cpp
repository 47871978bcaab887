/*
 * Draws people and money sacks from simple shapes on a Canvas. drawPerson turns a Person into
 * head, torso, leg and arm sizes, works out where the joints are for the walk frame and records
 * them in a Pose, then paints the parts from back to front on outlined layers. The callbacks
 * receive that same Pose, so whatever they add moves with the walk. The look functions only fill
 * in a Person for it to draw. Nothing is kept between calls.
 */
#include "world/Figures.h"

#include <algorithm>
#include <cmath>

namespace assetgen::world {

namespace {

// Copies the line side by side along x, so width is a horizontal measure and grows to the right of
// x0. Steep limbs get their full thickness, while a level line would stay one pixel thick.
void thickLine(Canvas& c, int x0, int y0, int x1, int y1, int width, Rgba col) {
    for (int k = 0; k < width; ++k) c.line(x0 + k, y0, x1 + k, y1, col);
}

}  // namespace

void moneySack(Canvas& c, int x, int y, int size) {
    int r = size / 2;
    c.fillEllipse(x + r, y + r + 1, r, r - 1, pal::Brown3);
    // The highlight's radii are r - 2 and r - 3, so a size of 8 or more (r = 4) keeps them at 1 or
    // above.
    c.fillEllipse(x + r - 1, y + r, r - 2, r - 3, pal::Orange3);
    c.fillRect(x + r - 2, y, 4, 3, pal::Brown2);
    c.hline(x + r - 3, x + r + 2, y + 3, pal::Brown1);
    int cy = y + r + 1;
    c.fillCircle(x + r, cy, std::max(1, r / 2), pal::Gold2);
    c.put(x + r, cy, pal::Gold0);
}

Person pickpocketLook(int height) {
    Person p;
    p.height = height;
    p.build = Build::Slim;
    p.shirt = pal::Grey5;
    p.stripes = true;
    p.stripe = pal::Grey0;
    p.headwear = Headwear::Cap;
    p.hat = pal::Brown2;
    p.pants = pal::Blue1;
    return p;
}

Person thugLook(int height) {
    Person p;
    p.height = height;
    p.shirt = pal::White;
    p.pants = pal::Blue2;
    p.headwear = Headwear::Hair;
    p.hair = pal::Ink;
    p.skin = pal::Skin1;
    return p;
}

Person burglarLook(int height) {
    Person p;
    p.height = height;
    p.build = Build::Slim;
    p.shirt = pal::White;
    p.stripes = true;
    p.stripe = pal::Ink;
    p.pants = pal::Grey0;
    p.headwear = Headwear::Beanie;
    p.hat = pal::Grey0;
    p.eyeMask = true;
    return p;
}

Pose drawPerson(Canvas& out, const Person& p, int cx, int frame, int frames,
                const std::function<void(Canvas&, const Pose&)>& extraBehind,
                const std::function<void(Canvas&, const Pose&)>& extraFront) {
    // Stilts are taken out before the proportions are worked out and added back to legH alone, so
    // longLegs stretches the legs without enlarging head or torso.
    const int H = p.height - p.longLegs;
    // The ground line comes from the canvas, not from p.height. Shoes fill rows feet - 1 and feet,
    // which leaves one row free below them.
    const int feet = out.height() - 2;
    int headD =
        std::max(7, static_cast<int>(std::lround(H * (p.build == Build::Kid ? 0.42 : 0.36))));
    // An odd width has a centre pixel, so headR on both sides of it covers the head exactly: 13 is
    // 6 + 1 + 6.
    if (headD % 2 == 0) ++headD;
    int torsoH =
        std::max(5, static_cast<int>(std::lround(H * (p.build == Build::Huge ? 0.38 : 0.31))));
    // The + 2 makes up for rows the parts share at neck and hip. A Medium person of height 32 gets
    // a head of 12 raised to 13, a torso of 10 and legs of 32 - 13 - 10 + 2 = 11.
    int legH = H - headD - torsoH + 2 + p.longLegs;
    int torsoW = 0;
    switch (p.build) {
        case Build::Slim:
            torsoW = std::max(5, headD - 2);
            break;
        case Build::Medium:
            torsoW = headD;
            break;
        case Build::Fat:
            torsoW = headD + 4;
            break;
        case Build::Kid:
            torsoW = std::max(5, headD - 3);
            break;
        case Build::Huge:
            torsoW = headD + 9;
            break;
    }
    // Walk cycle: feet apart, passing, apart the other way, passing.
    int stride = std::max(2, legH / 3 + 1);
    // Maps a walk of any length onto four phases: frame 5 of 8 gives 20 / 8 = 2. With frames at 1
    // or less the division is skipped, which also avoids dividing by zero.
    int phase = frames <= 1 ? 1 : (frame * 4 / frames) % 4;
    int swing = phase == 0 ? stride : phase == 2 ? -stride : 0;
    // hipY carries the bob to torso, head and arms, so the body rises a pixel as the feet pass
    // while the feet stay on the ground.
    int bob = (phase % 2 == 1) ? -1 : 0;
    // Standing borrowed phase 1, which would lift the body; this cancels it.
    if (frames <= 1) swing = 0, bob = 0;

    int hipY = feet - legH + 1 + bob;
    int torsoTop = hipY - torsoH + 1;
    int headR = headD / 2;
    // A lean moves the head by its full amount, the torso by half and the legs not at all, so the
    // body tilts from the hips.
    int headX = cx + p.lean + 1, headY = torsoTop - headR + 1;
    int tl = cx - torsoW / 2 + p.lean / 2, tr = tl + torsoW - 1;
    int legW = p.build == Build::Slim || p.build == Build::Kid ? 3 : 4;
    int armW = p.build == Build::Slim || p.build == Build::Kid ? 2 : 3;

    Pose pose{};
    pose.headX = headX;
    pose.headY = headY;
    pose.headR = headR;
    pose.hipY = hipY;
    pose.torsoTop = torsoTop;
    pose.torsoLeft = tl;
    pose.torsoRight = tr;
    pose.feetY = feet;
    // Foot positions are the left edge of the leg. With swing 4 and legW 4 the front one is cx + 2
    // and the back one cx - 6, and phase 2 swaps them.
    pose.frontFootX = cx + swing - legW / 2;
    pose.backFootX = cx - swing - legW / 2;
    int shoulderY = torsoTop + 2;
    int armLen = torsoH + 1;
    // Arms swing against the legs: the front hand goes back when the front foot goes forward.
    int armSwing = -swing;
    pose.shoulderX = (tl + tr) / 2 + 1;
    pose.shoulderY = shoulderY;
    pose.handX = p.armsForward ? tr + armLen : pose.shoulderX + armSwing;
    // A hand that swings out also rises by half the swing, so the arm doesn't seem to grow longer.
    // Reaching arms ignore the swing.
    pose.handY = p.armsForward ? shoulderY + 1 : shoulderY + armLen - 1 - std::abs(armSwing) / 2;
    pose.backHandX = p.armsForward ? tr + armLen - 2 : pose.shoulderX - armSwing;
    pose.backHandY =
        p.armsForward ? shoulderY + 3 : shoulderY + armLen - 1 - std::abs(armSwing) / 2;

    // Each part is drawn on its own layer and outlined, so limbs read
    // clearly over the body.
    auto layer = [&] { return Canvas(out.width(), out.height()); };
    // Layers have the size of out, so pose coordinates fit them unchanged. The order of put calls
    // is the depth order: later layers cover earlier ones.
    auto put = [&](Canvas& l) {
        l.outline(pal::Ink);
        out.blit(l, 0, 0);
    };

    if (extraBehind) {
        Canvas l = layer();
        extraBehind(l, pose);
        put(l);
    }
    {  // back arm
        Canvas l = layer();
        thickLine(l, pose.shoulderX - 1, shoulderY, pose.backHandX - 1, pose.backHandY - 1, armW,
                  palette::darker(p.shirt));
        l.fillRect(pose.backHandX - 1, pose.backHandY - 1, armW, 2, palette::darker(p.skin));
        put(l);
    }
    {  // legs, the far one darker
        Canvas l = layer();
        // Both legs start from one hip point and share a layer, so the ink runs round the pair.
        // Shoes are 2 wider than the leg and stick out to the right, the way the figure faces.
        int hip = cx - legW / 2;
        thickLine(l, hip, hipY, pose.backFootX, feet - 2, legW, palette::darker(p.pants));
        l.fillRect(pose.backFootX, feet - 1, legW + 2, 2, palette::darker(p.shoes));
        thickLine(l, hip, hipY, pose.frontFootX, feet - 2, legW, p.pants);
        l.fillRect(pose.frontFootX, feet - 1, legW + 2, 2, p.shoes);
        put(l);
    }
    {  // torso and head
        Canvas l = layer();
        if (p.build == Build::Fat || p.build == Build::Huge) {
            l.fillRoundRect(tl, torsoTop, torsoW, torsoH, 3, p.shirt);
            // Centred near the right edge so that it bulges past tr: a Fat torso 17 wide gets a
            // radius of 17 / 4 + 2 = 6 and reaches tr + 4.
            l.fillEllipse(tr - 2, hipY - torsoH / 3 - 1, torsoW / 4 + 2, torsoH / 3 + 1,
                          p.shirt);  // belly
        } else {
            l.fillRoundRect(tl, torsoTop, torsoW, torsoH, 1, p.shirt);
        }
        // Stripes go on while the layer holds only shirt, so the alpha test is enough to keep them
        // on it; the loop passes tr to take in the belly.
        if (p.stripes)
            for (int y = torsoTop + 2; y < hipY - 1; y += 2)
                for (int x = tl; x <= tr + 4; ++x)
                    if (l.at(x, y).a) l.put(x, y, p.stripe);
        l.hline(tl, tr, hipY - 1, palette::darker(p.pants));  // belt line
        l.fillRect(headX - 1, torsoTop - 1, 3, 2, p.skin);    // neck
        l.fillEllipse(headX, headY, headR, headR, p.skin);
        if (p.headwear == Headwear::Hair || p.headwear == Headwear::Cap ||
            p.headwear == Headwear::Fedora || p.headwear == Headwear::TopHat ||
            p.headwear == Headwear::Tricorn || p.headwear == Headwear::Police) {
            // Hair over the top and back of the head.
            for (int y = headY - headR; y <= headY + headR; ++y)
                for (int x = headX - headR; x <= headX + headR; ++x) {
                    if (!l.at(x, y).a || l.at(x, y) != p.skin) continue;
                    int dx = x - headX, dy = y - headY;
                    // With headR 6 this colours rows from dy -3 up, plus the back of the head (dx
                    // -2 and beyond) down to dy 2; the face stays skin.
                    if (dy < -headR / 3 || (dx < -1 && dy < headR / 2)) l.put(x, y, p.hair);
                }
            l.put(headX - 1, headY, p.skin);
        }
        int eyeX = headX + headR / 2 + 1, eyeY = headY - 1;
        l.put(headX + headR + 1, headY + 1, p.skin);  // nose
        l.put(headX + headR, headY + 2, palette::darker(p.skin));
        l.put(eyeX, eyeY, pal::Ink);
        if (headR >= 5) l.put(eyeX, eyeY + 1, pal::Ink);
        l.hline(eyeX - 2, eyeX, headY + headR / 2 + 1, palette::darker(p.skin, 2));  // mouth
        if (headR >= 5) l.put(headX - 1, headY + 1, palette::darker(p.skin));        // ear
        if (p.eyeMask) {
            l.fillRect(headX - headR + 2, eyeY - 1, headR * 2, 3, pal::Ink);
            l.put(eyeX, eyeY, pal::White);
        }
        // Headwear goes on after the face and may hide it. SkiMask, Hood and CatEars cover the
        // head, then reopen a skin slot and redraw the eye; Helmet puts a visor there instead.
        // p.height leaves hats out, so the canvas needs headroom: a TopHat starts 6 rows above the
        // head.
        switch (p.headwear) {
            case Headwear::None:
            case Headwear::Hair:
            case Headwear::Bald:
                break;
            case Headwear::Cap:
                l.fillEllipse(headX - 1, headY - headR + 2, headR, 2, p.hat);
                l.fillRect(headX - headR, headY - headR + 2, headR * 2, 2, p.hat);
                l.fillRect(headX + headR - 2, headY - headR + 3, 5, 1, palette::darker(p.hat));
                break;
            case Headwear::Beanie:
                l.fillEllipse(headX, headY - headR + 2, headR, 3, p.hat);
                l.hline(headX - headR, headX + headR, headY - headR + 4, palette::darker(p.hat));
                break;
            case Headwear::Fedora:
                l.fillRect(headX - headR - 2, headY - headR + 2, headR * 2 + 5, 2, p.hat);
                l.fillRoundRect(headX - headR + 1, headY - headR - 2, headR * 2 - 1, 5, 1, p.hat);
                l.hline(headX - headR + 1, headX + headR - 1, headY - headR + 1, pal::Ink);
                break;
            case Headwear::TopHat:
                l.fillRect(headX - headR - 2, headY - headR + 1, headR * 2 + 5, 2, p.hat);
                l.fillRect(headX - headR + 1, headY - headR - 6, headR * 2 - 1, 8, p.hat);
                l.hline(headX - headR + 1, headX + headR - 1, headY - headR, pal::Red2);
                break;
            case Headwear::Helmet:
                l.fillEllipse(headX, headY, headR + 1, headR + 1, p.hat);
                l.fillRect(headX + 1, headY - 2, headR + 1, 4, pal::Grey0);  // visor
                l.put(headX + 2, headY - 2, pal::Sky2);
                l.hline(headX - headR, headX, headY - headR + 1, palette::lighter(p.hat));
                break;
            case Headwear::SkiMask:
                l.fillEllipse(headX, headY, headR, headR, p.hat);
                l.fillRect(headX, eyeY - 1, headR, 3, p.skin);
                l.put(eyeX, eyeY, pal::Ink);
                l.fillRect(headX + 1, headY + headR / 2, headR - 2, 1, p.skin);
                l.fillCircle(headX - 1, headY - headR - 1, 1,
                             palette::lighter(p.hat, 2));  // bobble
                break;
            case Headwear::Police:
                l.fillRect(headX - headR, headY - headR - 1, headR * 2 + 1, 4, p.hat);
                l.fillRect(headX - headR + 1, headY - headR + 2, headR * 2 + 2, 1,
                           pal::Ink);                     // peak
                l.put(headX, headY - headR, pal::Gold3);  // badge
                break;
            case Headwear::Santa:
                l.fillTriangle({headX - headR, headY - headR + 2},
                               {headX + headR, headY - headR + 2},
                               {headX - headR - 3, headY - headR - 5}, p.hat);
                l.hline(headX - headR, headX + headR, headY - headR + 2, pal::White);
                l.fillCircle(headX - headR - 3, headY - headR - 5, 1, pal::White);
                l.fillEllipse(headX + 1, headY + headR - 1, headR - 1, headR / 2 + 1,
                              pal::White);  // beard
                break;
            case Headwear::Tricorn:
                l.fillTriangle({headX - headR - 3, headY - headR + 2},
                               {headX + headR + 3, headY - headR + 2}, {headX, headY - headR - 4},
                               p.hat);
                l.hline(headX - headR - 2, headX + headR + 2, headY - headR + 1, pal::Gold2);
                l.put(headX, headY - headR - 1, pal::White);  // skull badge
                break;
            case Headwear::Hood:
                l.fillEllipse(headX - 1, headY, headR + 1, headR + 1, p.hat);
                l.fillRect(headX + 1, eyeY - 1, headR, 3, p.skin);
                l.put(eyeX, eyeY, pal::Ink);
                break;
            case Headwear::CatEars:
                l.fillEllipse(headX, headY, headR, headR, p.hat);
                l.fillRect(headX, eyeY - 1, headR, 3, p.skin);
                l.put(eyeX + 1, eyeY, pal::Ink);
                l.fillTriangle({headX - headR + 1, headY - headR + 2},
                               {headX - 1, headY - headR + 1}, {headX - headR, headY - headR - 3},
                               p.hat);
                l.fillTriangle({headX + 1, headY - headR + 1},
                               {headX + headR - 1, headY - headR + 2},
                               {headX + headR, headY - headR - 3}, p.hat);
                break;
        }
        put(l);
    }
    {  // front arm over the body
        Canvas l = layer();
        thickLine(l, pose.shoulderX - 1, shoulderY, pose.handX - 1, pose.handY - 1, armW, p.shirt);
        l.fillRect(pose.handX - 1, pose.handY - 1, armW, 2, p.skin);
        put(l);
    }
    if (extraFront) {
        Canvas l = layer();
        extraFront(l, pose);
        put(l);
    }
    return pose;
}

}  // namespace assetgen::world
