// The logo, the intro's two pictures and the ending picture.
#include <cmath>
#include <string>

#include "font/PixelText.h"
#include "world/Bust.h"
#include "world/Figures.h"
#include "world/Geometry.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

constexpr int kStoryW = 375, kStoryH = 332;  // 750 x 664 design units

// The company's mark, large: a gold coin wearing a robber's eye mask.
void bigMark(Canvas& c, int cx, int cy, int r) {
    c.fillCircle(cx, cy, r + 2, pal::Ink);
    c.fillCircle(cx, cy, r, pal::Gold1);
    c.fillCircle(cx - 2, cy - 2, r - 4, pal::Gold2);
    c.strokeCircle(cx - 2, cy - 2, r - 8, pal::Gold1);
    c.fillCircle(cx - r / 3, cy - r / 3, r / 4, pal::Gold3);
    int band = r / 3;
    c.fillRoundRect(cx - r - 4, cy - band / 2 - 2, 2 * r + 8, band, band / 3, pal::Ink);
    c.fillEllipse(cx - r / 2, cy - 2, r / 6, r / 10 + 1, pal::White);
    c.fillEllipse(cx + r / 2, cy - 2, r / 6, r / 10 + 1, pal::White);
    c.fillTriangle({cx - r - 4, cy - 2}, {cx - r - 16, cy - 10}, {cx - r - 12, cy + 4},
                   pal::Ink);  // mask ties
    c.fillTriangle({cx - r - 4, cy + 2}, {cx - r - 14, cy + 12}, {cx - r - 6, cy + 10}, pal::Ink);
    c.hline(cx - r / 3, cx + r / 3, cy + r / 2, pal::Gold0);
}

Canvas logo(AssetSink& sink) {
    Canvas c(375, 667);
    c.verticalGradient(0, 0, 375, 667, {pal::Night0, pal::Night1, pal::Purple0, pal::Night0});
    for (int k = 0; k < 90; ++k)
        c.put(pick(375, k, 1), pick(667, k, 2), k % 3 ? pal::Grey2 : pal::Gold3);
    // Rays behind the mark.
    for (int k = 0; k < 16; k += 2) {
        double a0 = k * 3.14159265 / 8, a1 = (k + 1) * 3.14159265 / 8;
        c.fillTriangle({187, 290},
                       {187 + static_cast<int>(400 * std::cos(a0)),
                        290 + static_cast<int>(400 * std::sin(a0))},
                       {187 + static_cast<int>(400 * std::cos(a1)),
                        290 + static_cast<int>(400 * std::sin(a1))},
                       pal::Night2);
    }
    bigMark(c, 187, 290, 80);
    TextStyle s;
    s.size = 72;
    s.color = pal::Gold3;
    s.outline = pal::Ink;
    s.outlineWidth = 3;
    s.shadow = pal::Gold0;
    s.shadowOffset = 4;
    Canvas word = sink.text().render("QRN", s);
    c.blit(word, (375 - word.width()) / 2, 400);
    // A row of coins as a footing.
    for (int k = 0; k < 7; ++k) {
        int x = 67 + k * 40, y = 520 + (k % 2) * 6;
        c.fillCircle(x, y, 9, pal::Ink);
        c.fillCircle(x, y, 8, pal::Gold2);
        c.fillCircle(x - 2, y - 2, 4, pal::Gold3);
    }
    return c;
}

// A night backdrop with the street's far towers, shared by the intro.
void nightSky(Canvas& c) {
    Canvas back = cityBackdrop(true);
    // The backdrop's sky and towers sit in its top 136 rows; stretch its width by tiling.
    for (int x = 0; x < c.width(); x += back.width())
        c.blit(back.cropped(0, 0, back.width(), 140), x, 40);
    c.fillRect(0, 0, c.width(), 40, pal::Night0);
    for (int k = 0; k < 40; ++k) c.put(pick(c.width(), k, 3), pick(40, k, 4), pal::Grey4);
}

// Rain streaks for a gloomy night.
void rain(Canvas& c, int seed) {
    for (int k = 0; k < 140; ++k) {
        int x = pick(c.width(), seed, k), y = pick(c.height(), seed, k, 1);
        c.line(x, y, x - 1, y + 3, pal::Blue3);
    }
}

