// The police officer (walking on the spot, and knocked out), the hit
// burst, and the cage and its flash.
#include <cmath>
#include <string>
#include <vector>

#include "world/Cards.h"
#include "world/Figures.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

// The officer's centre is placed 38 units above the walk line, so a picture
// 38 art pixels high stands with its feet on the line.
constexpr int kCopW = 30, kCopH = 38;

// Both the walking and the knocked-out pictures start from this one look, so a colour changed here
// changes in both.
Person officer() {
    Person p;
    p.height = 35;
    p.shirt = pal::Blue2;
    p.pants = pal::Blue0;
    p.shoes = pal::Black;
    p.headwear = Headwear::Police;
    p.hat = pal::Blue0;
    p.hair = pal::Brown1;
    return p;
}

// The frame counts from 0 to 3. The empty argument leaves out the layer behind the body, and the
// lambda paints the one in front. Its details are placed from the pose, so they follow the body as
// it moves.
Canvas cop(int frame) {
    Canvas c(kCopW, kCopH);
    drawPerson(c, officer(), kCopW / 2 - 1, frame, 4, {}, [](Canvas& k, const Pose& p) {
        k.fillRect(p.torsoRight - 3, p.torsoTop + 2, 2, 2, pal::Gold3);  // badge
        k.hline(p.torsoLeft, p.torsoRight, p.hipY - 2, pal::Grey0);      // belt
        k.line(p.handX, p.handY, p.handX + 5, p.handY - 6, pal::Grey0);  // baton
        k.put(p.headX + 1, p.headY + 3, pal::Brown1);                    // moustache
        k.put(p.headX + 2, p.headY + 3, pal::Brown1);
    });
    finish(c);
    return c;
}

// Knocked out: hat flying off, crossed eyes, arms up, stars around.
Canvas copOut() {
    // Eight columns wider than the walking frames, which makes room for the flung arms and the cap
    // behind the head.
    Canvas c(kCopW + 8, kCopH);
    Person p = officer();
    // The cap must come off the figure here, because the lambda below paints it separately to the
    // left of the head.
    p.headwear = Headwear::Hair;
    p.armsForward = false;
    // The returned pose is kept because the stars are placed from it after the lambda has gone.
    Pose pose = drawPerson(c, p, c.width() / 2, 0, 4, {}, [](Canvas& k, const Pose& q) {
        // Arms flung up.
        k.line(q.shoulderX, q.shoulderY, q.shoulderX + 6, q.shoulderY - 8, pal::Blue2);
        k.line(q.shoulderX + 1, q.shoulderY, q.shoulderX + 7, q.shoulderY - 8, pal::Blue2);
        k.fillRect(q.shoulderX + 6, q.shoulderY - 10, 2, 2, pal::Skin2);
        // X eyes and an open mouth.
        int ex = q.headX + q.headR / 2 + 1, ey = q.headY - 1;
        k.put(ex - 1, ey - 1, pal::Ink), k.put(ex + 1, ey + 1, pal::Ink),
            k.put(ex + 1, ey - 1, pal::Ink), k.put(ex - 1, ey + 1, pal::Ink),
            k.put(ex, ey, pal::Ink);
        k.fillRect(q.headX + 1, q.headY + 3, 3, 2, pal::Red0);
        // The cap flying off behind.
        k.fillRect(q.headX - q.headR - 4, q.headY - q.headR - 4, 7, 3, pal::Blue0);
        k.put(q.headX - q.headR - 1, q.headY - q.headR - 4, pal::Gold3);
    });
    // Finishing comes before the stars, so they keep their plain colours and get no outline.
    finish(c);
    // Dizzy stars circling the head.
    for (int k = 0; k < 3; ++k) {
        // The stars land at -8, 0 and +8 columns from the head's centre, the middle one two rows
        // lower.
        int x = pose.headX - 8 + k * 8, y = pose.headY - pose.headR - 3 + (k % 2) * 2;
        c.put(x, y, pal::Gold3);
        c.put(x - 1, y, pal::Gold2), c.put(x + 1, y, pal::Gold2), c.put(x, y - 1, pal::Gold2),
            c.put(x, y + 1, pal::Gold2);
    }
    return c;
}

// A comic "pow" burst.
Canvas burst(int size, Rgba outer, Rgba inner, Rgba core) {
    Canvas c(size, size);
    int cx = size / 2, cy = size / 2;
    std::vector<Point> pts;
    // Twenty points, 18 degrees apart, alternate between a long and a short radius, giving ten
    // spikes. At size 24 the radii are 11.52 and 6.72.
    for (int k = 0; k < 20; ++k) {
        double a = k * 3.14159265358979 / 10;
        double r = (k % 2 ? 0.48 : 0.28) * size;
        pts.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))),
                       cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    c.fillPolygon(pts, outer);
    // The points are overwritten in place, so the outer shape has to be filled first. Integer
    // division truncates towards zero, which shrinks both sides alike: an offset of 11 becomes 7
    // and -11 becomes -7.
    for (auto& q : pts) q = {cx + (q.x - cx) * 2 / 3, cy + (q.y - cy) * 2 / 3};
    c.fillPolygon(pts, inner);
    c.fillCircle(cx, cy, size / 8, core);
    return c;
}

Canvas cage() {
    Canvas c(kCard, kCard);
    // Each bar is 3 columns wide and starts 8 after the last, leaving gaps of 5 that are not
    // painted, so the portrait shows between them.
    for (int x = 4; x < kCard - 4; x += 8) {
        c.fillRect(x, 2, 3, kCard - 4, pal::Grey3);
        c.vline(x, 2, kCard - 3, pal::Grey5);
    }
    // The rails are painted after the bars to cover their ends, and the padlock comes later still
    // so that it sits on top of the middle rail.
    c.fillRect(0, 0, kCard, 5, pal::Grey2);
    c.fillRect(0, kCard - 5, kCard, 5, pal::Grey2);
    c.hline(0, kCard - 1, 1, pal::Grey4);
    c.hline(0, kCard - 1, kCard - 4, pal::Grey4);
    c.fillRect(0, kCard / 2 - 2, kCard, 4, pal::Grey2);
    padlock(c, kCard / 2, kCard / 2 + 4);
    c.outline(pal::Ink);
    return c;
}

Canvas cageFlash() {
    // Only the outer shape is translucent. It shares the cage's size, so the two pictures line up.
    Canvas c = burst(kCard, pal::Gold3.withAlpha(200), pal::Gold4, pal::White);
    return c;
}

}  // namespace

void police(AssetSink& sink) {
    // File names count frames from 1, while the drawing code counts from 0.
    for (int f = 1; f <= 4; ++f)
        sink.picture("character/cop_" + std::to_string(f) + ".png", cop(f - 1), 2,
                     "police officer walking on the spot, frame " + std::to_string(f) +
                         " of 4: blue uniform, cap, badge, baton");
    sink.picture("character/cop_5.png", copOut(), 2,
                 "the police officer knocked out: cap flying, crossed eyes, dizzy stars");
    sink.picture("ui/attack_fx.png", burst(24, pal::Gold3, pal::White, pal::Gold4), 1,
                 "the burst where the officer is hit (grows to 3.2 as it fades)");
    sink.picture("ui/bankjob/cage.png", cage(), 2,
                 "prison bars with a padlock, laid over a jailed robber's portrait");
    sink.picture("ui/event/fx_cage.png", cageFlash(), 2,
                 "the flash as the cage drops on the arrested robber");
}

}  // namespace assetgen::world
