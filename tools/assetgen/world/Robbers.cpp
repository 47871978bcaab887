// The twenty-eight robbers: walk frames, the teleporter's and the leaper's
// extra frames, the dust puff, the money pack, and the panel portraits.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "world/Cards.h"
#include "world/Figures.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

// Heights follow the offer icons' heights over each figure: the icon sits on
// the top edge of the picture, so the picture is half the icon's height.
constexpr std::array<int, 28> kIconY{46, 84, 66, 84, 66, 72, 68, 78,  66, 86, 76, 62, 66, 82,
                                     76, 78, 66, 84, 76, 92, 70, 118, 66, 76, 72, 92, 94, 130};

// One robber's entry in the catalogue. The painter gets a blank canvas and a frame counted from 0,
// and frames says how many walk pictures are exported. The height is not held here: it comes from
// kIconY by robber number.
struct RobberArt {
    int frames;
    int width;
    const char* what;
    std::function<void(Canvas&, int frame)> draw;
};

// The sack starts size - 3 columns left of the torso, so a size of 10 puts it 7 columns out.
// Callers use it in the layer behind the body, which lets the torso cover the overlap.
void sackOnBack(Canvas& c, const Pose& p, int size) {
    moneySack(c, p.torsoLeft - size + 3, p.torsoTop - 2, size);
}

// Two parallel strokes one column apart give the bat its thickness, and the block at the far end
// makes the tip. It slopes up and back from the hand, so it follows the arm through the walk.
void bat(Canvas& c, const Pose& p) {
    c.line(p.handX, p.handY, p.handX - 6, p.handY - 12, pal::Brown2);
    c.line(p.handX + 1, p.handY, p.handX - 5, p.handY - 12, pal::Brown3);
    c.fillRect(p.handX - 7, p.handY - 14, 3, 3, pal::Brown2);
}

// The number counts from 1 and must lie between 1 and 28, since it is used as an index without a
// check. Robber 1 gets 46 / 2 = 23 rows and robber 28 gets 130 / 2 = 65.
Canvas canvasFor(int number, int width) {
    return Canvas(width, kIconY[static_cast<size_t>(number - 1)] / 2);
}

// Robber 8's canopy and harness: one frame, the thief dangling below.
void glider(Canvas& c) {
    int w = c.width();
    for (int x = 2; x < w - 2; ++x) {
        // t runs from -1 at the left edge to just under 1 at the right. Squaring it bends the
        // canopy into an arch: the top is at row 2 in the middle and row 8 at the edge.
        double t = (x - w / 2.0) / (w / 2.0 - 2);
        int top = static_cast<int>(std::lround(2 + 6 * t * t));
        // The colour changes every 6 columns, counted from the canopy's first column at 2.
        Rgba col = ((x - 2) / 6) % 2 ? pal::Red2 : pal::Gold3;
        c.vline(x, top, top + 5, col);
    }
    // The three harness lines meet around row 16, and the thief is drawn afterwards so that he
    // covers their lower ends.
    c.line(4, 9, w / 2 - 3, 16, pal::Grey2);
    c.line(w - 5, 9, w / 2 + 3, 16, pal::Grey2);
    c.line(w / 2, 8, w / 2, 16, pal::Grey2);
    Person p;
    p.height = 24;
    p.build = Build::Slim;
    p.shirt = pal::Green1;
    p.pants = pal::Brown1;
    p.headwear = Headwear::Hair;
    p.hair = pal::Ink;
    p.eyeMask = true;
    drawPerson(c, p, w / 2, 1, 1);
}

// The pogo stick under a bandit: extended (0) or squashed (1).
void pogo(Canvas& c, int frame) {
    int w = c.width(), h = c.height();
    // drawPerson takes no vertical position, so the bandit is drawn on a shorter canvas of his own
    // and copied to the top of the picture. On the 43-row picture that canvas is 31 rows when
    // extended and 36 when squashed, which lowers him by 5 rows.
    int squash = frame == 1 ? 5 : 0;
    Canvas body(w, h - 12 + squash);
    Person p;
    p.height = 26;
    p.shirt = pal::Orange2;
    p.pants = pal::Blue1;
    p.headwear = Headwear::SkiMask;
    p.hat = pal::Grey0;
    drawPerson(body, p, w / 2, 1, 1);
    c.blit(body, 0, 0);
    // The handles sit two rows above the bottom of the body's canvas. Because they use the same
    // squash value, they sink together with the rider, while the pegs and the tip below stay fixed
    // to the picture's bottom.
    int top = h - 14 + squash;
    c.fillRect(w / 2 - 5, top, 11, 2, pal::Grey1);  // handles
    c.fillRect(w / 2 - 1, top, 2, h - top - 2, pal::Red2);
    // Three spring coils, each moved down one row in the squashed frame.
    for (int y = h - 10; y < h - 4; y += 2)
        c.hline(w / 2 - 2, w / 2 + 2, y + (frame ? 1 : 0), pal::Grey4);
    c.fillRect(w / 2 - 4, h - 4, 9, 1, pal::Grey1);  // foot pegs
    c.fillRect(w / 2 - 1, h - 3, 2, 2, pal::Ink);
}

