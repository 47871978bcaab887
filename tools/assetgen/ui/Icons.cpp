/*
 * Turns pictures typed as rows of characters into canvases. `sprite` takes the width from the
 * first row and asks `keyColour` for the colour of each character, so one key serves the icons
 * here and the maps other files pass to `sprite`. Each icon function builds a fresh canvas per
 * call and shares no state, so they can be called in any order. The two hands are assembled row by
 * row at run time, which lets the finger length vary. A mistyped map compiles and shows up as a
 * std::logic_error once that icon is drawn.
 */
#include "ui/Icons.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen::ui {

namespace {

// Case and digits matter: the letter 'O' is Gold0, 'o' is Gold1 and the digit '0' is Grey0, while
// 'y', 'Y' and 'L' go on to Gold2, Gold3 and Gold4. A new letter has to be added here before a map
// can use it, and changing an existing one recolours the icons that contain it.
Rgba keyColour(char c) {
    switch (c) {
        case 'k':
            return pal::Ink;
        case 'w':
            return pal::White;
        case '0':
            return pal::Grey0;
        case '1':
            return pal::Grey1;
        case '2':
            return pal::Grey2;
        case '3':
            return pal::Grey3;
        case '4':
            return pal::Grey4;
        case '5':
            return pal::Grey5;
        case 'O':
            return pal::Gold0;
        case 'o':
            return pal::Gold1;
        case 'y':
            return pal::Gold2;
        case 'Y':
            return pal::Gold3;
        case 'L':
            return pal::Gold4;
        case 'h':
            return pal::Green1;
        case 'g':
            return pal::Green2;
        case 'G':
            return pal::Green3;
        case 'n':
            return pal::Blue1;
        case 'b':
            return pal::Blue2;
        case 'B':
            return pal::Blue3;
        case 'c':
            return pal::Blue4;
        case 'd':
            return pal::Red1;
        case 'r':
            return pal::Red2;
        case 'R':
            return pal::Red3;
        case 'z':
            return pal::Skin1;
        case 's':
            return pal::Skin2;
        case 'S':
            return pal::Skin3;
        case 'q':
            return pal::Purple1;
        case 'p':
            return pal::Purple2;
        case 'P':
            return pal::Purple3;
        case 'f':
            return pal::Brown1;
        case 'e':
            return pal::Brown2;
        case 'E':
            return pal::Brown3;
        case 't':
            return pal::Teal2;
        case 'T':
            return pal::Teal3;
        case 'a':
            return pal::Orange2;
        case 'A':
            return pal::Orange3;
        case 'i':
            return pal::Pink2;
        case '.':
            return kClear;
        default:
            // Stops on a typo and names the character, instead of leaving a hole in the picture. A
            // space lands here too, since '.' is the one sign for a clear pixel.
            throw std::logic_error(std::string("sprite: no colour for '") + c + "'");
    }
}

}  // namespace

// Draws one art pixel per character, the first row at the top: {"k.", ".k"} gives a 2 x 2 canvas
// with Ink at (0, 0) and (1, 1) and the other two pixels clear. Larger versions come from scaling
// the result, not from larger maps.
Canvas sprite(std::initializer_list<std::string_view> rows) {
    // The list must hold at least one row, because the width is read from its first element.
    const int w = static_cast<int>(rows.begin()->size());
    Canvas c(w, static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        // Checked before the row is read: a shorter row would be indexed past its end and a longer
        // one cut off at `w`. The length is in bytes, so maps have to stay plain ASCII.
        if (static_cast<int>(row.size()) != w) throw std::logic_error("sprite: ragged rows");
        for (int x = 0; x < w; ++x) c.put(x, y, keyColour(row[static_cast<size_t>(x)]));
        ++y;
    }
    return c;
}

