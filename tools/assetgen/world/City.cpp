// The street scene, the far backdrop, the animated sign and the passing cars.
#include <algorithm>
#include <array>

#include "world/Geometry.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

using namespace geo;

// Day colours of one street front. The two awning colours alternate in stripes, and awningA also
// colours the goods in shop windows. The values have not been through Look, so the drawing code
// darkens them first and applies L() last, or hands L along as it does to window().
struct Facade {
    Rgba wall, trim, awningA, awningB;
    bool brick;
};

const std::array<Facade, 6> kFacades{{
    {pal::Red2, pal::Grey5, pal::Green2, pal::White, true},
    {pal::Orange3, pal::Brown2, pal::Red2, pal::White, false},
    {pal::Grey3, pal::Grey5, pal::Blue2, pal::Blue4, false},
    {pal::Teal2, pal::Grey5, pal::Orange2, pal::Gold3, false},
    {pal::Brown2, pal::Orange3, pal::Purple2, pal::Purple3, true},
    {pal::Blue3, pal::White, pal::Red2, pal::Grey5, false},
}};

// Every fourth row is a mortar line, leaving courses three rows high. Upright joints come every
// eight pixels and shift by four in odd courses: offsets 0, 8, 16 in the first, 4, 12, 20 in the
// next. Offsets count from x and y, so the pattern starts afresh on each building. The wall colour
// must be the day one, because L() is applied here.
void brickTexture(Canvas& c, const Look& L, int x, int y, int w, int h, Rgba wall) {
    Rgba mortar = L(palette::darker(wall));
    for (int yy = y; yy < y + h; ++yy) {
        if ((yy - y) % 4 == 3) {
            c.hline(x, x + w - 1, yy, mortar);
            continue;
        }
        int offset = ((yy - y) / 4) % 2 ? 4 : 0;
        for (int xx = x; xx < x + w; ++xx)
            if ((xx - x + offset) % 8 == 0) c.put(xx, yy, mortar);
    }
}

// One street building between the roofs and the far pavement.
void streetBuilding(Canvas& c, const Look& L, int x, int w, int id) {
    const Facade& f =
        kFacades[static_cast<size_t>(pick(static_cast<int>(kFacades.size()), id, 11))];
    // The front ends four rows above the road, which leaves exactly the strip that pavement()
    // fills later.
    int top = kRoofFront, bottom = kRoadTop - 4;
    c.fillRect(x, top, w, bottom - top, L(f.wall));
    if (f.brick) brickTexture(c, L, x, top + 5, w, bottom - top - 30, f.wall);
    // Cornice.
    c.fillRect(x, top, w, 4, L(f.trim));
    c.hline(x, x + w - 1, top + 4, L(palette::darker(f.trim, 2)));
    // Windows in floors.
    int cols = std::max(1, (w - 8) / 14);
    int span = cols * 14 - 6;
    int left = x + (w - span) / 2;
    int floors = 4;
    for (int r = 0; r < floors; ++r)
        for (int k = 0; k < cols; ++k)
            window(c, L, left + k * 14, top + 10 + r * 18, 8, 10, id, k, r, f.trim);
    // Shop front with an awning.
    int shopTop = bottom - 26;
    c.fillRect(x + 1, shopTop, w - 2, 26, L(palette::darker(f.wall)));
    for (int xx = x + 1; xx < x + w - 1; ++xx) {
        // Stripes are counted from the building's edge: offsets 1 to 3 take awningB, 4 to 7
        // awningA, and so on. The scallop skips the last column of each stripe, offsets 3, 7 and
        // 11, so the notches fall on the colour changes.
        Rgba s = ((xx - x) / 4) % 2 ? f.awningA : f.awningB;
        c.vline(xx, shopTop, shopTop + 5, L(s));
        if ((xx - x) % 4 != 3) c.put(xx, shopTop + 6, L(s));  // scalloped edge
    }
    c.hline(x + 1, x + w - 2, shopTop, L(palette::darker(f.awningA)));
    int door = x + w - 14;
    // The glass takes what the door leaves, w - 20 in all: 28 pixels on a building 48 wide, which
    // holds four goods at k = 0, 6, 12 and 18. A front too narrow for a pane gets only its door.
    int glassW = door - x - 6;
    if (glassW > 4) {
        c.fillRect(x + 4, shopTop + 9, glassW, 15, L(pal::Grey1));
        c.fillRect(x + 5, shopTop + 10, glassW - 2, 13,
                   L.night ? (pick(2, id, 5) ? pal::Lamp1 : pal::Lamp0) : pal::Sky1);
        // Goods on display.
        for (int k = 0; k < glassW - 6; k += 6) {
            // The 6 stands for the size of kFacades and has to change with it, unlike the choice
            // of the facade above, which asks the table.
            Rgba g = kFacades[static_cast<size_t>(pick(6, id, k))].awningA;
            c.fillRect(x + 7 + k, shopTop + 17, 3, 5, L(g));
        }
        if (!L.night) c.line(x + 6, shopTop + 21, x + 12, shopTop + 11, pal::White);
    }
    c.fillRect(door, shopTop + 8, 9, 18, L(pal::Brown1));
    c.fillRect(door + 2, shopTop + 10, 5, 7, L.night ? pal::Lamp0 : pal::Sky0);
    c.put(door + 7, shopTop + 18, L(pal::Gold2));
    // Seam to the neighbour.
    c.vline(x, top, bottom - 1, L(pal::Grey0));
}