// Small figure with one leg lifted for a skip.
void skipper(Canvas& c, Person p, int frame, int frames) {
    // The catalogue passes frame * 2 with a cycle of 4, so the two pictures use poses 0 and 2 of
    // the walk, not two neighbouring ones.
    drawPerson(c, p, c.width() / 2, frame, frames);
}

void jetpack(Canvas& c, int frame) {
    Person p;
    p.height = 34;
    p.shirt = pal::Grey4;
    p.pants = pal::Grey2;
    p.headwear = Headwear::Helmet;
    p.hat = pal::Red2;
    p.lean = 3;
    // The body is moved two columns right of centre to leave room for the pack and its trailing
    // flame on the left.
    int cx = c.width() / 2 + 2;
    // The body keeps pose 2 of 4 in both frames, and only the flame differs. The pack goes in the
    // layer behind the body, so the torso overlaps its inner edge.
    drawPerson(c, p, cx, 2, 4, [&](Canvas& k, const Pose& q) {
        int x = q.torsoLeft - 6, y = q.torsoTop;
        k.fillRoundRect(x, y, 7, 12, 2, pal::Grey3);
        k.fillRect(x + 1, y + 1, 2, 10, pal::Red2);
        // The flame is 6 or 9 rows long. Its last colour starts at row 5, so the short flame has
        // one orange row and the long one has four.
        int flame = frame ? 9 : 6;
        for (int i = 0; i < flame; ++i) {
            // The flame drifts one column left every two rows, as if blown back. Its first three
            // rows are one column wider than the rest.
            int fx = x + 2 - i / 2, fy = y + 12 + i;
            k.hline(fx - (i < 3 ? 1 : 0), fx + 2, fy,
                    i < 2   ? pal::Gold4
                    : i < 5 ? pal::Gold3
                            : pal::Orange2);
        }
    });
}

// This figure is built from plain shapes without drawPerson. Everything is measured up from the
// feet, so lifting the feet lifts the whole body, and bigEyes picks the head size and the face.
void alien(Canvas& c, int frame, int frames, Rgba skin, bool bigEyes) {
    int w = c.width(), h = c.height();
    // The hop heights are 0, 3 and 1 rows over three frames. A picture with a single frame stays
    // on the ground, and the remainder keeps the index inside the table.
    int hop = frames > 1 ? std::array<int, 3>{0, 3, 1}[static_cast<size_t>(frame % 3)] : 0;
    int feet = h - 2 - hop;
    int cx = w / 2;
    int headR = bigEyes ? 7 : 6;
    int headY = feet - 18 - headR + 2;
    // Body and legs.
    c.fillEllipse(cx, feet - 8, 4, 6, skin);
    // Odd frames spread the legs wider, and they also drop the raised hand by 3 rows, which levels
    // that arm.
    int spread = frame % 2 ? 3 : 1;
    c.line(cx - 1, feet - 3, cx - spread - 1, feet, skin);
    c.line(cx + 1, feet - 3, cx + spread + 1, feet, skin);
    c.line(cx + 3, feet - 11, cx + 7, feet - 14 + (frame % 2) * 3, skin);
    c.line(cx - 3, feet - 11, cx - 6, feet - 8, skin);
    // Head with eyes.
    c.fillEllipse(cx + 1, headY, headR, headR - 1, skin);
    if (bigEyes) {
        c.fillEllipse(cx + 2, headY, 2, 3, pal::Ink);
        c.fillEllipse(cx + 6, headY, 1, 3, pal::Ink);
        c.put(cx + 2, headY - 1, pal::White);
    } else {
        c.fillCircle(cx + 3, headY - 1, 2, pal::White);
        c.put(cx + 4, headY - 1, pal::Ink);
        // The antenna and mouth use darker shades derived from the skin colour, so they suit
        // whichever colour the caller passes.
        c.vline(cx, headY - headR - 3, headY - headR, palette::darker(skin));  // antenna
        c.put(cx, headY - headR - 4, pal::Pink2);
        c.hline(cx + 2, cx + 5, headY + 3, palette::darker(skin, 2));
    }
}

// The extra leg length makes up much of the 56 rows, and the picture for this robber is 118 / 2 =
// 59 rows high. As with the skipper, frame * 2 of 4 picks poses 0 and 2.
void stilts(Canvas& c, int frame) {
    Person p;
    p.height = 56;
    p.longLegs = 22;
    p.build = Build::Slim;
    p.shirt = pal::Purple2;
    p.pants = pal::Grey1;
    p.headwear = Headwear::TopHat;
    p.hat = pal::Grey0;
    p.stripes = true;
    p.stripe = pal::Purple3;
    p.eyeMask = true;
    drawPerson(c, p, c.width() / 2, frame * 2, 4);
}

