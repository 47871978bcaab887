// The company headquarters in five looks and the bank, each as a back
// (drawn under the robbers) and a front (drawn over them), day and night.
#include <algorithm>
#include <functional>

#include "world/Geometry.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

// The company's mark: a gold coin wearing a robber's eye mask.
void companyMark(Canvas& c, const Look& L, int cx, int cy, int r) {
    c.fillCircle(cx, cy, r + 1, pal::Ink);
    c.fillCircle(cx, cy, r, L.night ? pal::Gold3 : pal::Gold2);
    c.fillCircle(cx - r / 4, cy - r / 4, r / 2, pal::Gold3);
    int band = std::max(2, r / 3);
    c.fillRect(cx - r, cy - band / 2 - 1, 2 * r + 1, band, pal::Ink);
    c.put(cx - r / 2, cy - 1, pal::White);
    c.put(cx + r / 2, cy - 1, pal::White);
    c.hline(cx - r / 3, cx + r / 3, cy + r / 2, pal::Gold0);
}

// A picture of height h whose bottom row stands on the building base; p(y)
// gives its row for a city height y.
struct Plan {
    int w, h;
    int rowOf(int cityY) const { return h - 1 - (cityY - 338) / 2; }
};

struct Drawn {
    Canvas full;   // everything
    Canvas front;  // what hides the figures walking in
};

Canvas maskOf(const Canvas& full, const std::function<bool(int, int)>& keep) {
    Canvas out(full.width(), full.height());
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (keep(x, y)) out.put(x, y, full.at(x, y));
    // No outline of its own: the front lies exactly over the same drawing, and an ink line
    // along a cut would show as a seam across the building.
    return out;
}

// Level 1: a tin garage with a half-open roller door.
Drawn garage(const Look& L) {
    Plan p{112, 82};
    Canvas c(p.w, p.h);
    c.fillRect(2, 22, 106, 60, L(pal::Grey3));
    for (int x = 4; x < 108; x += 3) c.vline(x, 24, 81, L(pal::Grey2));  // corrugation
    c.fillTriangle({0, 24}, {56, 6}, {110, 24}, L(pal::Red1));
    c.fillRect(0, 22, 112, 4, L(pal::Red1));
    for (int x = 2; x < 110; x += 6) c.line(x, 24, 56, 8, L(pal::Red0));
    // Roller door, half open onto a dark inside.
    c.fillRect(46, 40, 44, 42, L(pal::Grey0));
    c.fillRect(46, 40, 44, 20, L(pal::Grey4));
    for (int y = 42; y < 60; y += 3) c.hline(46, 89, y, L(pal::Grey3));
    c.fillRect(50, 66, 8, 14, L(pal::Brown1));  // crates inside
    c.fillRect(60, 70, 10, 10, L(pal::Brown2));
    if (L.night) c.fillRect(70, 60, 18, 22, pal::Lamp0);
    // A small window and a hand-painted sign board with the company mark.
    window(c, L, 12, 44, 18, 12, 900, 0, 0, pal::Grey5, 1.0f);
    c.fillRect(20, 28, 30, 12, L(pal::Brown2));
    companyMark(c, L, 35, 34, 4);
    // Satellite dish and a bin.
    c.fillEllipse(92, 12, 6, 4, L(pal::Grey5));
    c.line(92, 14, 96, 22, L(pal::Grey1));
    c.fillRect(100, 66, 10, 16, L(pal::Green1));
    c.hline(99, 110, 66, L(pal::Green2));
    c.rimShade();
    c.outline(pal::Ink);
    if (L.night) c.fillRect(13, 45, 16, 10, pal::Lamp1);
    Drawn d{c, c};
    return d;
}