// Paints the deck first, then both parapets, then the props, so that the props overlap the far
// parapet and stand in front of it. The grit is picked by hashing the pixel's position, about one
// in 23, which gives the same specks in each run and in both the day and the night picture.
void roofs(Canvas& c, const Look& L) {
    // The roof deck in a slight top-down view: the high walk line runs here.
    c.verticalGradient(0, kRoofBack, kCityW, kRoofFront - kRoofBack,
                       {L(pal::Grey2), L(pal::Grey3)});
    for (int x = 0; x < kCityW; ++x)
        for (int y = kRoofBack + 2; y < kRoofFront - 2; ++y)
            if (hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 3) % 23 == 0)
                c.put(x, y, L(pal::Grey1));
    c.hline(0, kCityW - 1, kRoofBack, L(pal::Grey1));
    c.fillRect(0, kRoofBack - 3, kCityW, 3, L(pal::Grey4));   // far parapet
    c.fillRect(0, kRoofFront - 3, kCityW, 3, L(pal::Grey4));  // near parapet
    // Props at the far edge, behind where the walkers' feet go.
    for (int k = 0; k < 9; ++k) {
        // Slots are 62 apart with a shift of up to 17. The widest prop is 24, so it ends at most
        // 61 pixels after 20 + k * 62, and neighbours cannot touch.
        int x = 20 + k * 62 + pick(18, k, 1);
        switch (pick(4, k, 2)) {
            case 0: {  // water tower
                // Props with a canvas of their own are drawn in plain day colours, finished, and
                // only then turned to night as a whole. Wrapping their colours in L() as well
                // would darken them twice. The separate canvas also lets finish() work on the
                // prop's shape alone, without the street behind it.
                Canvas t(22, 40);
                t.fillRect(3, 2, 16, 20, pal::Brown2);
                for (int yy = 4; yy < 22; yy += 5) t.hline(3, 18, yy, pal::Brown1);
                t.fillTriangle({1, 3}, {11, -6}, {21, 3}, pal::Brown1);
                t.line(5, 22, 2, 39, pal::Grey1);
                t.line(17, 22, 20, 39, pal::Grey1);
                t.line(5, 30, 17, 30, pal::Grey1);
                finish(t);
                if (L.night) nightify(t);
                // The canvas is 40 high, so its last three rows reach onto the deck and the legs
                // stand on the roof. The other props use the same trick with their own heights.
                c.blit(t, x, kRoofBack - 37);
                break;
            }
            case 1: {  // air conditioner with a fan
                Canvas a(18, 12);
                a.fillRect(0, 0, 18, 12, pal::Grey4);
                a.fillCircle(6, 6, 4, pal::Grey2);
                a.line(3, 6, 9, 6, pal::Grey4);
                a.line(6, 3, 6, 9, pal::Grey4);
                a.fillRect(12, 2, 4, 8, pal::Grey3);
                finish(a);
                if (L.night) nightify(a);
                c.blit(a, x, kRoofBack - 8);
                break;
            }
            case 2: {  // antenna with a blinking red light
                // Drawn straight onto the street, so each colour goes through L() here. The lamp
                // picks its own night colour instead, to stay bright.
                c.vline(x + 4, kRoofBack - 40, kRoofBack, L(pal::Grey1));
                c.line(x, kRoofBack - 30, x + 8, kRoofBack - 30, L(pal::Grey1));
                c.line(x + 1, kRoofBack - 22, x + 7, kRoofBack - 22, L(pal::Grey1));
                c.fillRect(x + 3, kRoofBack - 43, 3, 3, L.night ? pal::Red3 : pal::Red2);
                break;
            }
            default: {  // skylight
                Canvas s(24, 8);
                s.fillRect(0, 0, 24, 8, pal::Grey4);
                s.fillRect(2, 1, 20, 5, pal::Sky1);
                s.vline(12, 1, 5, pal::Grey4);
                finish(s, false);
                if (L.night) nightify(s);
                c.blit(s, x, kRoofBack - 5);
                break;
            }
        }
    }
}