// This one painter serves both the two walk frames and the five teleport frames. It therefore
// accepts 0 to 6, although the catalogue entry counts only two frames.
void ninja(Canvas& c, int frame) {
    // frames 0-1 walk; 2-3 the hand sign; 4-6 vanishing in smoke.
    Person p;
    p.height = 30;
    p.build = Build::Slim;
    p.skin = pal::Skin2;
    p.shirt = pal::Grey0;
    p.pants = pal::Grey0;
    p.shoes = pal::Black;
    p.headwear = Headwear::Hood;
    p.hat = pal::Grey0;
    bool sign = frame == 2 || frame == 3;
    Person q = p;
    // The usual arms are switched off for the sign because the front layer paints raised hands in
    // their place.
    if (sign) q.armsForward = false;
    // Walk frames 0 and 1 become poses 0 and 2 of a cycle of 4. Later frames hold one fixed pose,
    // passed with a cycle length of 1.
    int walkFrame = frame < 2 ? frame * 2 : 1;
    // Frame 6 draws no figure at all, which is what leaves only smoke in the last picture.
    if (frame < 6) {
        drawPerson(
            c, q, c.width() / 2, walkFrame, frame < 2 ? 4 : 1,
            [&](Canvas& k, const Pose& s) {
                // The sword on the back and the scarf tail.
                k.line(s.torsoLeft - 2, s.hipY, s.torsoRight + 1, s.torsoTop - 5, pal::Grey3);
                // The scarf tail moves by one row between even and odd frames, so it flutters.
                k.hline(s.headX - s.headR - 4, s.headX - s.headR, s.headY + 1 + (frame % 2),
                        pal::Red2);
            },
            [&](Canvas& k, const Pose& s) {
                if (sign) {
                    k.fillRect(s.shoulderX - 1, s.shoulderY - 4, 3, 4, pal::Grey0);
                    k.fillRect(s.shoulderX, s.shoulderY - 6, 2, 3, pal::Skin2);
                    // Frames 2 and 3 share the same hands, and these three pixels are the only
                    // glow that tells the second from the first.
                    if (frame == 3) {
                        k.put(s.shoulderX - 1, s.shoulderY - 8, pal::Teal3);
                        k.put(s.shoulderX + 3, s.shoulderY - 7, pal::Teal3);
                        k.put(s.shoulderX + 1, s.shoulderY - 9, pal::White);
                    }
                }
            });
    }
    // The smoke is painted after the figure, so in frames 4 and 5 it covers parts of him.
    if (frame >= 4) {
        // Smoke rising around the ninja until only smoke is left.
        int amount = frame - 3;  // 1..3
        int cx = c.width() / 2, base = c.height() - 2;
        // The number of puffs grows with each frame: 7, then 10, then 13.
        for (int k = 0; k < 4 + amount * 3; ++k) {
            // The radius depends on the frame, but the column is picked from the puff's index
            // alone. The range for the height widens from 13 to 20 to 27, so the cloud climbs as
            // it thickens.
            int r = 3 + pick(3 + amount, k, frame);
            int x = cx - 8 + pick(17, k, 1), y = base - 2 - pick(6 + amount * 7, k, 2);
            c.fillCircle(x, y, r, k % 3 ? pal::Grey4 : pal::Grey5);
            // A smaller white disc up and to the left gives each puff a lit side. The lower bound
            // keeps its radius at 1 or more.
            c.fillCircle(x - 1, y - 1, std::max(1, r - 2), pal::White);
        }
    }
}

void invader(Canvas& c, int frame) {
    // Leaper frames: 0 stand, 1 crouch, 2 stretched mid-leap, 3 falling.
    int w = c.width(), h = c.height();
    // Crouch and stretch are offsets applied to the standing pose, and at most one of them is
    // nonzero. Body, head and limbs all use them, so the parts stay joined.
    int crouch = frame == 1 ? 5 : 0;
    int stretch = frame == 2 ? 3 : 0;
    int feet = h - 2;
    int cx = w / 2;
    Rgba skin = pal::Grey4;
    // The head's centre is 22 rows above the feet when standing, 17 when crouching and 25 in
    // mid-leap.
    int headY = feet - 22 + crouch - stretch;
    // The centre and the vertical radius change together so that the body's lower edge stays put.
    // Standing gives -9 + 7, crouching -7 + 5 and leaping -10 + 8, each 2 rows above the feet.
    c.fillEllipse(cx, feet - 9 + crouch / 2 - stretch / 2, 5, 7 - crouch / 2 + stretch / 2,
                  pal::Grey3);
    // In the leap both arms reach upwards and the legs trail unevenly. In the fall the arms slope
    // down and out instead.
    if (frame == 2) {
        c.line(cx - 2, feet - 4, cx - 6, feet, skin);
        c.line(cx + 2, feet - 4, cx + 4, feet - 1, skin);
        c.line(cx + 4, feet - 14, cx + 10, feet - 22, skin);
        c.line(cx - 4, feet - 14, cx - 9, feet - 20, skin);
    } else if (frame == 3) {
        c.line(cx - 2, feet - 3, cx - 4, feet, skin);
        c.line(cx + 2, feet - 3, cx + 5, feet - 1, skin);
        c.line(cx + 4, feet - 12, cx + 9, feet - 9, skin);
        c.line(cx - 4, feet - 12, cx - 9, feet - 9, skin);
    } else {
        // Standing and crouching share these limbs. Halving the crouch for the hips and hands
        // moves them less than the shoulders, so the limbs shorten as the body sinks.
        c.line(cx - 2, feet - 3 + crouch / 2, cx - 4, feet, skin);
        c.line(cx + 2, feet - 3 + crouch / 2, cx + 4, feet, skin);
        c.line(cx + 4, feet - 12 + crouch, cx + 6, feet - 5 + crouch / 2, skin);
        c.line(cx - 4, feet - 12 + crouch, cx - 6, feet - 5 + crouch / 2, skin);
    }
    // The head is painted after the body and limbs, and the eyes after the lighter brow, because
    // each covers part of what came before.
    c.fillEllipse(cx + 1, headY, 8, 7, skin);
    c.fillEllipse(cx + 1, headY - 2, 7, 4, pal::Grey5);
    c.fillEllipse(cx - 2, headY + 1, 2, 3, pal::Ink);
    c.fillEllipse(cx + 5, headY + 1, 2, 3, pal::Ink);
    c.put(cx - 2, headY, pal::Teal3);
    c.put(cx + 5, headY, pal::Teal3);
    c.put(cx + 2, headY + 5, pal::Grey2);
}