// An office block of `floors` floors; returns the full drawing and a front
// made of its left wall and entrance pillars.
Drawn office(const Look& L, int level) {
    struct Design {
        int w, h, floors;
        Rgba wall, trim;
        bool glass;
    };
    const Design designs[5] = {
        {0, 0, 0, {}, {}, false},
        {132, 112, 2, pal::Brown3, pal::Orange3, false},
        {142, 172, 4, pal::Grey4, pal::Grey5, false},
        {150, 244, 8, pal::Blue2, pal::Grey5, true},
        {176, 300, 11, pal::Grey1, pal::Gold2, true},
    };
    const Design& s = designs[level - 1];
    Plan p{s.w, s.h};
    Canvas c(p.w, p.h);
    const int bodyW = level == 5 ? 150 : s.w - 2;
    const int ground = 58;                                     // ground floor height
    const int roofY = level == 5 ? 40 : level == 4 ? 22 : 16;  // top of the walls
    // Walls.
    c.fillRect(1, roofY, bodyW, p.h - roofY, L(s.wall));
    if (!s.glass && level == 2) {
        for (int y = roofY + 4; y < p.h - ground; ++y)
            if ((y - roofY) % 4 == 3) c.hline(1, bodyW, y, L(palette::darker(s.wall)));
    }
    // Floors of windows.
    int floorsTop = roofY + 6, floorsBottom = p.h - ground - 4;
    int floorH = (floorsBottom - floorsTop) / s.floors;
    int cols = s.glass ? (bodyW - 10) / 12 : (bodyW - 10) / 16;
    int step = s.glass ? 12 : 16;
    int left = 1 + (bodyW - (cols * step - (step - (s.glass ? 10 : 10)))) / 2;
    for (int f = 0; f < s.floors; ++f) {
        int y = floorsTop + f * floorH;
        c.hline(1, bodyW, y - 2, L(s.trim));
        for (int k = 0; k < cols; ++k)
            window(c, L, left + k * step, y + 1, 10, floorH - 6, 100 + level, k, f,
                   s.glass ? pal::Grey1 : s.trim, 0.55f);
    }
    // Roof.
    c.fillRect(0, roofY - 3, bodyW + 2, 4, L(s.trim));
    if (level == 2) {
        c.fillEllipse(bodyW - 14, roofY - 8, 6, 4, L(pal::Grey5));
        c.line(bodyW - 14, roofY - 6, bodyW - 10, roofY - 2, L(pal::Grey1));
        c.fillRect(10, roofY - 10, 30, 8, L(pal::Brown2));  // sign board
        companyMark(c, L, 25, roofY - 6, 3);
    } else if (level == 3) {
        c.fillRect(30, 0, 80, roofY - 3, L(pal::Grey1));  // billboard frame
        c.fillRect(32, 2, 76, roofY - 7, L(pal::Purple1));
        companyMark(c, L, 70, roofY / 2 - 1, 5);
        for (int x = 36; x < 104; x += 8) c.put(x, 3, L.night ? pal::Lamp2 : pal::Gold3);
    } else if (level == 4) {
        companyMark(c, L, bodyW / 2 + 1, roofY / 2 - 1, 9);
        c.vline(20, 0, roofY - 3, L(pal::Grey2));
        c.put(20, 0, L.night ? pal::Red3 : pal::Red2);
    } else if (level == 5) {
        // Crown, spire and the big mark.
        c.fillTriangle({0, roofY}, {bodyW / 2, 8}, {bodyW + 1, roofY}, L(pal::Gold1));
        c.fillTriangle({8, roofY}, {bodyW / 2, 13}, {bodyW - 7, roofY}, L(pal::Gold2));
        c.vline(bodyW / 2, 0, 10, L(pal::Gold3));
        c.put(bodyW / 2, 0, L.night ? pal::Red3 : pal::Red2);
        companyMark(c, L, bodyW / 2, roofY - 10, 8);
        // Gold piers up the tower.
        for (int x : {1, bodyW / 2, bodyW})
            c.fillRect(x - 1, roofY, 3, p.h - roofY - ground, L(pal::Gold1));
    }
    // Ground floor: a lobby behind glass with an entrance.
    int gTop = p.h - ground;
    c.fillRect(1, gTop, bodyW, ground, L(palette::darker(s.wall)));
    c.fillRect(1, gTop, bodyW, 5, L(s.trim));
    int lobbyL = 70, lobbyR = bodyW - 6;
    c.fillRect(lobbyL, gTop + 12, lobbyR - lobbyL, ground - 12, L(pal::Grey0));
    c.fillRect(lobbyL + 2, gTop + 14, lobbyR - lobbyL - 4, 14, L.night ? pal::Lamp1 : pal::Grey2);
    for (int x = lobbyL + 4; x < lobbyR - 6; x += 14) {
        c.fillRect(x, gTop + 30, 3, ground - 30, L(pal::Grey1));  // plants and a desk
        c.fillCircle(x + 1, gTop + 30, 3, L(pal::Green2));
    }
    c.fillRect(lobbyL + 10, p.h - 14, 24, 14, L(pal::Brown2));
    // Canopy over the entrance.
    c.fillRect(lobbyL - 4, gTop + 6, lobbyR - lobbyL + 8, 5,
               L(level == 5 ? pal::Gold2 : pal::Red2));
    // Left wall with a door frame: the figures step out of here.
    c.fillRect(1, gTop + 5, 66, ground - 5, L(s.wall));
    window(c, L, 10, gTop + 16, 20, 16, 300 + level, 0, 0, s.trim, 1.0f);
    c.fillRect(40, gTop + 14, 22, ground - 14, L(pal::Grey0));  // the way out
    c.fillRect(42, gTop + 16, 18, ground - 16, L.night ? pal::Lamp0 : pal::Grey1);
    c.fillRect(36, gTop + 10, 30, 4, L(s.trim));
    companyMark(c, L, 51, gTop + 24, 4);
    if (level == 5) {
        // The floor counter's board, where the game writes the floor number.
        int bx = geo::kFloorLabelX - 20, by = p.rowOf(432);
        c.fillRect(bx, by, 40, p.rowOf(390) - by, L(pal::Grey0));
        c.strokeRect(bx, by, 40, p.rowOf(390) - by, L(pal::Gold2));
        c.vline(bx + 6, by + (p.rowOf(390) - by), p.h - 1, L(pal::Grey1));
        c.vline(bx + 33, by + (p.rowOf(390) - by), p.h - 1, L(pal::Grey1));
    }
    c.rimShade();
    c.outline(pal::Ink);
    // Towers rise past the roofs of the high walk line: the part above the
    // roofs is in front, so the walkers up there come out from behind it.
    const int highLine = p.rowOf(680);
    auto frontPart = [&](int x, int y) {
        if (level >= 4 && y <= highLine) return true;
        if (y < gTop + 5) return false;
        if (x < 67) return !(x >= 40 && x < 62 && y >= gTop + 14);  // wall, not the doorway
        // The right pier, but not on the tower: its floor counter hangs there.
        return level != 5 && x >= lobbyR - 2 && x <= lobbyR + 3;
    };
    return {c, maskOf(c, frontPart)};
}