Person boss() {
    Person p;
    p.height = 58;
    p.shirt = pal::Grey1;
    p.pants = pal::Blue1;
    p.headwear = Headwear::Beanie;
    p.hat = pal::Red1;
    p.hair = pal::Ink;
    return p;
}

Canvas intro1() {
    // A broke hacker outside a tin garage on a rainy night, the bank's
    // lights far off: the crew's humble start.
    Canvas c(kStoryW, kStoryH);
    nightSky(c);
    c.fillRect(0, 180, kStoryW, kStoryH - 180, pal::Grey1);
    for (int x = 0; x < kStoryW; x += 16) c.hline(x, x + 8, 250, pal::Gold1);
    c.fillRect(0, 270, kStoryW, kStoryH - 270, pal::Grey2);
    c.hline(0, kStoryW - 1, 270, pal::Grey4);
    Canvas bank = buildingPicture(0, true);
    c.blit(bank, 250, 180 - bank.height() + 10);
    Canvas garage = buildingPicture(1, true);
    c.blit(garage, 40, 292 - garage.height());
    // The hacker on a crate with the old laptop, glowing on his face.
    Canvas figure(60, 64);
    Person who = boss();
    who.height = 44;
    drawPerson(figure, who, 26, 1, 1, {}, [](Canvas& k, const Pose& p) {
        k.fillRect(p.handX - 2, p.handY - 6, 16, 2, pal::Grey3);
        k.fillRect(p.handX + 8, p.handY - 18, 3, 13, pal::Grey3);
        k.fillRect(p.handX + 9, p.handY - 16, 1, 9, pal::Green3);
    });
    finish(figure);
    c.fillRect(236, 272, 30, 18, pal::Brown2);
    c.strokeRect(236, 272, 30, 18, pal::Ink);
    c.blit(figure, 220, 212);
    // A puddle reflecting the lights.
    c.fillEllipse(180, 300, 40, 6, pal::Blue1);
    c.hline(160, 200, 300, pal::Lamp0);
    rain(c, 1);
    c.outline(pal::Ink);
    return c;
}

Canvas intro2() {
    // The plan: the first three hires gather round the laptop, the bank on
    // screen, a sack of gold waiting.
    Canvas c(kStoryW, kStoryH);
    c.verticalGradient(0, 0, kStoryW, kStoryH, {pal::Brown0, pal::Grey0});
    // A bare bulb and its light cone.
    c.vline(187, 0, 40, pal::Grey2);
    c.fillCircle(187, 46, 6, pal::Lamp2);
    for (int y = 52; y < 250; ++y) {
        int half = (y - 52) / 2 + 6;
        for (int x = 187 - half; x <= 187 + half; ++x)
            if ((x + y) % 2 == 0 && c.inside(x, y)) c.put(x, y, palette::lighter(c.at(x, y)));
    }
    // Wall plan: a sketch of the bank pinned up.
    c.fillRect(40, 40, 90, 70, pal::Grey5);
    c.strokeRect(40, 40, 90, 70, pal::Ink);
    Canvas bank = buildingPicture(0, false);
    Canvas small(65, 85);
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 65; ++x) {
            Rgba p = bank.at(x * 2, y * 2);
            if (p.a) small.put(x, y, p == pal::Ink ? pal::Blue1 : pal::Blue4);
        }
    c.blit(small.cropped(0, 0, 65, 60), 52, 46);
    c.line(120, 50, 126, 100, pal::Red2);
    c.strokeCircle(96, 96, 6, pal::Red2);
    // Table with the laptop and the gold.
    c.fillRect(60, 240, 255, 12, pal::Brown2);
    c.hline(60, 314, 240, pal::Brown3);
    c.fillRect(70, 252, 8, 60, pal::Brown1);
    c.fillRect(297, 252, 8, 60, pal::Brown1);
    c.fillRect(160, 214, 50, 26, pal::Grey3);
    c.fillRect(163, 217, 44, 20, pal::Green0);
    for (int y = 220; y < 235; y += 3) c.hline(166, 166 + pick(36, y), y, pal::Green3);
    c.fillPolygon({{150, 240}, {220, 240}, {226, 246}, {144, 246}}, pal::Grey4);
    c.fillEllipse(260, 228, 16, 12, pal::Brown3);
    c.fillCircle(260, 230, 6, pal::Gold2);
    for (int k = 0; k < 4; ++k) c.fillEllipse(230 + k * 8, 238, 4, 2, pal::Gold3);
    // The first hires round the table: the thug, the burglar and the pickpocket.
    const Person crew[3] = {thugLook(54), burglarLook(50), pickpocketLook(44)};
    const int at[3] = {40, 290, 110};
    for (int k = 0; k < 3; ++k) {
        Canvas f(56, 64);
        drawPerson(f, crew[k], 28, 1, 1);
        finish(f);
        if (k == 1) f = f.flippedX();
        c.blit(f, at[k], 302 - f.height());
    }
    Canvas b(60, 64);
    drawPerson(b, boss(), 30, 1, 1);
    finish(b);
    c.blit(b, 188, 300 - 62);
    c.outline(pal::Ink);
    return c;
}