// Shirt and trousers take the skin colour so that the body looks bare, and the belt painted in
// front is the only clothing.
void sumo(Canvas& c, int frame) {
    Person p;
    p.height = 36;
    p.build = Build::Huge;
    p.skin = pal::Skin3;
    p.shirt = pal::Skin3;
    p.pants = pal::Skin3;
    p.shoes = pal::Skin2;
    p.headwear = Headwear::Hair;
    p.hair = pal::Ink;
    drawPerson(c, p, c.width() / 2, frame, 4, {}, [](Canvas& k, const Pose& s) {
        // The belt ends three columns beyond the torso's right edge, to reach round the belly.
        k.fillRect(s.torsoLeft, s.hipY - 3, s.torsoRight - s.torsoLeft + 4, 4,
                   pal::Blue1);  // mawashi
        k.fillRect(s.torsoRight - 4, s.hipY - 3, 3, 7, pal::Blue1);
        k.fillCircle(s.headX - 1, s.headY - s.headR - 1, 2, pal::Ink);  // topknot
    });
}

// Wings and tail go in the layer behind the body; horns, face and trident go in front. All are
// placed from the pose, so they move with the walk.
void demon(Canvas& c, int frame) {
    int w = c.width();
    Person p;
    p.height = 60;
    p.longLegs = 10;
    p.build = Build::Fat;
    p.skin = pal::Red2;
    p.shirt = pal::Red1;
    p.pants = pal::Grey0;
    p.shoes = pal::Black;
    p.headwear = Headwear::Bald;
    // The wing offsets go 0, 4, 8, 4, which loops smoothly back to the start. The frame indexes
    // the table directly, so it must be between 0 and 3.
    int flap = std::array<int, 4>{0, 4, 8, 4}[static_cast<size_t>(frame)];
    drawPerson(
        c, p, w / 2 + 2, frame, 4,
        [&](Canvas& k, const Pose& s) {
            // Bat wings behind the shoulders.
            int sx = s.torsoLeft + 2, sy = s.torsoTop + 3;
            // The flap is added only to the outer tip of each wing. The root and the lower corner
            // stay with the torso, so the wing swings instead of sliding.
            k.fillTriangle({sx, sy}, {sx - 16, sy - 14 + flap}, {sx - 6, sy + 12}, pal::Purple1);
            k.fillTriangle({sx, sy}, {sx - 20, sy - 4 + flap}, {sx - 12, sy + 14}, pal::Purple0);
            k.line(sx, sy, sx - 16, sy - 14 + flap, pal::Grey0);
            // Tail.
            k.line(s.torsoLeft, s.hipY, s.torsoLeft - 8, s.hipY + 6, pal::Red1);
            k.fillTriangle({s.torsoLeft - 8, s.hipY + 4}, {s.torsoLeft - 11, s.hipY + 8},
                           {s.torsoLeft - 6, s.hipY + 8}, pal::Red1);
        },
        [&](Canvas& k, const Pose& s) {
            // Horns, glowing eyes and a trident.
            k.fillTriangle({s.headX - 4, s.headY - s.headR + 2},
                           {s.headX - 1, s.headY - s.headR + 1},
                           {s.headX - 6, s.headY - s.headR - 6}, pal::Grey5);
            k.fillTriangle({s.headX + 2, s.headY - s.headR + 1},
                           {s.headX + 5, s.headY - s.headR + 2},
                           {s.headX + 6, s.headY - s.headR - 6}, pal::Grey5);
            k.fillRect(s.headX + 2, s.headY - 2, 4, 2, pal::Gold3);
            k.hline(s.headX + 1, s.headX + s.headR - 1, s.headY + 3, pal::White);
            // The shaft's column comes from the torso and its height from the hand, so the trident
            // bobs with the hand without swinging sideways. The last stroke stretches the arm
            // across to reach the shaft.
            int tx = s.torsoRight + 4;
            k.vline(tx, s.handY - 24, s.handY + 10, pal::Grey2);
            k.hline(tx - 3, tx + 3, s.handY - 22, pal::Grey2);
            k.vline(tx - 3, s.handY - 26, s.handY - 22, pal::Grey2);
            k.vline(tx + 3, s.handY - 26, s.handY - 22, pal::Grey2);
            k.put(tx, s.handY - 26, pal::Grey4);
            k.hline(s.handX, tx, s.handY, pal::Red2);
        });
}