// x is the post's left edge; the arm and the lamp head reach to the right. Call it after
// pavement(), which would otherwise paint over the foot, and because the light is made by
// brightening pixels that are already there.
void streetLamp(Canvas& c, const Look& L, int x) {
    int base = kWalkFront - 1;
    c.fillRect(x - 1, base - 4, 4, 4, L(pal::Grey0));
    c.fillRect(x, kRoadTop - 46, 2, base - (kRoadTop - 46) - 4, L(pal::Grey1));
    c.hline(x, x + 9, kRoadTop - 46, L(pal::Grey1));
    c.fillRect(x + 7, kRoadTop - 45, 6, 3, L(pal::Grey0));
    c.hline(x + 8, x + 11, kRoadTop - 42, L.night ? pal::Lamp2 : pal::Grey5);
    if (L.night) {
        // Light falling on the pavement.
        for (int y = kRoadBottom + 1; y < kWalkFront; ++y)
            for (int xx = x - 10; xx < x + 30; ++xx) {
                // The pool is centred under the head and widens by one pixel a side with each row:
                // six rows below the road's edge d must be under 14, so it covers x - 3 to x + 23.
                // The column loop caps it at about 20 a side. Parity lights every other pixel, and
                // transparent ones are left alone.
                int d = std::abs(xx - (x + 10));
                if (d < 8 + (y - kRoadBottom) && (xx + y) % 2 == 0) {
                    Rgba p = c.at(xx, y);
                    if (p.a) c.put(xx, y, palette::lighter(p));
                }
            }
    }
}

// Paints both pavements but leaves the rows from kRoadTop up to kRoadBottom untouched. They must
// stay transparent, since the road itself belongs to the backdrop and is seen through this gap.
void pavement(Canvas& c, const Look& L) {
    // Far pavement in front of the shops.
    c.fillRect(0, kRoadTop - 4, kCityW, 4, L(pal::Grey4));
    c.hline(0, kCityW - 1, kRoadTop - 1, L(pal::Grey2));
    // Near pavement: the robbers' walk.
    c.fillRect(0, kRoadBottom, kCityW, kWalkFront - kRoadBottom, L(pal::Grey4));
    c.hline(0, kCityW - 1, kRoadBottom, L(pal::White));  // kerb top
    c.hline(0, kCityW - 1, kRoadBottom + 1, L(pal::Grey3));
    for (int y = kRoadBottom + 6; y < kWalkFront; y += 6) c.hline(0, kCityW - 1, y, L(pal::Grey3));
    for (int y = kRoadBottom + 2; y < kWalkFront; ++y) {
        // Upright joints are 12 apart and shift by six in every other band of six rows: 0, 12, 24
        // in band 0, then 6, 18, 30 in band 1.
        int band = (y - kRoadBottom - 2) / 6;
        for (int x = (band % 2) * 6; x < kCityW; x += 12) c.put(x, y, L(pal::Grey3));
    }
    // Front kerb.
    c.fillRect(0, kWalkFront, kCityW, 4, L(pal::Grey3));
    c.hline(0, kCityW - 1, kWalkFront, L(pal::Grey5));
    c.hline(0, kCityW - 1, kWalkFront + 3, L(pal::Grey1));
}

// x is the middle of the trunk and y the row just below the canvas; size is the radius of the
// crown. A size of 15 needs a canvas of 34 x 44 with the trunk at column 17. The crown is painted
// after the trunk to hide its top, and its lighter circles sit higher up, as if lit from above.
void tree(Canvas& c, const Look& L, int x, int y, int size, int id) {
    Canvas t(size * 2 + 4, size * 2 + 14);
    int cx = size + 2;
    t.fillRect(cx - 2, size + 2, 4, size - 2 + 12, pal::Brown1);
    t.fillCircle(cx, size, size, pal::Green1);
    t.fillCircle(cx - size / 3, size - size / 3, size * 2 / 3, pal::Green2);
    t.fillCircle(cx + size / 3, size - size / 2, size / 2, pal::Green2);
    t.fillCircle(cx - size / 3, size - size / 2, size / 3, pal::Green3);
    for (int k = 0; k < size; ++k) {
        int px = pick(size * 2, id, k, 1), py = pick(size * 2, id, k, 2);
        // Only pixels of the middle green become highlights, so the random specks cannot land on
        // the trunk, the dark rim of the crown or the empty corners.
        if (t.at(px + 2, py).withAlpha(255) == pal::Green2) t.put(px + 2, py, pal::Green3);
    }
    finish(t, false);
    if (L.night) nightify(t);
    c.blit(t, x - cx, y - t.height());
}

