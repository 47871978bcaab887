// The twenty hacking PCs, from an old laptop to a cosmic mind, on the
// hacking rows' cards, and the hacking cut-in frames.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "world/Cards.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

// Size of the blank canvas a PC is drawn on. The drawings use literal coordinates made for these
// numbers, with 29 as the middle column, so a change here calls for changes in them too.
constexpr int kW = 58, kH = 54;
constexpr double kPi = 3.14159265358979;

// Rows of "code" on a screen: short dashes of varying length.
void code(Canvas& c, int x, int y, int w, int h, Rgba ink, int seed) {
    // A line of code takes one row and leaves the next blank; h = 14 gives 7 lines.
    for (int row = 0; row + 1 < h; row += 2) {
        int cx = x + pick(3, seed, row);
        while (cx < x + w - 1) {
            // Dashes are 1 to 4 long with gaps of 1 or 2, so cx moves on by at least 2 and the
            // loop ends. The picks hash seed, row and position, so one seed at one place gives the
            // same text on each run, and moving a screen sideways changes it.
            int len = 1 + pick(4, seed, row, cx);
            c.hline(cx, std::min(x + w - 1, cx + len - 1), y + row, ink);
            cx += len + 1 + pick(2, seed, cx, row);
        }
    }
}

void monitor(Canvas& c, int x, int y, int w, int h, Rgba body, Rgba screen, Rgba ink, int seed,
             bool stand = true) {
    c.fillRoundRect(x, y, w, h, 1, body);
    // The bezel is 2 wide and the text sits one pixel further in: a 24 by 20 monitor has a 20 by
    // 16 screen and 18 by 14 for code.
    c.fillRect(x + 2, y + 2, w - 4, h - 4, screen);
    code(c, x + 3, y + 3, w - 6, h - 6, ink, seed);
    c.put(x + 2, y + 2, palette::lighter(screen, 2));
    if (stand) {
        c.fillRect(x + w / 2 - 1, y + h, 3, 3, body);
        c.fillRect(x + w / 2 - 4, y + h + 3, 9, 1, body);
    }
}

void tower(Canvas& c, int x, int y, int w, int h, Rgba body) {
    c.fillRoundRect(x, y, w, h, 1, body);
    c.fillRect(x + 2, y + 3, w - 4, 2, palette::darker(body));
    c.fillRect(x + 2, y + 7, w - 4, 2, palette::darker(body));
    c.put(x + w - 3, y + h - 4, pal::Green3);
}

void desk(Canvas& c, int y) {
    c.fillRect(2, y, kW - 4, 3, pal::Brown2);
    // Leg length follows y so the feet end on row kH - 2: y = 38 gives 12 rows, 41 to 52, and row
    // 53 stays empty.
    c.fillRect(4, y + 3, 3, kH - y - 4, pal::Brown1);
    c.fillRect(kW - 7, y + 3, 3, kH - y - 4, pal::Brown1);
}

// Stars on a card's backdrop (not on the subject, so its locked silhouette stays clean).
void starfield(Canvas& c, int seed) {
    // Forty tries, not forty stars: points that are transparent or on ink are skipped. The 4 pixel
    // margin keeps them from the edge, and the extra 1 in the y pick makes its hash differ from
    // the x pick's. Every fourth try is gold.
    for (int k = 0; k < 40; ++k) {
        int x = 4 + pick(kCard - 8, seed, k), y = 4 + pick(kCard - 8, seed, k, 1);
        if (!c.at(x, y).a || c.at(x, y) == pal::Ink) continue;
        c.put(x, y, k % 4 ? pal::Grey4 : pal::Gold4);
    }
}

using Draw = std::function<void(Canvas&)>;