Canvas ending() {
    // Dawn over the gold tower: fireworks, gold raining, the crew cheering.
    Canvas c(kStoryW, kStoryH);
    c.verticalGradient(0, 0, kStoryW, 250, {pal::Purple1, pal::Pink1, pal::Orange2, pal::Gold3});
    c.fillCircle(300, 210, 26, pal::Gold4);
    Canvas tower = buildingPicture(5, false);
    const int towerX = (kStoryW - tower.width()) / 2, towerY = 262 - tower.height();
    c.blit(tower, towerX, towerY);
    // The board where the game writes the floor count shows the company's name tonight.
    font::PixelStyle sign;
    sign.top = pal::Gold4;
    sign.bottom = pal::Gold3;
    const Canvas name = font::pixelText("QRN", sign);
    const int boardCx = towerX + geo::kFloorLabelX, boardCy = towerY + tower.height() - 1 - 47 + 10;
    c.blit(name, boardCx - name.width() / 2, boardCy - name.height() / 2);
    // Fireworks.
    const Rgba fire[4] = {pal::Red3, pal::Gold3, pal::Teal3, pal::Pink2};
    for (int k = 0; k < 4; ++k) {
        int fx = 50 + k * 95, fy = 40 + (k % 2) * 40;
        for (int a = 0; a < 12; ++a) {
            double ang = a * 3.14159265 / 6;
            int r = 14 + (a % 2) * 4;
            c.line(fx + static_cast<int>(6 * std::cos(ang)),
                   fy + static_cast<int>(6 * std::sin(ang)),
                   fx + static_cast<int>(r * std::cos(ang)),
                   fy + static_cast<int>(r * std::sin(ang)), fire[k]);
        }
        c.put(fx, fy, pal::White);
    }
    // Street and the crowd of the crew.
    c.fillRect(0, 262, kStoryW, kStoryH - 262, pal::Grey2);
    c.hline(0, kStoryW - 1, 262, pal::Grey4);
    int x = 6;
    for (int n : {1, 4, 13, 16, 21, 28, 24, 27, 19, 2}) {
        Canvas f = robberFrame(n, 1);
        if (x > kStoryW / 2) f = f.flippedX();
        c.blit(f, x, 318 - f.height());
        x += f.width() + 2;
        if (x > kStoryW - 30) break;
    }
    // Coins raining.
    for (int k = 0; k < 50; ++k) {
        int cx = pick(kStoryW, k, 5), cy = pick(250, k, 6);
        c.fillEllipse(cx, cy, 2 + k % 2, 3, pal::Gold2);
        c.put(cx - 1, cy - 1, pal::Gold4);
    }
    c.outline(pal::Ink);
    return c;
}