// Works down from the kerb and from back to front: wall, grass, path, and then the things standing
// on them. Positions hang on top and path, so moving either one carries its furniture along.
void park(Canvas& c, const Look& L) {
    int top = kWalkFront + 4;
    // Low stone wall.
    c.fillRect(0, top, kCityW, 10, L(pal::Grey3));
    for (int x = 0; x < kCityW; x += 10)
        c.vline(x + (x / 10 % 2) * 5, top + 2, top + 9, L(pal::Grey2));
    c.hline(0, kCityW - 1, top, L(pal::Grey5));
    c.hline(0, kCityW - 1, top + 5, L(pal::Grey2));
    // Grass, darker towards the bottom.
    c.verticalGradient(0, top + 10, kCityW, kCityH - top - 10,
                       {L(pal::Green3), L(pal::Green2), L(pal::Green1)});
    // Dark and light tufts in turn, scattered over the whole lawn. They come before the path,
    // which covers those that fall on it.
    for (int k = 0; k < 900; ++k) {
        int x = pick(kCityW, k, 7), y = top + 12 + pick(kCityH - top - 12, k, 8);
        c.put(x, y, L(k % 2 ? pal::Green1 : pal::Green4));
    }
    // A gravel path.
    int path = top + 64;
    c.fillRect(0, path, kCityW, 14, L(pal::Orange3));
    c.hline(0, kCityW - 1, path, L(pal::Brown3));
    c.hline(0, kCityW - 1, path + 13, L(pal::Brown3));
    for (int k = 0; k < 300; ++k)
        c.put(pick(kCityW, k, 9), path + 1 + pick(12, k, 10), L(pal::Brown3));
    // Hedges, trees, benches and flower beds.
    for (int x = 6; x < kCityW; x += 40) {
        Canvas h(30, 12);
        h.fillRoundRect(0, 0, 30, 12, 4, pal::Green1);
        h.fillRoundRect(2, 1, 26, 6, 3, pal::Green2);
        finish(h, false);
        if (L.night) nightify(h);
        c.blit(h, x, top + 16);
    }
    // The trees stand behind the path, their canvases ending just above it. The largest size is
    // 19, a canvas 52 high, whose top then lies at top + 10, right below the stone wall, so no
    // crown reaches the pavement.
    for (int k = 0; k < 7; ++k)
        tree(c, L, 30 + k * 84 + pick(20, k, 4), path - 2, 14 + pick(6, k, 5), k);
    for (int k = 0; k < 6; ++k) {
        int x = 64 + k * 90;
        Canvas b(26, 12);
        b.fillRect(0, 2, 26, 3, pal::Brown2);
        b.fillRect(0, 6, 26, 3, pal::Brown2);
        b.fillRect(2, 9, 2, 3, pal::Grey1);
        b.fillRect(22, 9, 2, 3, pal::Grey1);
        finish(b);
        if (L.night) nightify(b);
        c.blit(b, x, path + 16);
    }
    for (int k = 0; k < 10; ++k) {
        // Ten beds of seven flowers, each a coloured pixel with a green one beneath. The three
        // numbers given to pick() keep the across and down offsets of a flower independent.
        // Flowers may overlap, and the later one wins.
        int x = 10 + k * 58, y = path + 36 + pick(30, k, 6);
        for (int f = 0; f < 7; ++f) {
            Rgba col = std::array<Rgba, 4>{pal::Red3, pal::Gold3, pal::Pink2,
                                           pal::White}[static_cast<size_t>(pick(4, k, f))];
            int fx = x + pick(16, k, f, 1), fy = y + pick(6, k, f, 2);
            c.put(fx, fy, L(col));
            c.put(fx, fy + 1, L(pal::Green1));
        }
    }
    // A fountain in the middle of the lawn.
    Canvas f(84, 44);
    f.fillEllipse(42, 34, 40, 8, pal::Grey4);
    f.fillEllipse(42, 33, 36, 6, pal::Blue2);
    f.fillEllipse(42, 32, 30, 4, pal::Blue3);
    f.fillRect(38, 12, 8, 22, pal::Grey4);
    f.fillEllipse(42, 12, 12, 3, pal::Grey4);
    for (int k = 0; k < 3; ++k) f.line(42, 4, 30 + k * 12, 12 + (k == 1 ? -2 : 0), pal::Blue4);
    f.vline(42, 0, 10, pal::White);
    for (int x = 12; x < 72; x += 7) f.put(x, 31, pal::White);
    finish(f);
    if (L.night) nightify(f);
    c.blit(f, kCityW / 2 - 42, path + 22);
    // Lamps along the path.
    for (int x = 40; x < kCityW; x += 130) {
        c.fillRect(x, path - 26, 2, 26, L(pal::Grey1));
        c.fillRect(x - 2, path - 30, 6, 5, L(pal::Grey0));
        c.fillRect(x - 1, path - 29, 4, 3, L.night ? pal::Lamp2 : pal::Grey5);
    }
}