// Position in this array is the PC's number less one, and pcs pairs it with names by that index,
// so entries in both lists must move together. A drawing gets an empty kW by kH canvas and leaves
// outline and shading to finish.
std::array<Draw, 20> drawings() {
    return {{
        [](Canvas& c) {  // 1 old laptop
            c.fillPolygon({{10, 44}, {48, 44}, {54, 50}, {4, 50}}, pal::Grey3);
            for (int x = 10; x < 48; x += 3) c.put(x, 47, pal::Grey2);
            c.fillRect(12, 14, 34, 30, pal::Grey2);
            c.fillRect(14, 16, 30, 25, pal::Green0);
            code(c, 16, 18, 26, 20, pal::Green2, 1);
            // Drawn after the code so the crack runs across it; two branches start where the first
            // line ends, at (36, 26).
            c.line(30, 16, 36, 26, pal::Grey4);  // crack
            c.line(36, 26, 34, 33, pal::Grey4);
            c.line(36, 26, 42, 29, pal::Grey4);
            c.fillRect(40, 10, 6, 5, pal::Grey4);  // tape
        },
        [](Canvas& c) {  // 2 used desktop
            tower(c, 4, 16, 12, 34, pal::Orange3);
            c.fillRect(6, 22, 8, 2, pal::Grey2);  // floppy
            c.fillRoundRect(18, 10, 34, 30, 3, pal::Orange3);
            c.fillRoundRect(21, 13, 28, 22, 3, pal::Green0);
            code(c, 24, 16, 22, 16, pal::Green3, 2);
            c.fillRect(28, 40, 14, 4, pal::Orange3);
            c.fillRect(16, 46, 38, 4, pal::Grey4);
            for (int x = 18; x < 52; x += 3) c.put(x, 47, pal::Grey2);
        },
        [](Canvas& c) {  // 3 gaming rig
            c.fillRect(4, 12, 16, 38, pal::Grey0);
            const Rgba fans[3] = {pal::Red3, pal::Green3, pal::Blue3};
            for (int k = 0; k < 3; ++k) {
                c.strokeCircle(12, 18 + k * 11, 4, fans[k]);
                c.put(12, 18 + k * 11, fans[(k + 1) % 3]);
            }
            monitor(c, 22, 14, 34, 22, pal::Grey0, pal::Purple0, pal::Pink2, 3);
            c.fillRect(24, 44, 30, 4, pal::Grey1);
            for (int x = 25; x < 53; x += 2) c.put(x, 45, x % 6 ? pal::Teal3 : pal::Pink2);
        },
        [](Canvas& c) {  // 4 twin screens
            desk(c, 38);
            monitor(c, 4, 10, 24, 20, pal::Grey1, pal::Black, pal::Green3, 4);
            monitor(c, 30, 10, 24, 20, pal::Grey1, pal::Black, pal::Green3, 5);
            c.fillRect(18, 35, 22, 3, pal::Grey4);
            c.fillRect(46, 32, 5, 6, pal::White);  // coffee
            c.put(48, 30, pal::Grey4);
        },
        [](Canvas& c) {  // 5 server rack
            c.fillRect(14, 4, 30, 48, pal::Grey0);
            for (int k = 0; k < 8; ++k) {
                int y = 7 + k * 5;
                c.fillRect(16, y, 26, 4, pal::Grey1);
                // x moves in threes, so k alone picks the colour: units 0, 3 and 6 show gold
                // lights, the others green.
                for (int x = 18; x < 30; x += 3)
                    c.put(x, y + 1, (k + x) % 3 ? pal::Green3 : pal::Gold3);
                c.fillRect(32, y + 1, 8, 2, pal::Grey2);
            }
            c.line(44, 10, 52, 40, pal::Blue2);
            c.line(44, 20, 50, 48, pal::Red2);
        },
        [](Canvas& c) {  // 6 hacker den
            desk(c, 40);
            int idx = 0;
            for (int row = 0; row < 2; ++row)
                for (int k = 0; k < 3; ++k) {
                    // The middle column is raised 2 pixels. Screens are 16 wide at a pitch of 18,
                    // and seeds 10 to 15 give them different code.
                    int x = 3 + k * 18, y = 4 + row * 16 - (k == 1 ? 2 : 0);
                    monitor(c, x, y, 16, 13, pal::Grey1, pal::Black,
                            k % 2 ? pal::Red3 : pal::Green3, 10 + idx++, false);
                }
            c.fillEllipse(29, 38, 6, 2, pal::Grey3);
            for (int k = 0; k < 5; ++k)
                c.line(5 + k * 11, 44, 10 + k * 9, 52, k % 2 ? pal::Blue2 : pal::Red2);
        },
        [](Canvas& c) {  // 7 overclocked tower
            // Flames come before the case, which starts at row 14 and hides their bases at row 18.
            // Tips reach rows 2 to 7 and lean up to 2 pixels either way, fixed by the hash so the
            // picture is the same on each run.
            for (int k = 0; k < 5; ++k) {
                int x = 14 + k * 7;
                c.fillTriangle({x - 4, 18}, {x + 4, 18}, {x + pick(5, k, 7) - 2, 2 + pick(6, k)},
                               pal::Orange2);
                c.fillTriangle({x - 2, 18}, {x + 2, 18}, {x, 9 + pick(4, k, 1)}, pal::Gold3);
            }
            c.fillRoundRect(14, 14, 30, 38, 2, pal::Red1);
            for (int y = 18; y < 48; y += 4) c.hline(18, 40, y, pal::Orange2);
            c.fillRect(20, 18, 18, 2, pal::Gold3);
            c.put(40, 48, pal::Gold4);
        },
        [](Canvas& c) {  // 8 liquid cooler
            c.fillRect(10, 6, 38, 46, pal::Grey1);
            c.fillRect(12, 8, 34, 42, pal::Teal0);
            for (int y = 10; y < 48; y += 6) c.hline(14, 44, y, pal::Teal2);
            c.line(16, 12, 16, 46, pal::Blue3);
            c.line(42, 12, 42, 46, pal::Blue3);
            c.fillCircle(29, 28, 7, pal::Blue2);
            c.fillCircle(29, 28, 4, pal::Blue4);
            // Bubbles land in columns 18 to 39, between the pipes at 16 and 42.
            for (int k = 0; k < 8; ++k) c.put(18 + pick(22, k, 8), 14 + pick(30, k, 9), pal::White);
        },
        [](Canvas& c) {  // 9 mining farm
            for (int s = 0; s < 3; ++s) {
                // Cards fill rows y to y + 6 and the shelf runs at y + 8, so shelves lie at 30, 40
                // and 50.
                int y = 22 + s * 10;
                c.hline(4, 53, y + 8, pal::Grey3);
                for (int k = 0; k < 5; ++k) {
                    c.fillRect(6 + k * 10, y, 8, 7, pal::Grey0);
                    c.fillCircle(10 + k * 10, y + 3, 2, pal::Grey2);
                    c.put(12 + k * 10, y + 1, pal::Green3);
                }
            }
            for (int k = 0; k < 5; ++k) {
                int x = 8 + k * 10, y = 6 + pick(8, k, 3);
                c.fillCircle(x, y, 4, pal::Gold2);
                c.fillCircle(x - 1, y - 1, 2, pal::Gold3);
            }
        },
        [](Canvas& c) {  // 10 data center
            c.fillRect(4, 20, 50, 32, pal::Grey4);
            c.fillRect(4, 18, 50, 3, pal::Grey3);
            for (int k = 0; k < 6; ++k)
                c.fillRect(7 + k * 8, 26, 5, 20, pal::Grey1), c.put(9 + k * 8, 28, pal::Green3);
            c.fillEllipse(42, 9, 9, 5, pal::White);
            c.line(42, 11, 42, 18, pal::Grey2);
            c.put(42, 9, pal::Grey2);
            c.fillRect(12, 12, 3, 7, pal::Grey2);
        },
        [](Canvas& c) {  // 11 supercomputer
            for (int k = 0; k < 6; ++k) {
                // Angles run from 18 to 162 degrees. The cosine places the cabinets at x 5, 10,
                // 20, 30, 40 and 45, bunched at the sides, and the sine lowers the tops in the
                // middle: 10 at the ends, 15 for the inner two. Height is 48 - top, so the bottoms
                // line up.
                double a = kPi * (0.1 + 0.8 * k / 5.0);
                int x = 29 - static_cast<int>(22 * std::cos(a)) - 4;
                int top = 8 + static_cast<int>(8 * std::sin(a));
                c.fillRect(x, top, 9, 44 - top + 4, k % 2 ? pal::Blue1 : pal::Grey0);
                for (int y = top + 3; y < 46; y += 4)
                    c.hline(x + 2, x + 6, y, (y + k) % 3 ? pal::Teal3 : pal::Gold3);
            }
            c.fillEllipse(29, 50, 26, 3, pal::Grey3);
        },
        [](Canvas& c) {  // 12 quantum core
            c.fillCircle(29, 34, 16, pal::Purple1);
            c.fillCircle(29, 34, 11, pal::Purple2);
            c.fillCircle(29, 34, 5, pal::Purple3);
            // Plates narrow from 24 to 19, 14 and 9 and sit 9 rows apart, so rods ending at y + 9
            // just touch the next plate.
            for (int t = 0; t < 4; ++t) {
                int w = 24 - t * 5, y = 6 + t * 9;
                c.fillRect(29 - w / 2, y, w, 3, pal::Gold2);
                c.hline(29 - w / 2, 29 + w / 2 - 1, y, pal::Gold3);
                for (int x = 29 - w / 2 + 2; x < 29 + w / 2 - 1; x += 4)
                    c.vline(x, y + 3, y + 9, pal::Gold1);
            }
            c.put(29, 34, pal::White);
        },
        [](Canvas& c) {  // 13 AI brain
            c.fillRoundRect(12, 8, 34, 34, 6, pal::Sky2);
            c.fillEllipse(29, 24, 12, 10, pal::Pink2);
            for (int k = 0; k < 6; ++k)
                c.line(19 + k * 4, 16 + (k % 2) * 3, 21 + k * 4, 30, pal::Pink1);
            c.hline(18, 40, 24, pal::Pink1);
            c.fillRect(10, 42, 38, 10, pal::Grey1);
            c.fillRect(22, 44, 14, 6, pal::Green1);
            for (int x = 23; x < 36; x += 2) c.put(x, 43, pal::Gold2), c.put(x, 50, pal::Gold2);
            c.put(14, 10, pal::White);
        },
        [](Canvas& c) {  // 14 spy satellite
            // The earth's centre lies below the 54-row canvas, so only a cap from row 46 down
            // shows. This leans on drawing past the edge being cut off; the moon's ground in the
            // next entry does the same.
            c.fillEllipse(29, 62, 40, 16, pal::Blue2);
            c.fillEllipse(22, 52, 10, 4, pal::Green2);
            c.fillRect(24, 18, 10, 12, pal::Gold2);
            for (int k = 0; k < 2; ++k) {
                int x = k ? 36 : 4;
                c.fillRect(x, 20, 18, 8, pal::Blue1);
                for (int xx = x + 1; xx < x + 18; xx += 3) c.vline(xx, 21, 26, pal::Blue3);
            }
            c.line(29, 18, 29, 10, pal::Grey4);
            c.fillEllipse(29, 9, 4, 2, pal::White);
            c.put(32, 30, pal::Red3);
        },
        [](Canvas& c) {  // 15 moon mainframe
            c.fillCircle(48, 10, 5, pal::Blue3);
            c.fillEllipse(29, 58, 40, 16, pal::Grey4);
            c.fillCircle(12, 48, 3, pal::Grey3);
            c.fillCircle(45, 50, 2, pal::Grey3);
            // The half-width 14 around 29 spans columns 15 to 43, the same as the rectangle below,
            // so dome and walls join without a step.
            c.fillEllipse(29, 40, 14, 10, pal::Grey5);
            c.fillRect(15, 40, 29, 6, pal::Grey5);
            for (int x = 20; x < 40; x += 5) c.fillRect(x, 36, 3, 3, pal::Lamp1);
            c.vline(40, 22, 32, pal::Grey2);
            c.fillEllipse(40, 21, 4, 2, pal::Grey4);
            c.vline(18, 26, 32, pal::Grey2);
            c.put(18, 25, pal::Red3);
        },
        [](Canvas& c) {  // 16 Dyson sphere
            // The sun goes first so the lattice crosses in front of it. The ellipses share the
            // outer circle's radius of 20 on one axis, so they touch it like lines on a globe.
            c.fillCircle(29, 27, 12, pal::Gold3);
            c.fillCircle(29, 27, 8, pal::Gold4);
            c.strokeCircle(29, 27, 20, pal::Grey3);
            c.strokeEllipse(29, 27, 20, 8, pal::Grey3);
            c.strokeEllipse(29, 27, 8, 20, pal::Grey3);
            c.strokeEllipse(29, 27, 15, 20, pal::Grey3);
            c.line(9, 27, 49, 27, pal::Grey3);
        },
        [](Canvas& c) {  // 17 black hole drive
            c.fillEllipse(29, 27, 26, 9, pal::Orange2);
            c.fillEllipse(29, 27, 22, 7, pal::Gold3);
            c.fillEllipse(29, 27, 17, 5, pal::Orange1);
            // Layer order makes the depth: the hole hides the middle of the disc, then the bright
            // strip at row 30 passes in front of it.
            c.fillCircle(29, 25, 10, pal::Black);
            c.fillEllipse(29, 30, 18, 2, pal::Gold4);
            c.strokeCircle(29, 25, 11, pal::Purple2);
        },
        [](Canvas& c) {  // 18 time machine
            c.fillRect(8, 40, 42, 8, pal::Brown2);
            c.fillRect(6, 47, 46, 4, pal::Gold1);
            for (int k = 0; k < 5; ++k)
                c.strokeEllipse(29, 24 - k, 12 - k, 14, k % 2 ? pal::Gold2 : pal::Gold3);
            c.fillCircle(29, 24, 6, pal::Teal3);
            c.fillCircle(29, 24, 3, pal::White);
            for (int k = 0; k < 2; ++k) {
                int cx = k ? 46 : 12;
                c.fillCircle(cx, 34, 5, pal::Gold2);
                c.fillCircle(cx, 34, 4, pal::White);
                c.line(cx, 34, cx, 31, pal::Ink);
                c.line(cx, 34, cx + 2, 35, pal::Ink);
            }
        },
        [](Canvas& c) {  // 19 multiverse router
            const Rgba portals[3] = {pal::Purple2, pal::Teal2, pal::Pink1};
            for (int k = 0; k < 3; ++k) {
                int x = 12 + k * 17, y = 10 + (k == 1 ? -2 : 2);
                // The antenna ends at y + 6, inside a portal that reaches 7 from its centre, so
                // the portal drawn next hides the tip, and the router body drawn after the loop
                // hides the foot.
                c.line(20 + k * 9, 34, x, y + 6, pal::Grey2);
                c.fillEllipse(x, y, 6, 7, portals[k]);
                c.fillEllipse(x, y, 3, 4, palette::lighter(portals[k]));
                c.put(x, y, pal::White);
            }
            c.fillRoundRect(8, 34, 42, 14, 3, pal::Grey5);
            for (int x = 14; x < 44; x += 6) c.put(x, 40, x % 12 ? pal::Green3 : pal::Blue3);
            c.hline(10, 48, 46, pal::Grey3);
        },
        [](Canvas& c) {  // 20 cosmic mind
            c.fillCircle(29, 27, 24, pal::Night1);
            // Traces a two-armed spiral, the second arm half a turn on. r grows from 3 and passes
            // 23 at a = 97 (3 + 8.73 * 2.3), so the test below keeps the arms inside the disc of
            // radius 24; the 0.8 flattens them.
            for (int a = 0; a < 220; ++a) {
                double t = a * 0.09;
                for (int arm = 0; arm < 2; ++arm) {
                    double r = 3 + t * 2.3;
                    double ang = t + arm * kPi;
                    int x = 29 + static_cast<int>(r * std::cos(ang)),
                        y = 27 + static_cast<int>(r * std::sin(ang) * 0.8);
                    if (r < 23) c.put(x, y, a % 3 ? pal::Purple3 : pal::Blue4);
                }
            }
            c.fillEllipse(29, 27, 9, 6, pal::White);
            c.fillCircle(29, 27, 4, pal::Gold2);
            c.fillCircle(29, 27, 2, pal::Ink);
            c.put(28, 26, pal::White);
            c.hline(20, 38, 19, pal::Purple3);  // brow
        },
    }};
}