// An entry's position is its robber number less one, and kIconY and the file names rely on the
// same order. Moving an entry would pair a robber with another's height. The array is returned by
// value, so callers should build it once and keep it while they use references into it.
std::array<RobberArt, 28> catalogue() {
    // Turns a look and up to two extra layers into a painter. An argument left out adds nothing
    // behind or in front.
    auto walker = [](Person p, std::function<void(Canvas&, const Pose&)> behind = {},
                     std::function<void(Canvas&, const Pose&)> front = {}) {
        // Capturing by value is required, because the painter is used after the catalogue's local
        // figures are gone.
        return [p, behind, front](Canvas& c, int frame, int frames) {
            drawPerson(c, p, c.width() / 2, frame, frames, behind, front);
        };
    };
    // Stores the frame count in the entry and also passes it to the painter, so the walk cycle is
    // exactly as long as the number of exported pictures. Entries written as a plain RobberArt set
    // their own cycle instead.
    auto art = [](int frames, int width, const char* what,
                  std::function<void(Canvas&, int, int)> f) {
        return RobberArt{frames, width, what,
                         [f, frames](Canvas& c, int frame) { f(c, frame, frames); }};
    };

    // The number beside each look is its robber number. Numbers missing from this run have
    // painters of their own. A figure has to be shorter than its picture: robber 1 is 21 in 23
    // rows, robber 2 is 38 in 42 and robber 3 is 30 in 33.
    const Person slim = pickpocketLook(21);  // 1
    const Person thug = thugLook(38);        // 2
    const Person burglar = burglarLook(30);  // 3

    Person bruno;  // 4
    bruno.height = 36;
    bruno.build = Build::Fat;
    bruno.shirt = pal::Red2;
    bruno.pants = pal::Brown1;
    bruno.headwear = Headwear::Bald;
    bruno.skin = pal::Skin3;

    Person ski;  // 5
    ski.height = 30;
    ski.shirt = pal::Green1;
    ski.pants = pal::Grey1;
    ski.headwear = Headwear::SkiMask;
    ski.hat = pal::Grey0;

    // Shirt and trousers share one blue so that they look like a single pair of overalls. The
    // strap is added in the front layer.
    Person cracker;  // 6
    cracker.height = 32;
    cracker.build = Build::Fat;
    cracker.shirt = pal::Blue2;
    cracker.pants = pal::Blue2;
    cracker.headwear = Headwear::Cap;
    cracker.hat = pal::Orange2;

    Person mobster;  // 7
    mobster.height = 31;
    mobster.build = Build::Fat;
    mobster.shirt = pal::Grey1;
    mobster.stripes = true;
    mobster.stripe = pal::Grey2;
    mobster.pants = pal::Grey1;
    mobster.headwear = Headwear::Fedora;
    mobster.hat = pal::Grey0;

    Person biker;  // 9
    biker.height = 30;
    biker.shirt = pal::Grey0;
    biker.pants = pal::Blue1;
    biker.headwear = Headwear::Helmet;
    biker.hat = pal::Red2;

    Person kid;  // 11
    kid.height = 24;
    kid.build = Build::Kid;
    kid.shirt = pal::Gold2;
    kid.pants = pal::Blue2;
    kid.headwear = Headwear::Cap;
    kid.hat = pal::Red2;

    // Clothes, shoes and ears are all close to black, so the skin tone is what makes the face
    // stand out.
    Person cat;  // 12
    cat.height = 28;
    cat.build = Build::Slim;
    cat.shirt = pal::Grey0;
    cat.pants = pal::Grey0;
    cat.shoes = pal::Black;
    cat.headwear = Headwear::CatEars;
    cat.hat = pal::Grey0;
    cat.skin = pal::Skin3;

    Person zombie;  // 13
    zombie.height = 30;
    zombie.skin = pal::Green3;
    zombie.shirt = pal::Brown2;
    zombie.pants = pal::Blue1;
    zombie.headwear = Headwear::Hair;
    zombie.hair = pal::Green1;
    // The outstretched arms and the lean come from the look itself, so the entry's front layer
    // only has to add the tears and stains.
    zombie.armsForward = true;
    zombie.lean = 2;

    Person walker14;  // 14, tightrope
    walker14.height = 30;
    walker14.build = Build::Slim;
    walker14.shirt = pal::Pink1;
    walker14.stripes = true;
    walker14.stripe = pal::White;
    walker14.pants = pal::Pink1;
    walker14.headwear = Headwear::Hair;
    walker14.hair = pal::Gold1;

    Person gent;  // 15
    gent.height = 30;
    gent.build = Build::Medium;
    gent.shirt = pal::Grey0;
    gent.pants = pal::Grey0;
    gent.headwear = Headwear::TopHat;
    gent.hat = pal::Grey0;

    Person spy;  // 17
    spy.height = 30;
    spy.build = Build::Slim;
    spy.shirt = pal::Brown3;
    spy.pants = pal::Brown3;
    spy.headwear = Headwear::Fedora;
    spy.hat = pal::Brown1;

    Person pirate;  // 18
    pirate.height = 34;
    pirate.shirt = pal::Red1;
    pirate.pants = pal::Grey5;
    pirate.headwear = Headwear::Tricorn;
    pirate.hat = pal::Grey0;
    pirate.hair = pal::Ink;

    Person santa;  // 19
    santa.height = 33;
    santa.build = Build::Fat;
    santa.shirt = pal::Red2;
    santa.pants = pal::Red2;
    santa.headwear = Headwear::Santa;
    santa.hat = pal::Red2;
    santa.skin = pal::Skin3;

    Person don;  // 24
    don.height = 33;
    don.shirt = pal::White;
    don.pants = pal::White;
    don.headwear = Headwear::Fedora;
    don.hat = pal::Grey5;
    don.skin = pal::Skin2;

    // No hair or hat is chosen here, which leaves the top of the head clear for the aerial that
    // the entry paints.
    Person cyborg;  // 26
    cyborg.height = 40;
    cyborg.build = Build::Slim;
    cyborg.skin = pal::Grey4;
    cyborg.shirt = pal::Grey3;
    cyborg.pants = pal::Grey2;
    cyborg.headwear = Headwear::Bald;
    cyborg.lean = 3;

    Person maniac;  // 27
    maniac.height = 40;
    maniac.shirt = pal::Blue1;
    maniac.pants = pal::Brown1;
    maniac.headwear = Headwear::Hair;
    maniac.hair = pal::Ink;

    return {{
        art(4, 22, "a slim pickpocket in a flat cap and striped shirt", walker(slim)),
        art(4, 30, "a street thug in a vest with a baseball bat", walker(thug, {}, bat)),
        art(4, 32, "a masked burglar in a striped jumper with a sack on his back",
            walker(burglar, [](Canvas& c, const Pose& p) { sackOnBack(c, p, 10); })),
        art(4, 34, "big Bruno, a fat man in a red vest",
            walker(bruno, {},
                   [](Canvas& c, const Pose& p) {
                       c.fillRect(p.torsoLeft + 2, p.torsoTop, 3, p.hipY - p.torsoTop, pal::Gold2);
                   })),
        art(4, 26, "a robber in a black ski mask and green jacket", walker(ski)),
        art(4, 32, "a heavy safecracker in blue overalls with a stethoscope",
            walker(cracker, {},
                   [](Canvas& c, const Pose& p) {
                       // The tube runs from under the chin to the chest, and the disc at its end
                       // is placed one row lower so that it hangs from it.
                       c.line(p.headX - 1, p.headY + p.headR, p.torsoRight - 1, p.torsoTop + 5,
                              pal::Grey4);
                       c.fillCircle(p.torsoRight - 1, p.torsoTop + 6, 1, pal::Grey5);
                       c.fillRect(p.torsoLeft + 1, p.torsoTop + 1, 2, 4, pal::Gold2);
                   })),
        art(4, 32, "a fat mobster in a pinstripe suit and fedora",
            walker(mobster, {},
                   [](Canvas& c, const Pose& p) {
                       c.vline((p.torsoLeft + p.torsoRight) / 2 + 1, p.torsoTop + 1, p.hipY - 2,
                               pal::Red2);                                       // tie
                       // The case is placed from the hand, so it swings with the arm.
                       c.fillRect(p.handX - 1, p.handY - 1, 6, 5, pal::Brown1);  // briefcase
                   })),
        RobberArt{1, 44, "a masked thief hanging under a striped paraglider",
                  [](Canvas& c, int) { glider(c); }},
        art(4, 28, "a biker bandit in a leather jacket and red helmet", walker(biker)),
        RobberArt{2, 26, "a bandit in a ski mask bouncing on a red pogo stick",
                  [](Canvas& c, int f) { pogo(c, f); }},
        RobberArt{2, 24, "a small kid in a red cap skipping along",
                  [kid](Canvas& c, int f) { skipper(c, kid, f * 2, 4); }},
        art(4, 26, "a cat burglar in a black catsuit with cat ears",
            walker(cat,
                   [](Canvas& c, const Pose& p) {
                       // The tail is given as the layer behind, so it comes out from behind the
                       // hip.
                       c.line(p.torsoLeft, p.hipY - 1, p.torsoLeft - 5, p.hipY - 6,
                              pal::Grey0);  // tail
                   })),
        art(4, 30, "a green zombie in torn clothes, arms out",
            walker(zombie, {},
                   [](Canvas& c, const Pose& p) {
                       c.put(p.torsoLeft + 2, p.torsoTop + 3, pal::Skin2);
                       c.put(p.torsoRight - 1, p.hipY - 2, pal::Red1);
                   })),
        RobberArt{2, 56, "an acrobat balancing a long pole",
                  [walker14](Canvas& c, int f) {
                      drawPerson(c, walker14, c.width() / 2, f * 2, 4, {},
                                 [f](Canvas& k, const Pose& p) {
                                     // The ends move in opposite directions. Frame 0 has the left
                                     // end two rows low and the right end two rows high, and frame
                                     // 1 swaps them, so the pole rocks about the shoulders.
                                     int y = p.shoulderY + 2, tilt = f ? 2 : -2;
                                     k.line(1, y - tilt, k.width() - 2, y + tilt, pal::Brown2);
                                     // The end caps use the same tilt as the pole and sit at the
                                     // canvas edges, so they follow its width if that changes.
                                     k.fillRect(0, y - tilt - 1, 2, 3, pal::Red2);
                                     k.fillRect(k.width() - 2, y + tilt - 1, 2, 3, pal::Red2);
                                 });
                  }},
        art(4, 32, "a gentleman thief in a top hat, cape and monocle",
            walker(
                gent,
                [](Canvas& c, const Pose& p) {
                    // The cape is a triangle from the shoulder to below the hips. It goes behind
                    // the body, so only the part beyond the torso shows.
                    c.fillTriangle({p.torsoLeft + 1, p.torsoTop}, {p.torsoLeft - 7, p.hipY + 6},
                                   {p.torsoRight, p.hipY + 4}, pal::Red1);
                },
                [](Canvas& c, const Pose& p) {
                    c.strokeCircle(p.headX + p.headR / 2, p.headY - 1, 1, pal::Gold3);
                    c.vline(p.handX + 1, p.handY - 8, p.handY + 2, pal::Ink);  // cane
                    c.put(p.handX + 1, p.handY - 9, pal::Gold3);
                    c.fillRect((p.torsoLeft + p.torsoRight) / 2, p.torsoTop, 2, 3, pal::White);
                })),
        art(4, 38, "a huge sumo wrestler", [](Canvas& c, int f, int) { sumo(c, f); }),
        art(4, 28, "a spy in a trenchcoat, fedora and dark glasses",
            walker(spy, {},
                   [](Canvas& c, const Pose& p) {
                       c.fillRect(p.headX, p.headY - 2, p.headR + 1, 2, pal::Ink);
                       c.vline((p.torsoLeft + p.torsoRight) / 2, p.torsoTop + 1, p.hipY + 3,
                               pal::Brown2);
                       // The coat's skirt covers the top four rows of the legs. It is painted
                       // after the front seam, so it hides the part of the seam below the hips.
                       c.fillRect(p.torsoLeft, p.hipY, p.torsoRight - p.torsoLeft + 1, 4,
                                  pal::Brown3);
                   })),
        art(4, 32, "a pirate captain with a tricorn, eye patch and hook",
            walker(pirate, {},
                   [](Canvas& c, const Pose& p) {
                       // The patch lies over the front eye, and the strap then runs across the
                       // head from back to front.
                       c.fillRect(p.headX + p.headR / 2 - 1, p.headY - 2, 3, 3, pal::Ink);
                       c.line(p.headX - 2, p.headY - 3, p.headX + p.headR, p.headY - 1, pal::Ink);
                       c.fillRect(p.handX - 1, p.handY - 1, 2, 2, pal::Grey4);
                       c.put(p.handX + 1, p.handY + 1, pal::Grey4);
                       c.put(p.handX + 2, p.handY, pal::Grey4);
                       c.hline(p.torsoLeft, p.torsoRight, p.hipY - 2, pal::Gold2);
                   })),
        art(4, 36, "a fake Santa with a sack of loot",
            walker(
                santa, [](Canvas& c, const Pose& p) { sackOnBack(c, p, 14); },
                [](Canvas& c, const Pose& p) {
                    c.hline(p.torsoLeft, p.torsoRight + 2, p.hipY - 2, pal::Ink);
                })),
        RobberArt{2, 36, "a thief in a red helmet dashing on a jetpack",
                  [](Canvas& c, int f) { jetpack(c, f); }},
        RobberArt{3, 26, "a small green alien with an antenna, skipping",
                  [](Canvas& c, int f) { alien(c, f, 3, pal::Green3, false); }},
        RobberArt{2, 26, "a very tall, thin thief in a top hat on hidden stilts",
                  [](Canvas& c, int f) { stilts(c, f); }},
        RobberArt{2, 30, "a shadow ninja in black with a sword on his back",
                  [](Canvas& c, int f) { ninja(c, f); }},
        art(4, 30, "a mafia don in a white suit with a cigar",
            walker(don, {},
                   [](Canvas& c, const Pose& p) {
                       // The cigar starts at the edge of the face and is four columns long. The
                       // ember sits right after it, and the smoke is two rows above the ember.
                       c.fillRect(p.headX + p.headR, p.headY + 2, 4, 1, pal::Brown2);
                       c.put(p.headX + p.headR + 4, p.headY + 2, pal::Orange2);
                       c.put(p.headX + p.headR + 4, p.headY, pal::Grey4);
                       c.vline((p.torsoLeft + p.torsoRight) / 2 + 1, p.torsoTop + 1, p.hipY - 2,
                               pal::Ink);
                       c.put((p.torsoLeft + p.torsoRight) / 2 - 1, p.torsoTop + 2, pal::Red2);
                   })),
        RobberArt{4, 30, "a grey alien with huge black eyes, leaping",
                  [](Canvas& c, int f) { invader(c, f); }},
        RobberArt{
            2, 34, "a chrome cyborg with a red eye, running",
            [cyborg](Canvas& c, int f) {
                // Two pictures are exported, using poses 0 and 2 of the four-pose cycle for a full
                // change of stride.
                drawPerson(c, cyborg, c.width() / 2, f * 2, 4, {}, [](Canvas& k, const Pose& p) {
                    k.fillRect(p.headX + 1, p.headY - 2, p.headR, 2, pal::Red2);
                    k.put(p.headX + p.headR - 1, p.headY - 2, pal::Red3);
                    k.hline(p.torsoLeft, p.torsoRight, p.torsoTop + 3, pal::Teal3);
                    k.vline(p.headX - 2, p.headY - p.headR - 3, p.headY - p.headR, pal::Grey2);
                });
            }},
        art(4, 40, "a maniac in a hockey mask swinging a chainsaw",
            walker(maniac, {},
                   [](Canvas& c, const Pose& p) {
                       // The mask is painted over the finished face, so the eye holes and red
                       // marks have to follow it.
                       c.fillEllipse(p.headX + 1, p.headY, p.headR - 1, p.headR, pal::Grey5);
                       c.put(p.headX + 2, p.headY - 1, pal::Ink);
                       c.put(p.headX + p.headR - 1, p.headY - 1, pal::Ink);
                       c.put(p.headX + 1, p.headY + 2, pal::Red2);
                       c.put(p.headX + 3, p.headY + 3, pal::Red2);
                       int x = p.handX, y = p.handY - 2;
                       c.fillRect(x - 2, y - 1, 6, 5, pal::Orange2);
                       // The blade covers ten columns starting 4 past the hand, so this robber
                       // needs a wide canvas.
                       c.fillRect(x + 4, y, 10, 3, pal::Grey4);
                       // The teeth alternate: the upper row takes the even columns of the blade
                       // and the lower row the odd ones, which gives both edges a saw pattern.
                       for (int k = x + 4; k < x + 14; k += 2)
                           c.put(k, y - 1, pal::Grey2), c.put(k + 1, y + 3, pal::Grey2);
                   })),
        art(4, 56, "a huge red demon lord with horns, bat wings and a trident",
            [](Canvas& c, int f, int) { demon(c, f); }),
    }};
}