// Street furniture on the robbers' pavement, close to the kerb.
void streetProps(Canvas& c, const Look& L) {
    for (int k = 0; k < 4; ++k) {
        int x = 64 + k * 140 + pick(20, k, 9);
        Canvas p(10, 14);
        if (k % 2 == 0) {  // fire hydrant
            p.fillRect(2, 4, 6, 9, pal::Red2);
            p.fillRoundRect(1, 1, 8, 4, 2, pal::Red2);
            p.fillRect(0, 6, 10, 2, pal::Red1);
            p.put(4, 0, pal::Red3);
        } else {  // litter bin
            p.fillRect(1, 3, 8, 10, pal::Green1);
            p.fillRect(0, 1, 10, 3, pal::Green2);
            for (int y = 5; y < 12; y += 3) p.hline(2, 7, y, pal::Green2);
        }
        finish(p);
        if (L.night) nightify(p);
        c.blit(p, x, kRoadBottom - 8);
    }
}

// Only the poles belong to the still street picture; the board comes from sign() as separate
// frames. They run eight rows into the near pavement and so have to follow pavement().
void signPoles(Canvas& c, const Look& L) {
    for (int x : {kSignX + 6, kSignX + 52}) {
        c.fillRect(x, kSignBottom, 3, kRoadBottom + 8 - kSignBottom, L(pal::Grey1));
        c.vline(x, kSignBottom, kRoadBottom + 7, L(pal::Grey2));
    }
}

// Composes the street from back to front. The pavement has to follow the buildings and come before
// whatever stands on it, while the park may come last because it starts below the front kerb.
// Nothing fills the sky above the roofs or the road, and both stay transparent for the backdrop.
Canvas city(const Look& L) {
    Canvas c(kCityW, kCityH);
    roofs(c, L);
    int x = 0, id = 0;
    while (x < kCityW) {
        int w = std::array<int, 5>{48, 56, 64, 72, 80}[static_cast<size_t>(pick(5, id, 1))];
        // The last building takes up the rest, so no sliver is left at the right edge. With 100
        // pixels to go, a width of 64 would leave 36, so it becomes 100; with 50 to go, a width of
        // 72 is cut to 50.
        if (kCityW - (x + w) < 40) w = kCityW - x;
        streetBuilding(c, L, x, w, id);
        x += w;
        ++id;
    }
    pavement(c, L);
    streetProps(c, L);
    signPoles(c, L);
    for (int lx = 100; lx < kCityW - 60; lx += 130) streetLamp(c, L, lx);
    park(c, L);
    return c;
}

// Fills one layer with towers from left to right, all standing on baseRow. The body and lit
// colours are used as given, without L(), so the caller picks them for day or night; lit means
// window light at night and reflections by day. Heights run from minH up to one less than maxH,
// and the seed gives each layer its own row of towers.
void skyline(Canvas& c, const Look& L, int baseRow, int minH, int maxH, Rgba body, Rgba lit,
             int seed) {
    // Starting up to 19 pixels left of the picture lets the edge cut through a tower instead of
    // always meeting a fresh one.
    int x = -pick(20, seed);
    int id = 0;
    while (x < c.width()) {
        int w = 18 + pick(26, seed, id, 1);
        int h = minH + pick(maxH - minH, seed, id, 2);
        int top = baseRow - h;
        c.fillRect(x, top, w, h, body);
        if (pick(3, seed, id, 3) == 0) {  // a spire or antenna
            c.vline(x + w / 2, top - 10, top, body);
            if (L.night) c.put(x + w / 2, top - 11, pal::Red3);
        }
        if (pick(4, seed, id, 4) == 0) c.fillRect(x + 3, top - 4, w - 6, 4, body);
        if (L.night) {
            // The number seed * 100 + id keeps the layers' window patterns apart: tower 5 is 105
            // in layer 1 and 205 in layer 2. That holds below 100 towers a layer, and a backdrop
            // 472 wide fits fewer than 30.
            for (int wy = top + 4; wy < baseRow - 4; wy += 6)
                for (int wx = x + 3; wx < x + w - 3; wx += 5)
                    if (L.lit(seed * 100 + id, wx, wy, 0.35f)) c.fillRect(wx, wy, 2, 3, lit);
        } else {
            // By day the far towers are glass: a light edge and a band of sky reflected.
            c.vline(x, top, baseRow - 1, lit);
            if (pick(2, seed, id, 6))
                c.fillRect(x + 2, top + 3, std::max(1, w / 4), baseRow - top - 3, lit);
        }
        x += w + pick(4, seed, id, 5);
        ++id;
    }
}

