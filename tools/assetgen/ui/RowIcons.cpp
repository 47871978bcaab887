// Icons of the ETC and shop rows that carry no words, and the mission icon.
// They are the world module's by kind (pictures without text); any of them
// the world module has already made is left to it.
#include <vector>

#include "ui/Icons.h"
#include "ui/Parts.h"
#include "ui/Style.h"
#include "world/Cards.h"

namespace assetgen::ui {

namespace icon {

// At 16 x 15 the cup becomes 48 x 45 when tripled, which fits inside the 60-wide card. Rows must
// keep equal length when edited.
Canvas trophy() {
    return sprite({
        "kkkkkkkkkkkkkkkk",
        "kLYYYYYYYYYYYYok",
        "kkLYYYYYYYYYYokk",
        "k.kLYYYYYYYYok.k",
        "kk.kYYYYYYYok.kk",
        ".kk.kYYYYYok.kk.",
        "..kk.kYYYok.kk..",
        "....kkkYokkk....",
        "......kyk.......",
        "......kyk.......",
        ".....kyyok......",
        "...kkkkkkkkk....",
        "...kYYYYYYok....",
        "...kooooooOk....",
        "...kkkkkkkkk....",
    });
}

// The places written as 2, 1, 3 in dark strokes three pixels wide, so they read as
// numerals and not as letters.
Canvas podium() {
    // The widest of the sprites in this file: 19 columns tripled make 57, and a 60-wide card has
    // 58 inside its frame. One more column would paint over the frame.
    return sprite({
        "......kkkkkkk......",
        "......kLLLLLk......",
        "......kYYkYYk......",
        "kkkkkkkYkkYYk......",
        "k55555kYYkYYkkkkkkk",
        "k4kkk4kYYkYYk44444k",
        "k444k4kYkkkYk3kkk3k",
        "k4kkk4kYYYYYk333k3k",
        "k4k444kYYYYYk33kk3k",
        "k4kkk4kYYYYYk333k3k",
        "k44444kYYYYYk3kkk3k",
        "k44444kYYYYYk33333k",
        "kkkkkkkkkkkkkkkkkkk",
    });
}

}  // namespace icon

namespace {

// The cone fills only columns 0 to 7. The ten clear columns at its right are kept for the waves or
// the cross, so both states have the same size and the cone stays in place when the setting is
// switched.
Canvas speaker(bool on) {
    Canvas s = sprite({
        "......kk..........",
        ".....k4k..........",
        "....k45k..........",
        "kkkk455k..........",
        "k44k455k..........",
        "k45k455k..........",
        "k45k455k..........",
        "k44k455k..........",
        "kkkk455k..........",
        "....k45k..........",
        ".....k4k..........",
        "......kk..........",
    });
    if (on) {
        // Two arcs of sound to the right of the cone.
        Canvas arcs(s.width(), s.height());
        // Whole circles around (8, 5) are drawn on a scratch canvas and only the pixels from x 10
        // rightwards are copied. Drawn straight onto the sprite, their left halves would run
        // across the cone.
        for (int r : {4, 7}) arcs.strokeCircle(8, 5, r, pal::White);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 10; x < s.width(); ++x)
                if (!arcs.at(x, y).clear()) s.put(x, y, pal::White);
    } else {
        // The two strokes cross in x 10 to 16 and y 3 to 9. Steps of one pixel with 2 x 2 squares
        // overlap, so the diagonals have no gaps.
        for (int i = 0; i < 6; ++i) {
            s.fillRect(10 + i, 3 + i, 2, 2, pal::Red2);
            s.fillRect(15 - i, 3 + i, 2, 2, pal::Red2);
        }
    }
    // Done after the waves or the cross so that they get an ink edge too.
    s.outline(pal::Ink);
    return s;
}

// The sprite already has its ink edge, so the "on" state is returned as it is; only the added
// cross needs an outline.
Canvas notes(bool on) {
    Canvas s = sprite({
        ".....kkkkkkkk",
        ".....kyyyyyyk",
        ".....kykkkkyk",
        ".....kyk...yk",
        ".....kyk...yk",
        ".....kyk...yk",
        ".....kyk...yk",
        ".kkkkkyk.kkyk",
        "kYyyyyyk.kYyk",
        "kYyyyyyk.kyyk",
        ".kkkkkk..kkk.",
    });
    if (!on) {
        // The cross covers x 2 to 13 and y 1 to 11, one column more than the 13-wide sprite has.
        // The larger canvas holds it with a clear row above and below, and the notes move down one
        // row to stay level with it. Tripled, the result is 51 x 39, still within the card.
        Canvas x(s.width() + 4, s.height() + 2);
        x.blit(s, 0, 1);
        for (int i = 0; i < 10; ++i) {
            x.fillRect(2 + i, 1 + i, 2, 2, pal::Red2);
            x.fillRect(12 - i, 1 + i, 2, 2, pal::Red2);
        }
        x.outline(pal::Ink);
        return x;
    }
    return s;
}

Canvas gamepad() {
    return sprite({
        "..kkkkkkkkkkkkkk..",
        ".k33333333333333k.",
        "k3k3333333333r333k",
        "k3k33333333r33r33k",
        "kkkkk3333333r3333k",
        "k3k33333333333333k",
        "k3k33333kkkk33333k",
        ".k333kkk....kk333k",
        "..kkk..........kk.",
    });
}

// The reel is the same mirrored left to right and top to bottom, so a change to one hole has to be
// repeated in its mirror images.
Canvas filmReel() {
    return sprite({
        "....kkkkkkk....",
        "..kk5555555kk..",
        ".k555kk5kk555k.",
        ".k55k22k22k55k.",
        "k555kkk5kkk555k",
        "k5kk5555555kk5k",
        "k5k22k5k5k22k5k",
        "k5kk5555555kk5k",
        "k555kkk5kkk555k",
        ".k55k22k22k55k.",
        ".k555kk5kk555k.",
        "..kk5555555kk..",
        "....kkkkkkk....",
    });
}

// The shop's three packs, a bigger haul each: a few coins, a pile, a heap on gold bars.
Canvas goldPile(int size) {
    // Size 1 gives three coins, size 2 six, and size 3 the same six raised onto gold bars with two
    // more beside them. Doubled by the caller, the 30 x 28 canvas becomes 60 x 56 and fits the
    // 64-wide card.
    Canvas c(30, 28);
    const Canvas coin = icon::coin();
    if (size >= 3) {
        auto bar = [&](int x, int y) {
            c.fillRect(x, y, 13, 6, pal::Ink);
            c.fillRect(x + 1, y + 1, 11, 4, pal::Gold2);
            c.hline(x + 2, x + 10, y + 1, pal::Gold4);
            c.hline(x + 1, x + 11, y + 4, pal::Gold1);
        };
        // Two bars lie side by side down to the last row, 27. The third covers y 17 to 22, so its
        // bottom edge falls on the top edge of the other two; it is drawn last to lie on them.
        bar(1, 22), bar(16, 22), bar(8, 17);
    }
    // Only the largest pack has bars under the coins; there a coin at y 16 moves up to 8.
    const int lift = size >= 3 ? 8 : 0;
    std::vector<Point> coins = {Point{4, 16}, Point{14, 16}, Point{9, 10}};
    if (size >= 2)
        coins = {Point{0, 16}, Point{9, 17},  Point{18, 16},
                 Point{4, 10}, Point{14, 11}, Point{9, 6}};
    // The coins are listed from the lowest row to the highest, so the upper ones are painted over
    // those beneath.
    for (Point p : coins) c.blit(coin, p.x, p.y - lift);
    // These two are placed by their final position, without the lift.
    if (size >= 3)
        for (Point p : {Point{0, 3}, Point{18, 3}}) c.blit(coin, p.x, p.y);
    return c;
}

// Makes a square card: an ink frame one pixel wide, a gradient inside it and the subject in the
// middle. The subject is not scaled here, so the caller must pass one that fits in size - 2.
Canvas iconCard(const Canvas& subject, Rgba top, Rgba bottom, int size) {
    Canvas c(size, size);
    c.fillRect(0, 0, size, size, pal::Ink);
    c.verticalGradient(1, 1, size - 2, size - 2, {top, bottom});
    // Lightens every second pixel, from x 2, in rows 3, 9, 15 and so on. It reads the gradient's
    // colour back from the canvas, so it has to come after the gradient, and before the subject,
    // which would otherwise be dotted as well.
    for (int y = 3; y < size - 2; y += 6)
        for (int x = 1 + y % 2; x < size - 1; x += 2) c.put(x, y, palette::lighter(c.at(x, y)));
    blitCentred(c, subject, size / 2, size / 2);
    return c;
}

// The positions are fixed for a 32 x 32 canvas. Painting order builds the parcel: the lid covers
// the box's top two rows, the ribbons go over both, and the dark line at y 14 is the shadow right
// under the lid, which also crosses the ribbon.
void present(Canvas& c) {
    c.fillRect(3, 12, 26, 18, pal::Red2);
    c.fillRect(1, 7, 30, 7, pal::Red3);
    c.fillRect(13, 7, 6, 23, pal::Gold3);
    c.fillRect(1, 9, 30, 2, pal::Gold2);
    // The two halves of the bow mirror each other around x 16 and meet at the lid's top edge.
    c.fillPolygon({{16, 7}, {6, 0}, {4, 5}}, pal::Gold3);
    c.fillPolygon({{16, 7}, {26, 0}, {28, 5}}, pal::Gold3);
    c.hline(3, 28, 14, pal::Red1);
    c.outline(pal::Ink, true);
}

// The tilt is a shift to the right in pixels, not a rotation. The doubled sprite is 32 wide: at
// tilt 3 it covers x 3 to 34, at tilt 5 x 5 to 36. On the 40-wide canvas that just clears the
// ringing lines at x 0 to 2 and 37 to 39, so other values would run into them.
void phone(Canvas& c, int tilt) {
    Canvas p = sprite({
                          "..kkkkkkkkkkkk..",
                          ".kGGGGGGGGGGGGk.",
                          "kGGkkkkkkkkkkGGk",
                          "kGk..........kGk",
                          "kkk..kkkkkk..kkk",
                          "....kGGGGGGk....",
                          "...kGGkkkkGGk...",
                          "..kGGk5k5kkGGk..",
                          "..kGGk5k5k5GGk..",
                          "..kGGkkkkkkGGk..",
                          "..kGGGGGGGGGGk..",
                          "..khhhhhhhhhhk..",
                          "..kkkkkkkkkkkk..",
                      })
                   .scaled(2);
    c.blit(p, tilt, 2);
    // Ringing lines on both sides.
    for (int i = 0; i < 3; ++i) {
        // The lines ignore the tilt, so between the two frames the phone moves while they stand
        // still.
        c.fillRect(0, 6 + i * 6, 3, 2, pal::Gold3);
        c.fillRect(c.width() - 3, 6 + i * 6, 3, 2, pal::Gold3);
    }
}

}  // namespace