// One frame, finished: shaded and outlined.
Canvas frameOf(int number, const RobberArt& a, int frame) {
    // Each frame starts on a canvas of its own. Finishing comes last so that it takes in
    // everything the painter added, including sacks, weapons and wings.
    Canvas c = canvasFor(number, a.width);
    a.draw(c, frame);
    finish(c);
    return c;
}

Canvas moneypack() {
    Canvas c(16, 14);
    moneySack(c, 1, 0, 13);
    finish(c);
    return c;
}

// The puff gets a grey outline directly instead of going through finish, so its edge is softer
// than that of the figures.
Canvas dust() {
    Canvas c(24, 16);
    c.fillEllipse(12, 10, 10, 5, pal::Grey4);
    c.fillCircle(7, 8, 4, pal::Grey5);
    c.fillCircle(15, 6, 5, pal::Grey5);
    c.fillCircle(13, 5, 2, pal::White);
    c.outline(pal::Grey2);
    return c;
}

}  // namespace

// Both arguments count from 1. The number must be 1 to 28, and the frame must be 1 or more.
Canvas robberFrame(int number, int frame) {
    auto cat = catalogue();
    const RobberArt& a = cat[static_cast<size_t>(number - 1)];
    // Frames past the end wrap round: frame 4 of the three-frame alien gives its first picture,
    // and the glider gives the same one for any frame. The ninja wraps after 2, so his teleport
    // frames cannot be reached this way.
    return frameOf(number, a, (frame - 1) % a.frames);
}