// Paints from far to near: sky, sun and clouds or moon and stars, two rows of towers, then ground
// and road. Later layers cover earlier ones, so the order sets the depth.
Canvas backdrop(const Look& L) {
    const int size = 472;
    Canvas c(size, size);
    if (!L.night) {
        c.verticalGradient(0, 0, size, kRoadTop, {pal::Sky0, pal::Sky1, pal::Sky2});
        c.fillCircle(380, 60, 18, pal::Gold3);
        c.fillCircle(380, 60, 14, pal::Gold4);
        for (int k = 0; k < 6; ++k) {
            int cx = 30 + k * 80 + pick(30, k, 1), cy = 30 + pick(90, k, 2);
            Canvas cl(70, 24);
            cl.fillEllipse(35, 15, 30, 8, pal::White);
            cl.fillEllipse(24, 11, 12, 9, pal::White);
            cl.fillEllipse(42, 9, 14, 9, pal::White);
            cl.fillRect(6, 19, 58, 3, pal::Grey5);
            // Greys the cloud from row 18 down, but only where it is already opaque, which gives
            // it a flat shaded base without filling the corners of its canvas.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 70; ++x)
                    if (cl.at(x, y).a && y > 17) cl.put(x, y, pal::Grey5);
            c.blit(cl, cx - 35, cy);
        }
    } else {
        c.verticalGradient(0, 0, size, kRoadTop, {pal::Night0, pal::Night1, pal::Night2});
        for (int k = 0; k < 140; ++k) {
            int x = pick(size, k, 1), y = pick(200, k, 2);
            c.put(x, y, k % 5 ? pal::Grey4 : pal::Gold4);
            // Every seventeenth star grows four dimmer arms and becomes a small cross; among 140
            // stars that makes nine.
            if (k % 17 == 0) {
                c.put(x - 1, y, pal::Grey3);
                c.put(x + 1, y, pal::Grey3);
                c.put(x, y - 1, pal::Grey3);
                c.put(x, y + 1, pal::Grey3);
            }
        }
        c.fillCircle(380, 60, 16, pal::Gold4);
        // The crescent is made by covering part of the gold disc with a smaller one in a sky
        // colour, so it has to follow the disc. Moving the moon means moving all three circles
        // together.
        c.fillCircle(386, 55, 13, pal::Night1);  // crescent
        c.fillCircle(372, 66, 2, pal::Gold3);
    }
    // Two layers of far towers: the haziest first.
    skyline(c, L, kRoofBack + 10, 50, 100, L.night ? pal::Night2 : pal::Sky1,
            L.night ? pal::Lamp0 : pal::Sky2, 1);
    // The nearer layer is lower, 24 to 59 rows against 50 to 99, so the far towers show above it.
    // Both stand ten rows below the back edge of the roofs, which hides their feet.
    skyline(c, L, kRoofBack + 10, 24, 60, L.night ? pal::Blue0 : pal::Sky0,
            L.night ? pal::Lamp1 : pal::Sky1, 2);
    // Below the skyline, hidden behind the street except for the road.
    c.fillRect(0, kRoofBack + 10, size, size - kRoofBack - 10, L(pal::Grey2));
    // The road seen through the street picture; horizontal lines only, so
    // the half-speed scrolling never shows.
    c.fillRect(0, kRoadTop - 6, size, kRoadBottom - kRoadTop + 12, L(pal::Grey1));
    c.hline(0, size - 1, kRoadTop + 1, L(pal::Grey2));
    // Two centre lines with one row of asphalt between them. The specks come afterwards and wear
    // into the lines as well.
    int mid = (kRoadTop + kRoadBottom) / 2;
    c.hline(0, size - 1, mid - 1, L(pal::Gold2));
    c.hline(0, size - 1, mid + 1, L(pal::Gold2));
    for (int x = 0; x < size; ++x)
        for (int y = kRoadTop; y < kRoadBottom; ++y)
            if (hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 77) % 19 == 0)
                c.put(x, y, L(pal::Grey0));
    return c;
}