namespace icon {

Canvas monitor() {
    return sprite({
        ".kkkkkkkkkkkkkkkk.",
        "k5444444444444443k",
        "k4kkkkkkkkkkkkkk3k",
        "k4k0gg0g0000000k3k",
        "k4k000000000000k3k",
        "k4k0G0ggg0g0000k3k",
        "k4k000000000000k3k",
        "k4k0ggg00g0g000k3k",
        "k4k000000000000k3k",
        "k4k0g0G0000g000k3k",
        "k4kkkkkkkkkkkkkk3k",
        "k3333333333333322k",
        ".kkkkkkkkkkkkkkkk.",
        ".......k4432k.....",
        ".....kk44433kk....",
        ".....kkkkkkkkk....",
    });
}

Canvas robber() {
    return sprite({
        "......kkkkkk......",
        "....kk222222kk....",
        "...k2233333322k...",
        "..k223333333322k..",
        "..k222222222222k..",
        "..kkkkkkkkkkkkkk..",
        "..kSSSSSSSSSSSsk..",
        "..kkkkkkkkkkkkkk..",
        "..kkwwwkkkkwwwkk..",
        "..kkwkwkkkkwkwkk..",
        "..kkkkkkkkkkkkkk..",
        "..kSSssssssssssk..",
        "..kSsssskkssssszk.",
        "...ksssssssssszk..",
        "....kksssssszkk...",
        "......kkkkkkk.....",
    });
}

// 17 x 17 pixels with the dial's gold centre at (7, 7). The safe-box row enlarges it by 3 to 51 x
// 51 inside a 64-pixel card, which leaves 13 pixels to share between the two sides.
Canvas safe() {
    return sprite({
        "kkkkkkkkkkkkkkkkk",
        "k455555555555553k",
        "k4kkkkkkkkkkkkk3k",
        "k4k33333333333k2k",
        "k4k33kkkkk3333k2k",
        "k4k3k44444k333k2k",
        "k4k3k4kkk4k3k3k2k",
        "k4k3k4kYk4k3kkk2k",
        "k4k3k4kkk4k3k3k2k",
        "k4k3k44444k333k2k",
        "k4k33kkkkk3333k2k",
        "k4k33333333333k2k",
        "k4kkkkkkkkkkkkk2k",
        "k322222222222221k",
        "kkkkkkkkkkkkkkkkk",
        ".kk1k.......k1kk.",
        ".kkkk.......kkkk.",
    });
}

Canvas gem() {
    return sprite({
        "...kkkkkkkkk...",
        "..kcwcccBBBBk..",
        ".kcwccBBBBbbbk.",
        "kccccBBBBbbbbnk",
        "kkkkkkkkkkkkkkk",
        ".kBBBBBbbbbbnk.",
        "..kBBBbbbbbnk..",
        "...kBBbbbbnk...",
        "....kBbbbnk....",
        ".....kBbnk.....",
        "......kbk......",
        ".......k.......",
    });
}

// 12 x 11 pixels. `goldPile` in RowIcons.cpp places six of these at fixed offsets on a canvas that
// just holds them, so a change of size here needs new offsets there.
Canvas coin() {
    return sprite({
        "...kkkkkk...",
        "..kYYYYYyk..",
        ".kYLLYYYyyk.",
        "kYLYoooooyok",
        "kYLoYYYYyoyk",
        "kYLoYYYYyoyk",
        "kYYoYYYYyoyk",
        "kYYyooooooyk",
        ".kyyyyyyyok.",
        "..koooooOk..",
        "...kkkkkk...",
    });
}

Canvas coins() {
    return sprite({
        "....kkkkkkkk....",
        "...kYYYYYYYYk...",
        "...koyyyyyyok...",
        "...kkkkkkkkkk...",
        ".kkkkkkkkkk.....",
        "kYYYYYYYYYYk....",
        "koyyyyyyyyok....",
        "kkkkkkkkkkkkkkk.",
        "kYYYYYYYYYYYYYYk",
        "koyyyyyyyyyyyyok",
        "kkkkkkkkkkkkkkkk",
        "kYYYYYYYYYYYYYYk",
        "koyyyyyyyyyyyyok",
        ".kkkkkkkkkkkkkk.",
    });
}

namespace {

// The pointing hand with its index finger `finger` rows long above the
// knuckles: long when raised, short when it presses.
Canvas pointingHand(int finger) {
    // The fingertip: two rows that stay on top whatever the finger length. With the 13 rows of
    // knuckles, palm and cuff below, the hand has 15 + `finger` rows, so 3 gives 18 and 0 gives
    // 15, which the padding brings up to 17.
    std::vector<std::string> rows = {"....kk..........", "...kSSk........."};
    for (int i = 0; i < finger; ++i) rows.push_back("...kSsk.........");
    for (const char* r :
         {"...kSskkk.......", "...kSskSskkk....", "...kSskSskSskk..", ".kkkSskSskSskSk.",
          "kSSkSssSssSssSk.", "kSsSssssssssssk.", ".kSsssssssssssk.", "..kSssssssssszk.",
          "..kSsssssssszk..", "...kSssssssszk..", "...kkkkkkkkkk...", "...k33333334k...",
          "...kkkkkkkkkk..."})
        rows.push_back(r);
    // Pressing: the hand keeps its height, lower in the picture.
    while (rows.size() < 17) rows.insert(rows.begin(), "................");
    Canvas c(16, static_cast<int>(rows.size()));
    // `sprite` takes an initializer_list, which can't be made from a vector, so each row becomes a
    // canvas one pixel high and is placed at its own y. The check for ragged rows therefore
    // compares a row only with itself: keeping the rows 16 characters wide, like the canvas, is up
    // to whoever edits them.
    for (size_t y = 0; y < rows.size(); ++y) c.blit(sprite({rows[y]}), 0, static_cast<int>(y));
    return c;
}

}  // namespace

Canvas hand() {
    return pointingHand(3);
}

Canvas handDown() {
    // No finger rows, so two clear rows are added and the tip starts at y 2. This picture is 17
    // rows high and the raised hand 18.
    return pointingHand(0);
}

Canvas clock() {
    return sprite({
        "...kkkkkk...",
        "..k555555k..",
        ".k55555k55k.",
        "k555555k553k",
        "k555555k553k",
        "k555555kkk3k",
        "k5555555553k",
        "k5555555553k",
        ".k55555553k.",
        "..k333333k..",
        "...kkkkkk...",
    });
}

Canvas bag() {
    return sprite({
        ".....kkkkk......",
        "....k2kkk2k.....",
        "...k2k...k2k....",
        ".kkkkkkkkkkkkk..",
        ".kAAAAAAAAAAAak.",
        ".kAaaakkkaaaaak.",
        ".kAaakcBbkaaaak.",
        ".kAakcBBbbkaaak.",
        ".kAakkkkkkkaaak.",
        ".kAaakBbnkaaaak.",
        ".kAaaakbkaaaaak.",
        ".kAaaaakaaaaaak.",
        ".kaaaaaaaaaaaok.",
        ".kkkkkkkkkkkkkk.",
    });
}

// 12 rows high, so the night-shift notice puts it at y 13 - 6 = 7 and has 7 pixels left above and
// below in its 26-pixel strip.
Canvas moon() {
    return sprite({
        "....kkkk....",
        "..kkLLYk....",
        ".kLLYkk.....",
        ".kLYk.......",
        "kLLYk.......",
        "kLYk........",
        "kLYk........",
        "kLYYk.......",
        ".kLYYkk...k.",
        ".kLLYYYkkkk.",
        "..kkLLYYYk..",
        "....kkkkk...",
    });
}

Canvas cop() {
    return sprite({
        "....kkkkkkkk....",
        "..kknnnnnnnnkk..",
        ".knnbbbYYbbbnnk.",
        ".knbbbYLLYbbbnk.",
        ".knnnnnnnnnnnnk.",
        "kkkkkkkkkkkkkkkk",
        "..kSSSSSSSSSSk..",
        "..kSskkSSkksSk..",
        "..kSsskSSksssk..",
        "..kSsssssssssk..",
        "..kSssskkssszk..",
        "...kSssssssszk..",
        "....kkkkkkkkk...",
    });
}

// The width of 12 is even and has no middle column, so the tip is two pixels wide, in columns 5
// and 6, and the outline mirrors around the line between them. `arrowUp` is laid out the same way.
Canvas star() {
    return sprite({
        ".....kk.....",
        "....kYYk....",
        "....kYyk....",
        "kkkkYLyykkkk",
        "kYYYLLyyyyyk",
        ".kyyLyyyyok.",
        "..kyyyyyok..",
        "..kyyooyyk..",
        ".kyyokkoyyk.",
        ".kyok..koyk.",
        ".kkk....kkk.",
    });
}

Canvas arrowUp() {
    return sprite({
        ".....kk.....",
        "....kGGk....",
        "...kGGggk...",
        "..kGGgggGk..",
        ".kGGggggggk.",
        "kkkkGgggkkkk",
        "...kGgggk...",
        "...kGgggk...",
        "...kGgghk...",
        "...kkkkkk...",
    });
}

}  // namespace icon

}  // namespace assetgen::ui