// The bank: a marble hall with columns (front) before its wall and vault door (back).
Drawn bank(const Look& L) {
    Plan p{130, 170};
    Canvas back(p.w, p.h), front(p.w, p.h);
    int wallTop = 56;
    back.fillRect(6, wallTop, 122, p.h - wallTop - 8, L(pal::Grey4));
    for (int y = wallTop + 6; y < p.h - 8; y += 6) back.hline(6, 127, y, L(pal::Grey3));
    // Tall windows between the columns and the doorway with the vault behind.
    for (int k = 0; k < 4; ++k) {
        int x = 14 + k * 30;
        if (k == 2) continue;
        window(back, L, x, wallTop + 14, 12, 36, 700, k, 0, pal::Grey5, 0.9f);
        window(back, L, x, wallTop + 62, 12, 30, 700, k, 1, pal::Grey5, 0.9f);
    }
    back.fillRect(72, wallTop + 40, 26, p.h - wallTop - 48, L(pal::Grey0));
    back.fillCircle(85, p.h - 34, 11, L(pal::Grey3));  // the vault door
    back.fillCircle(85, p.h - 34, 8, L(pal::Grey4));
    back.fillCircle(85, p.h - 34, 2, L(pal::Grey1));
    for (int a = 0; a < 4; ++a)
        back.line(85, p.h - 34, 85 + (a % 2 ? 6 : -6), p.h - 34 + (a < 2 ? 6 : -6), L(pal::Grey1));
    back.fillRect(76, p.h - 22, 18, 6, L(pal::Gold2));  // stacked gold
    back.fillRect(79, p.h - 26, 12, 4, L(pal::Gold3));
    if (L.night) back.fillRect(73, wallTop + 41, 24, 8, pal::Lamp0);
    back.rimShade();
    back.outline(pal::Ink);

    // Front: pediment, frieze, columns and steps.
    front.fillTriangle({0, 34}, {65, 2}, {129, 34}, L(pal::Grey5));
    front.fillTriangle({12, 31}, {65, 8}, {117, 31}, L(pal::Grey4));
    front.fillCircle(65, 22, 8, L(pal::Gold2));
    front.fillCircle(65, 22, 6, L(pal::Gold3));
    front.fillRect(63, 17, 4, 10, L(pal::Gold1));
    front.fillRect(60, 18, 10, 2, L(pal::Gold1));
    front.fillRect(60, 24, 10, 2, L(pal::Gold1));
    front.fillRect(0, 34, 130, 10, L(pal::Grey5));
    front.hline(0, 129, 43, L(pal::Grey3));
    for (int x = 6; x < 124; x += 8) front.fillRect(x, 37, 4, 4, L(pal::Grey3));  // dentils
    front.fillRect(2, 44, 126, 6, L(pal::Grey4));
    for (int k = 0; k < 5; ++k) {
        int x = 4 + k * 30;
        if (x > 120) x = 120;
        front.fillRect(x - 1, 50, 10, 4, L(pal::Grey5));  // capital
        front.fillRect(x, 54, 8, p.h - 66, L(pal::White));
        front.vline(x + 2, 54, p.h - 13, L(pal::Grey4));
        front.vline(x + 5, 54, p.h - 13, L(pal::Grey4));
        front.fillRect(x - 1, p.h - 14, 10, 4, L(pal::Grey5));  // base
    }
    for (int st = 0; st < 3; ++st)
        front.fillRect(0, p.h - 10 + st * 3, 130, 3, L(st % 2 ? pal::Grey4 : pal::Grey5));
    if (L.night) {
        front.fillRect(30, 45, 4, 3, pal::Lamp2);
        front.fillRect(96, 45, 4, 3, pal::Lamp2);
    }
    front.rimShade();
    front.outline(pal::Ink);
    return {back, front};
}

}  // namespace