// The animated billboard over the road: a coin on a board ringed with
// chasing bulbs.
Canvas sign(const Look& L, int frame) {
    // frame has to be 0 to 3. The moving parts repeat after four frames, so frame 3 leads back to
    // frame 0; adding frames means changing the table of widths and the remainders by 4 as well.
    Canvas c(64, 34);
    c.fillRect(2, 2, 60, 30, L(pal::Purple1));
    c.strokeRect(2, 2, 60, 30, L(pal::Grey4));
    c.strokeRect(4, 4, 56, 26, L(pal::Purple0));
    // Bulbs around the board; every fourth is lit, moving one step a frame.
    int k = 0;
    // k numbers the bulbs in the order of the calls, so the four loops must go round the board in
    // one direction: along the top, down the right, back along the bottom, up the left. Frame 0
    // lights bulbs 0, 4 and 8, frame 1 lights 3, 7 and 11, so the lights run against that order.
    auto bulb = [&](int x, int y) {
        bool on = (k + frame) % 4 == 0;
        Rgba col = on ? (L.night ? pal::Lamp2 : pal::Gold3) : (L.night ? pal::Gold0 : pal::Gold1);
        c.put(x, y, col);
        ++k;
    };
    for (int x = 4; x < 60; x += 3) bulb(x, 3);
    for (int y = 6; y < 30; y += 3) bulb(60, y);
    for (int x = 58; x > 3; x -= 3) bulb(x, 30);
    for (int y = 28; y > 4; y -= 3) bulb(3, y);
    // A gold coin that turns, and sparkles.
    int widths[4] = {9, 6, 2, 6};
    int rx = widths[frame];
    c.fillEllipse(20, 17, rx, 9, pal::Gold1);
    if (rx > 2) c.fillEllipse(20, 17, rx - 2, 7, pal::Gold2);
    if (rx > 5) {
        c.vline(20, 12, 22, pal::Gold0);
        c.hline(18, 22, 14, pal::Gold0);
        c.hline(18, 22, 20, pal::Gold0);
    }
    // The glint follows the coin's left edge: column 12 at full width, 15 when slanted, 19 edge
    // on.
    c.put(20 - rx + 1, 11, pal::Gold4);
    // Stacked bars of gold and an arrow going up.
    for (int b = 0; b < 3; ++b) {
        // The bars are 6, 10 and 14 high, and one at a time stands two higher: the first in frame
        // 0, the third in frame 2, the second in frame 3, none in frame 1. Their colours skip L(),
        // so they stay bright at night.
        int h = 6 + b * 4 + ((frame + b) % 4 == 0 ? 2 : 0);
        c.fillRect(34 + b * 7, 26 - h, 5, h, b == 2 ? pal::Green3 : pal::Green2);
    }
    c.line(34, 14, 52, 7, L.night ? pal::Lamp2 : pal::White);
    c.line(52, 7, 48, 7, L.night ? pal::Lamp2 : pal::White);
    c.line(52, 7, 51, 11, L.night ? pal::Lamp2 : pal::White);
    c.outline(pal::Ink);
    return c;
}