void robbers(AssetSink& sink) {
    // The catalogue is built once for the whole export, and it must outlive the references taken
    // from it below.
    auto cat = catalogue();
    for (int n = 1; n <= 28; ++n) {
        const RobberArt& a = cat[static_cast<size_t>(n - 1)];
        // Two digits and the closing null fill the buffer exactly, which is enough for numbers up
        // to 28. Padding gives names such as mob03.
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", n);
        for (int f = 1; f <= a.frames; ++f)
            sink.picture("character/mob" + std::string(nn) + "_" + std::to_string(f) + ".png",
                         frameOf(n, a, f - 1), 2,
                         std::string("robber ") + std::to_string(n) + ", walk frame " +
                             std::to_string(f) + " of " + std::to_string(a.frames) + ": " + a.what);
        // Both portraits are made from the first walk frame, so the hired and the locked card show
        // the same pose.
        Canvas still = frameOf(n, a, 0);
        sink.picture(
            "ui/bankjob/mob_" + std::string(nn) + ".png", portraitCard(still, n), 2,
            std::string("bank-job row portrait of robber ") + std::to_string(n) + ": " + a.what);
        sink.picture("ui/bankjob/mob_" + std::string(nn) + "_locked.png", lockedCard(still), 2,
                     "bank-job row portrait of robber " + std::to_string(n) +
                         " not yet hired: a dark silhouette with a padlock");
    }
    // The teleporter's extra frames (3 and 4: the hand sign; 5 to 7: vanishing in smoke).
    const RobberArt& ninjaArt = cat[22];
    const char* extra[5] = {"the hand sign", "the hand sign glowing", "smoke rising",
                            "mostly smoke", "only smoke"};
    // A temporary entry calls the ninja painter directly with frames 2 to 6. It borrows the
    // catalogue's width, so these pictures have the same size as his walk frames and can replace
    // them without a jump. The captions are indexed by f - 3, giving 0 to 4.
    for (int f = 3; f <= 7; ++f)
        sink.picture(
            "character/mob23_" + std::to_string(f) + ".png",
            frameOf(23, RobberArt{7, ninjaArt.width, "", [](Canvas& c, int k) { ninja(c, k); }},
                    f - 1),
            2,
            std::string("robber 23 (ninja) teleport frame ") + std::to_string(f) + ": " +
                extra[f - 3]);
    sink.picture("character/dust_1.png", dust(), 2,
                 "the smoke puff the ninja leaves where he vanished");
    sink.picture("character/moneypack.png", moneypack(), 2,
                 "the money sack a robber carries home from the bank");
}

}  // namespace assetgen::world