// Hacking cut-in: a hooded hacker typing at a glowing laptop, code racing.
Canvas cutIn(int frame) {
    Canvas c(96, 64);
    c.fillRoundRect(0, 0, 96, 64, 4, pal::Grey0);
    c.fillRect(3, 3, 90, 58, pal::Night0);
    // Code scrolling on the wall behind.
    for (int row = 0; row < 26; ++row)
        for (int k = 0; k < 12; ++k) {
            int x = 5 + k * 7 + pick(3, row + frame, k);
            // Lines move up 4 pixels a frame and wrap after 52, which is 26 rows of 2. Row 0 goes
            // from 5 + 60 % 52 = 13 to 5 + 56 % 52 = 9. The 60 keeps the sum from going negative
            // for frames up to 15.
            int y = 5 + ((row * 2 + 60 - frame * 4) % 52);
            // About a third of the dashes are left out. The pick doesn't use frame, so the gaps
            // travel with their line.
            if (pick(3, row, k) != 0)
                c.hline(x, x + 1 + pick(3, row, k, 2), y,
                        (row + k) % 5 ? pal::Green1 : pal::Green2);
        }
    // Hacker from behind, hood up, glow on the shoulders.
    c.fillEllipse(36, 44, 16, 14, pal::Grey1);
    c.fillEllipse(36, 28, 10, 11, pal::Grey1);
    c.fillEllipse(38, 29, 7, 8, pal::Grey0);
    c.hline(26, 46, 40, pal::Grey2);
    // Laptop and its glow.
    c.fillRect(52, 34, 30, 20, pal::Grey3);
    c.fillRect(54, 36, 26, 16, pal::Green1);
    // A seed that changes with the frame gives fresh text each time, so the laptop's code seems to
    // race.
    code(c, 56, 38, 22, 12, pal::Green4, 40 + frame);
    c.fillPolygon({{48, 54}, {86, 54}, {90, 60}, {44, 60}}, pal::Grey4);
    // Hands typing.
    int lift = frame % 2;
    // One hand is up while the other is down, and they trade places on the next frame.
    c.fillRect(50, 52 - lift, 5, 3, pal::Skin2);
    c.fillRect(60, 52 - (1 - lift), 5, 3, pal::Skin2);
    // Sparks of success.
    if (frame >= 2) {
        // Frames 0 and 1 have no spark; its arms reach 3 pixels in frame 2 and 5 in frame 3.
        int s = frame == 2 ? 3 : 5;
        c.line(84 - s, 14, 84 + s, 14, pal::Gold3);
        c.line(84, 14 - s, 84, 14 + s, pal::Gold3);
        c.fillCircle(84, 14, 1, pal::Gold4);
    }
    c.fillCircle(14, 12, 4, pal::Gold2);  // a coin pops up as it pays
    c.put(13, 11, pal::Gold4);
    c.outline(pal::Ink);
    return c;
}

}  // namespace