// Kinds 1 to 3 are the ones city() writes; another kind gives a plain white car 60 long. Lamps
// choose their own night colours, while the bodywork goes through L().
Canvas car(const Look& L, int kind) {
    // Facing right; the game mirrors the car driving left. Kind 3 is a
    // police cruiser on patrol.
    const int w = kind == 2 ? 64 : kind == 3 ? 66 : 60;
    const int h = 26;
    // The twelve extra columns in front make room for the headlight beam. By day they are there
    // too, so both pictures of a car have the same size.
    Canvas c(w + 12, h);
    Rgba body = kind == 1 ? pal::Red2 : kind == 2 ? pal::Gold2 : pal::White;
    const int wheelY = h - 6;
    c.fillRoundRect(0, h - 15, w, 10, 3, L(body));
    c.fillRoundRect(12, 4, w - 28, 12, 4, L(body));
    c.fillRect(16, 6, 14, 8, L(pal::Sky1));
    // The front window takes up the change in length: 8 wide on the hatchback, 12 on the taxi, 14
    // on the cruiser. The rear window and the pillar stay where they are.
    c.fillRect(33, 6, w - 52, 8, L(pal::Sky1));
    c.vline(31, 5, 14, L(palette::darker(body)));
    if (kind == 2) {
        c.fillRect(w / 2 - 5, 2, 10, 3, L.night ? pal::Lamp2 : pal::Gold3);  // taxi light
        for (int x = 2; x < w - 2; x += 4) c.fillRect(x, h - 11, 2, 2, L(pal::Ink));
    }
    if (kind == 3) {
        // Black doors and bonnet, a star on the door, the light bar.
        c.fillRect(0, h - 11, w, 6, L(pal::Grey0));
        c.fillRect(26, h - 14, 14, 9, L(pal::Grey0));
        c.put(33, h - 10, L(pal::Gold3));
        c.put(32, h - 9, L(pal::Gold3)), c.put(34, h - 9, L(pal::Gold3)),
            c.put(33, h - 8, L(pal::Gold3));
        c.fillRect(w / 2 - 8, 0, 8, 4, L.night ? pal::Red3 : pal::Red2);
        c.fillRect(w / 2, 0, 8, 4, L.night ? pal::Blue4 : pal::Blue2);
    }
    // This highlight comes after the markings and so runs unbroken across the cruiser's doors.
    c.hline(2, w - 3, h - 12, L(palette::lighter(body)));
    if (!L.night) {
        c.put(18, 7, pal::White);
        c.put(35, 7, pal::White);
    }
    for (int wx : {12, w - 14}) {
        c.fillCircle(wx, wheelY, 5, L(pal::Grey0));
        c.fillCircle(wx, wheelY, 2, L(pal::Grey4));
    }
    const int lightY = h - 13;
    c.fillRect(w - 3, lightY, 3, 3, L.night ? pal::Lamp2 : pal::Gold4);
    c.fillRect(0, lightY, 2, 3, L.night ? pal::Red3 : pal::Red2);
    // Shade and outline the car before the beam is drawn, or the beam's loose pixels would be
    // outlined too.
    c.rimShade(pal::Ink);
    c.outline(pal::Ink);
    // The beam spreads from the middle row of the headlight, lightY + 1. At x = w + 1 it reaches
    // one row up and down, at w + 11 it reaches 11 / 3 + 1 = 4, which just fills the rows of the
    // loop; a longer beam needs more rows and a wider canvas.
    if (L.night) {
        // Headlight beam, dithered so it stays on the palette.
        for (int y = lightY - 3; y < lightY + 6; ++y)
            for (int x = w + 1; x < w + 12; ++x)
                if (std::abs(y - lightY - 1) <= (x - w) / 3 + 1 && (x + y) % 2 == 0)
                    c.put(x, y, pal::Lamp1);
    }
    return c;
}

}  // namespace

// Gives callers the same picture that city() writes as bg_cityback, without needing a sink.
Canvas cityBackdrop(bool night) {
    return backdrop(Look{night});
}

// Writes the whole set twice, by day and then by night, with the same shapes and other colours.
// The call city(L) inside picks the local function that takes a Look, not this one.
void city(AssetSink& sink) {
    for (bool night : {false, true}) {
        Look L{night};
        // The letter goes in front of the file name, not the folder: bg/bg_city.png by day,
        // bg/nbg_city.png at night.
        std::string n = night ? "n" : "";
        std::string when = night ? " at night" : " by day";
        sink.picture("bg/" + n + "bg_city.png", city(L), 2,
                     "the street" + when +
                         ": roofs of the high walk line, shops, the kerb robbers walk (y "
                         "348..372), the park; "
                         "the road (y 378..442) and the sky are transparent");
        sink.picture("bg/" + n + "bg_cityback.png", backdrop(L), 2,
                     "far backdrop" + when +
                         ": sky, distant towers and the road surface seen through the street");
        // File names count from 1, but sign() indexes its table of widths from 0, hence f - 1.
        for (int f = 1; f <= 4; ++f)
            sink.picture("bg/" + n + "bg_city_fx" + std::to_string(f) + ".png", sign(L, f - 1), 2,
                         "billboard over the road" + when + ", frame " + std::to_string(f) +
                             " of 4: a turning coin and chasing bulbs");
        const char* kinds[3] = {"a red hatchback", "a yellow taxi",
                                "a black-and-white police cruiser with its light bar"};
        // car() takes the kind as numbered in the file name, while the descriptions are indexed
        // from 0. A new kind needs an entry in kinds as well as its branch in car().
        for (int k = 1; k <= 3; ++k)
            sink.picture("bg/" + n + "bg_city_car" + std::to_string(k) + ".png", car(L, k), 2,
                         std::string("passing car") + when + ": " + kinds[k - 1] +
                             ", facing right" + (night ? ", headlights on" : ""));
    }
}

}  // namespace assetgen::world