Canvas agent() {
    Canvas c(72, 96);
    Bust b;
    b.skin = pal::Skin2;
    b.hair = pal::Ink;
    b.suit = pal::Brown3;
    b.shirt = pal::White;
    b.tie = pal::Ink;
    b.hat = Hat::Fedora;
    b.hatColour = pal::Brown1;
    b.eyes = Eyes::Shades;
    b.extra = Extra::Earpiece;
    b.facial = Facial::Stubble;
    Canvas bust(72, 80);
    drawBust(bust, b);
    c.blit(bust, 0, 16);
    // The trench coat's collar up, and a phone at the ear.
    c.fillTriangle({8, 76}, {22, 66}, {20, 95}, pal::Brown2);
    c.fillTriangle({64, 76}, {50, 66}, {52, 95}, pal::Brown2);
    c.fillRoundRect(56, 34, 7, 14, 2, pal::Grey0);
    c.put(58, 36, pal::Teal3);
    c.outline(pal::Ink);
    return c;
}

Canvas safe() {
    Canvas c(76, 62);
    c.fillRoundRect(6, 2, 62, 54, 4, pal::Grey2);
    c.fillRoundRect(10, 6, 54, 46, 3, pal::Grey3);
    c.strokeRect(12, 8, 50, 42, pal::Grey1);
    c.fillCircle(32, 29, 11, pal::Grey4);
    c.fillCircle(32, 29, 8, pal::Grey2);
    for (int a = 0; a < 12; ++a) {
        double ang = a * 3.14159265 / 6;
        c.put(32 + static_cast<int>(10 * std::cos(ang)), 29 + static_cast<int>(10 * std::sin(ang)),
              pal::Grey0);
    }
    c.fillRect(31, 20, 2, 6, pal::Red2);
    c.fillRect(50, 20, 4, 18, pal::Gold2);  // handle
    c.fillRect(8, 56, 10, 4, pal::Grey1);   // feet
    c.fillRect(56, 56, 10, 4, pal::Grey1);
    // Gold spilling at its foot.
    for (int k = 0; k < 7; ++k) {
        int x = 4 + k * 10 + pick(4, k), y = 54 + (k % 2) * 3;
        c.fillEllipse(x, y, 4, 3, pal::Gold2);
        c.put(x - 1, y - 1, pal::Gold4);
    }
    c.rimShade();
    c.outline(pal::Ink);
    return c;
}

// The story scenes stand their picture on y 670 and a tall phone (up to 20:9,
// 1667 design units high) shows more above it than the 1334 they are drawn
// for: each picture goes on upwards in its own sky (stars and rain by night,
// the dark ceiling and the bulb's wire indoors, the dawn over the ending).
constexpr int kTallExtra = 167;

Canvas extendedUp(const Canvas& pic, Rgba sky, int seed, int wireX = -1) {
    Canvas c(pic.width(), pic.height() + kTallExtra);
    c.fillRect(0, 0, c.width(), kTallExtra, sky);
    if (wireX >= 0) {
        c.vline(wireX, 0, kTallExtra - 1, pal::Grey2);
    } else {
        for (int k = 0; k < 30; ++k)
            c.put(pick(c.width(), seed, k, 7), pick(kTallExtra, seed, k, 8), pal::Grey4);
    }
    c.blit(pic, 0, kTallExtra);
    return c;
}

}  // namespace

void story(AssetSink& sink) {
    sink.picture(
        "logo.png", logo(sink), 2,
        "start-up splash: the company's gold coin in a robber's mask over the letters QRN");
    Canvas first = extendedUp(intro1(), pal::Night0, 1);
    rain(first, 2);
    sink.picture("ui/intro1.png", first, 2,
                 "intro, first picture: a broke hacker with an old laptop outside a tin garage on "
                 "a rainy night, the bank far off; night sky above for tall screens");
    sink.picture("ui/intro2.png", extendedUp(intro2(), pal::Brown0, 2, 187), 2,
                 "intro, second picture: the first crew round the laptop under a bare bulb, the "
                 "bank's plan on the wall; the ceiling goes on above for tall screens");
    sink.picture(
        "ui/end.png", extendedUp(ending(), pal::Purple1, 3), 1,
        "ending: dawn over the gold tower, fireworks and raining coins, the crew cheering; "
        "the dawn sky goes on above for tall screens");
    sink.picture("ui/mission/agent.png", agent(), 2,
                 "the agent who offers missions: fedora, dark glasses, trench coat, a phone");
    sink.picture("ui/event/safeimage.png", safe(), 2,
                 "a steel safe with a dial, gold spilling at its foot");
}

}  // namespace assetgen::world