void pcs(AssetSink& sink) {
    auto d = drawings();
    const char* names[20] = {"an old laptop with a cracked lid",
                             "a beige tower and a CRT monitor",
                             "a gaming tower with rainbow fans",
                             "twin monitors of green code on a desk",
                             "a rack of blinking servers",
                             "a hacker's desk ringed with six screens",
                             "a red-hot overclocked tower in flames",
                             "a glass case of glowing blue coolant",
                             "shelves of graphics cards under gold coins",
                             "a small data centre with a dish",
                             "a ring of supercomputer cabinets",
                             "a golden quantum cryostat glowing purple",
                             "a pink brain in a jar wired to a chip",
                             "a spy satellite over the earth",
                             "a domed mainframe base on the moon",
                             "a Dyson sphere lattice around a small sun",
                             "a black hole with its glowing disc",
                             "a brass time machine with clocks and a coil",
                             "a router whose antennas open portals",
                             "a galaxy with one giant eye"};
    const Rgba tops[5] = {pal::Blue1, pal::Teal1, pal::Purple1, pal::Night2, pal::Pink0};
    for (int n = 1; n <= 20; ++n) {
        Canvas s(kW, kH);
        d[static_cast<size_t>(n - 1)](s);
        // Finished once here, since both the open card and the locked one are built from s.
        finish(s);
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", n);
        // Four PCs share a colour: 1 to 4 give index 0, 17 to 20 give 4. The space PCs override it
        // with night colours.
        Rgba top = tops[(n - 1) / 4];
        bool space = n >= 14 && n <= 17;
        Canvas card =
            subjectCard(s, space ? pal::Night1 : top, space ? pal::Night0 : palette::darker(top));
        if (space) {
            // Stars are painted on a copy so the starless card remains as the source for putting
            // covered pixels back.
            Canvas stars(kCard, kCard);
            stars.blit(card, 0, 0);
            starfield(stars, n);
            // Stars only where the backdrop shows, never over the subject.
            for (int y = 0; y < kCard; ++y)
                for (int x = 0; x < kCard; ++x) {
                    // Turns card coordinates into subject ones, assuming subjectCard centres s the
                    // same way; a different offset there would leave stars on the subject. Margin
                    // points fall outside s, so at must read as transparent there.
                    int sx = x - (kCard - kW) / 2, sy = y - (kCard - kH) / 2;
                    if (s.at(sx, sy).a) stars.put(x, y, card.at(x, y));
                }
            card = stars;
        }
        sink.picture(
            "ui/hacking/pc_" + std::string(nn) + ".png", card, 2,
            std::string("hacking row picture of PC ") + std::to_string(n) + ": " + names[n - 1]);
        sink.picture("ui/hacking/pc_" + std::string(nn) + "_locked.png", lockedSubjectCard(s), 2,
                     "hacking row picture of PC " + std::to_string(n) +
                         " not yet bought: a dark silhouette with a padlock");
    }
    for (int f = 1; f <= 4; ++f)
        sink.picture("ui/hcut" + std::to_string(f) + ".png", cutIn(f - 1), 2,
                     "hacking cut-in, frame " + std::to_string(f) +
                         " of 4: a hooded hacker typing, code racing behind");
}

}  // namespace assetgen::world