Canvas buildingPicture(int look, bool night) {
    Look L{night};
    if (look == 0) {
        Drawn b = bank(L);
        Canvas c = b.full;
        c.blit(b.front, 0, 0);
        return c;
    }
    return look == 1 ? garage(L).full : office(L, look).full;
}

void buildings(AssetSink& sink) {
    const char* looks[5] = {
        "a tin garage with a half-open roller door, the crew's first hideout",
        "a two-storey brick office with the company sign",
        "a four-storey office with a rooftop billboard of the company mark",
        "an eight-storey blue glass tower crowned with the company mark",
        "a gold-trimmed skyscraper with a spire and the floor counter's board (x 284..324)",
    };
    for (bool night : {false, true}) {
        Look L{night};
        std::string n = night ? "n" : "";
        std::string when = night ? ", at night with lit windows" : "";
        for (int level = 1; level <= 5; ++level) {
            Drawn d = level == 1 ? garage(L) : office(L, level);
            std::string base = "bg/" + n + "company" + std::to_string(level);
            if (level == 1) {
                sink.picture(base + "_1.png", d.full, 2,
                             std::string("company building, look 1: ") + looks[0] + when);
                continue;
            }
            sink.picture(base + "_1.png", d.front, 2,
                         std::string("company building, look ") + std::to_string(level) +
                             ", front (over the figures): its left wall and doorway" +
                             (level >= 4 ? ", and the tower above the roofs" : "") + when);
            sink.picture(base + "_2.png", d.full, 2,
                         std::string("company building, look ") + std::to_string(level) +
                             ", back: " + looks[level - 1] + when);
        }
        Drawn b = bank(L);
        sink.picture(
            "bg/" + n + "bank1.png", b.front, 2,
            "the bank, front (over the figures): marble columns, pediment with a gold coin, steps" +
                when);
        sink.picture("bg/" + n + "bank2.png", b.full, 2,
                     "the bank, back: its wall, tall windows and the open vault door" + when);
    }
}

}  // namespace assetgen::world