void rowIcons(AssetSink& sink) {
    // The check is made at the moment of the call, so whatever should take precedence must be in
    // the sink before rowIcons runs. The canvas is an argument and is therefore drawn even when
    // the path is already taken and it goes unused.
    auto make = [&](const std::string& path, const Canvas& c, const std::string& what) {
        if (!sink.has(path)) sink.picture(path, c, 2, what);
    };
    // Rows 4 to 6 hold two icons each, at (10, 10) and (372, 10), with their
    // buttons at (134, 10) and (496, 10): 120 x 120 design units fit.
    const int s = 60;
    // The on and off pictures differ in the drawing and in the card's colours: tinted when on,
    // grey when off. Both cards have the same size, so one can replace the other in the row.
    make("ui/etc/sound.png", iconCard(speaker(true).scaled(3), pal::Teal1, pal::Teal0, s),
         "sound-effects icon: a speaker with sound waves");
    make("ui/etc/sound_off.png", iconCard(speaker(false).scaled(3), pal::Grey2, pal::Grey0, s),
         "sound-effects icon, off: the speaker crossed out");
    make("ui/etc/music.png", iconCard(notes(true).scaled(3), pal::Purple1, pal::Purple0, s),
         "music icon: two notes");
    make("ui/etc/music_off.png", iconCard(notes(false).scaled(3), pal::Grey2, pal::Grey0, s),
         "music icon, off: the notes crossed out");
    make("ui/etc/ranking.png", iconCard(icon::podium().scaled(3), pal::Blue1, pal::Blue0, s),
         "leaderboard icon: a winners' podium");
    make("ui/etc/achievement.png",
         iconCard(icon::trophy().scaled(3), pal::Orange1, pal::Orange0, s),
         "achievements icon: a gold trophy");
    make("ui/etc/credit.png", iconCard(filmReel().scaled(3), pal::Red1, pal::Red0, s),
         "credits icon: a film reel");
    make("ui/etc/moregame.png", iconCard(gamepad().scaled(3), pal::Green1, pal::Green0, s),
         "more-games icon: a game pad");
    make("ui/etc/gold.png", iconCard(goldPile(1).scaled(2), pal::Gold1, pal::Gold0, 64),
         "shop row icon of the smallest gold pack: a few coins");
    make("ui/etc/gold_2.png", iconCard(goldPile(2).scaled(2), pal::Gold1, pal::Gold0, 64),
         "shop row icon of the middle gold pack: a pile of coins");
    make("ui/etc/gold_3.png", iconCard(goldPile(3).scaled(2), pal::Gold1, pal::Gold0, 64),
         "shop row icon of the biggest gold pack: a heap of coins on gold bars");
    Canvas safe = iconCard(icon::safe().scaled(3), pal::Blue1, pal::Night1, 64);
    // The plate goes onto the finished card, because iconCard paints the safe last and would cover
    // it, and before make hands the picture to the sink.
    world::levelPlate(safe);  // the box's level is written there
    make("ui/safebox/safe.png", safe, "safe box row icon: a steel safe with a dial");
    Canvas box(32, 32);
    present(box);
    make("ui/mission/button_present.png", box, "mission icon: a wrapped present to tap");
    // Frame 1 shifts the phone by 3 and frame 2 by 5, so switching between button_call1.png and
    // button_call2.png shakes it by two art pixels.
    for (int f = 1; f <= 2; ++f) {
        Canvas c(40, 30);
        phone(c, f == 1 ? 3 : 5);
        make("ui/mission/button_call" + std::to_string(f) + ".png", c,
             f == 1 ? "mission icon: a ringing green phone"
                    : "mission icon: the phone, shaken (second frame)");
    }
}

}  // namespace assetgen::ui
