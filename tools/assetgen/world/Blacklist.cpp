// The blacklist: sixteen targets as dossier rows (mugshot, name in each
// language, danger skulls), their cleared versions and the locked cover.
#include <array>
#include <string>

#include "world/Bust.h"
#include "world/Paint.h"
#include "world/World.h"

namespace assetgen::world {

namespace {

// A row is drawn at half scale inside the doubled popup table, so on screen
// it is at scale 1: art is doubled into 2 x 2 blocks. The stamp lands at
// (60, 60) of the file, the mugshot's centre.
constexpr int kRowW = 300, kRowH = 60;
// Side of the photo's frame. It starts at 2, so its centre is 2 + 28 = 30, which doubles to the
// stamp's 60. The picture inside is kShot - 4 = 52 a side.
constexpr int kShot = 56;

// One row's data. The names point at string literals, so copies of the table stay valid; the face
// is the look before defeat, and mugshot() marks its own copy as beaten.
struct Target {
    const char* en;
    const char* ko;
    const char* ja;
    Bust face;
};

// Sets the five traits given for each target; the other Bust fields keep their defaults until
// targets() overrides some of them.
Bust face(Rgba skin, Rgba hair, Hair style, Rgba suit, Rgba tie) {
    Bust b;
    b.skin = skin;
    b.hair = hair;
    b.hairStyle = style;
    b.suit = suit;
    b.tie = tie;
    return b;
}

// Built in two passes: the table gives names and basic colours, then the lines below add hats,
// eyes and extras by index. The position also sets the file number, the skull count and the
// special looks of 14 and 15, so moving an entry means moving its t[n] line and checking those
// cases too.
std::array<Target, 16> targets() {
    std::array<Target, 16> t{{
        {"Greedy Landlord", "욕심쟁이 집주인", "強欲な大家",
         face(pal::Skin3, pal::Grey4, Hair::Bald, pal::Brown2, pal::Gold2)},
        {"Loan Shark", "사채업자", "闇金業者",
         face(pal::Skin2, pal::Ink, Hair::Slick, pal::Purple1, pal::Gold3)},
        {"Crooked Cop", "비리 경찰", "悪徳警官",
         face(pal::Skin2, pal::Brown1, Hair::Short, pal::Blue1, pal::Blue0)},
        {"Casino Boss", "카지노 보스", "カジノのボス",
         face(pal::Skin1, pal::Ink, Hair::Slick, pal::Red1, pal::Ink)},
        {"Rival Gang Leader", "라이벌 조직 두목", "敵対組織のボス",
         face(pal::Skin2, pal::Red2, Hair::Mohawk, pal::Grey0, kClear)},
        {"Corrupt Judge", "부패한 판사", "汚職判事",
         face(pal::Skin3, pal::White, Hair::Curly, pal::Ink, pal::White)},
        {"Bank President", "은행장", "銀行頭取",
         face(pal::Skin2, pal::Grey3, Hair::Short, pal::Grey1, pal::Blue2)},
        {"Oil Tycoon", "석유 재벌", "石油王",
         face(pal::Skin1, pal::Grey5, Hair::Short, pal::White, pal::Gold2)},
        {"The Mayor", "시장", "市長",
         face(pal::Skin3, pal::Brown2, Hair::Short, pal::Blue1, pal::Red2)},
        {"Police Chief", "경찰청장", "警察長官",
         face(pal::Skin2, pal::Grey2, Hair::Short, pal::Blue0, pal::Blue1)},
        {"Arms Dealer", "무기 상인", "武器商人",
         face(pal::Skin2, pal::Ink, Hair::Short, pal::Green1, kClear)},
        {"Media Mogul", "언론 재벌", "メディア王",
         face(pal::Skin3, pal::Gold3, Hair::Long, pal::Pink1, kClear)},
        {"The Senator", "상원 의원", "上院議員",
         face(pal::Skin2, pal::Grey4, Hair::Slick, pal::Blue1, pal::Red1)},
        {"The President", "대통령", "大統領",
         face(pal::Skin3, pal::Grey5, Hair::Short, pal::Grey0, pal::Red2)},
        {"Shadow Chairman", "그림자 회장", "影の会長",
         face(pal::Grey2, pal::Ink, Hair::Bald, pal::Black, pal::Red2)},
        {"???", "???", "???", face(pal::Grey0, pal::Ink, Hair::Bald, pal::Black, kClear)},
    }};
    // Indexes count from zero while file names count from one: t[0] is written as blist01.
    t[0].face.fat = true, t[0].face.extra = Extra::GoldChain, t[0].face.eyes = Eyes::Round;
    t[1].face.extra = Extra::GoldChain, t[1].face.eyes = Eyes::Shades,
    t[1].face.facial = Facial::Stubble;
    t[2].face.hat = Hat::PoliceCap, t[2].face.hatColour = pal::Blue0,
    t[2].face.facial = Facial::Moustache;
    t[3].face.extra = Extra::Cigar, t[3].face.hat = Hat::Fedora, t[3].face.hatColour = pal::Grey5;
    t[4].face.extra = Extra::Scar, t[4].face.eyes = Eyes::Patch, t[4].face.facial = Facial::Stubble;
    t[5].face.eyes = Eyes::Round, t[5].face.smirk = false;
    t[6].face.eyes = Eyes::Monocle, t[6].face.facial = Facial::Moustache;
    t[7].face.hat = Hat::Fedora, t[7].face.hatColour = pal::White, t[7].face.fat = true,
    t[7].face.facial = Facial::Beard;
    t[8].face.extra = Extra::Medal, t[8].face.fat = true;
    t[9].face.hat = Hat::PoliceCap, t[9].face.hatColour = pal::Blue0,
    t[9].face.extra = Extra::Medal, t[9].face.facial = Facial::Moustache;
    t[10].face.eyes = Eyes::Shades, t[10].face.extra = Extra::Earpiece,
    t[10].face.facial = Facial::Goatee;
    t[11].face.extra = Extra::Pearls, t[11].face.eyes = Eyes::Shades;
    t[12].face.extra = Extra::Medal, t[12].face.smirk = true;
    t[13].face.extra = Extra::Medal, t[13].face.hat = Hat::Military,
    t[13].face.hatColour = pal::Green1;
    t[14].face.hat = Hat::Hood, t[14].face.hatColour = pal::Purple0,
    t[14].face.eyes = Eyes::Glowing, t[14].face.extra = Extra::Pearls;
    t[15].face.hat = Hat::Hood, t[15].face.hatColour = pal::Grey0, t[15].face.eyes = Eyes::Glowing;
    return t;
}

// Covers 7 x 8 pixels from (x, y). Rows step by 11, which leaves 4 clear pixels between
// neighbours.
void skull(Canvas& c, int x, int y, Rgba col) {
    c.fillCircle(x + 3, y + 3, 3, col);
    c.fillRect(x + 1, y + 5, 5, 3, col);
    // Eye sockets, then gaps between the teeth; they overwrite the fill, so they must come after
    // it.
    c.put(x + 2, y + 3, pal::Ink), c.put(x + 4, y + 3, pal::Ink);
    c.put(x + 2, y + 7, pal::Ink), c.put(x + 4, y + 7, pal::Ink);
}

// Three nested round rects, each a pixel further in, leave one pixel of ink and one of rim around
// the body. The corners outside the rounding are never painted.
Canvas plate(Rgba body, Rgba rim) {
    Canvas c(kRowW, kRowH);
    c.fillRoundRect(0, 0, kRowW, kRowH, 4, pal::Ink);
    c.fillRoundRect(1, 1, kRowW - 2, kRowH - 2, 3, rim);
    c.fillRoundRect(2, 2, kRowW - 4, kRowH - 4, 3, body);
    return c;
}

// The bust gets a canvas of its own so that the greying below touches only the face; the backdrop
// picks its cleared colours directly.
Canvas mugshot(const Target& t, bool cleared) {
    Canvas shot(kShot - 4, kShot - 4);
    shot.verticalGradient(0, 0, shot.width(), shot.height(),
                          {cleared ? pal::Grey2 : pal::Teal1, cleared ? pal::Grey1 : pal::Teal0});
    for (int y = 6; y < shot.height(); y += 8)
        shot.hline(0, shot.width() - 1, y, cleared ? pal::Grey3 : pal::Teal2);
    // A copy, because the same table entry serves both the normal and the cleared row.
    Bust b = t.face;
    b.defeated = cleared;
    Canvas face(shot.width(), shot.height());
    drawBust(face, b);
    // Mixing towards grey gives in-between colours, so nearest() brings them back to the palette.
    // Clear pixels pass unchanged, or the backdrop would be hidden around the head.
    if (cleared)
        face.map([](Rgba p) { return p.a ? palette::nearest(mix(p, pal::Grey3, 0.45f)) : p; });
    shot.blit(face, 0, 0);
    return shot;
}

// The photo in its frame at the left of a row.
void framedShot(Canvas& row, const Canvas& shot) {
    // The frame covers 2 to 57 and the photo 4 to 55, which leaves a line of ink and a one-pixel
    // light mat on each side.
    row.fillRect(2, 2, kShot, kShot, pal::Grey5);
    row.strokeRect(2, 2, kShot, kShot, pal::Ink);
    row.blit(shot, 4, 4);
}

// Styling follows the index, not the target: 14 gets the purple and gold plate with gold lettering
// and red skulls, 15 gets no rating.
Canvas targetRow(AssetSink& sink, const Target& t, int index, Language lang) {
    bool last = index == 15;
    Canvas row =
        plate(index == 14 ? pal::Purple0 : pal::Brown0, index == 14 ? pal::Gold2 : pal::Brown2);
    framedShot(row, mugshot(t, false));
    TextStyle s;
    s.size = 15;
    s.heavy = true;  // a name, as heavy in Korean and Japanese as in English
    s.color = index == 14 ? pal::Gold3 : pal::Gold4;
    s.outline = pal::Ink;
    s.shadow = pal::Black;
    s.align = TextStyle::Align::Left;
    s.language = lang;
    const char* name = lang == Language::Korean ? t.ko : lang == Language::Japanese ? t.ja : t.en;
    // The name may take 300 - 56 - 14 = 230 pixels across. At the full height of 26 it starts on
    // row 7 and ends on row 32, above the skulls on row 40.
    Canvas text = sink.text().renderFit(name, s, kRowW - kShot - 14, 26);
    row.blit(text, kShot + 8, 8 + (24 - text.height()) / 2);
    // Danger: one to five skulls as the targets grow, the final one red.
    int skulls = last ? 0 : 1 + index / 3;
    // The integer division adds a skull every third row: indexes 0 to 2 show one, 3 to 5 two, and
    // 12 to 14 five.
    for (int k = 0; k < skulls; ++k)
        skull(row, kShot + 10 + k * 11, 40, index == 14 ? pal::Red3 : pal::Grey5);
    // The loop above draws nothing for this row, so five dull skulls fill the same places.
    if (last)
        for (int k = 0; k < 5; ++k) skull(row, kShot + 10 + k * 11, 40, pal::Grey2);
    // A red dossier clip.
    row.fillRect(kRowW - 16, 4, 8, 14, pal::Red2);
    row.fillTriangle({kRowW - 16, 18}, {kRowW - 9, 18}, {kRowW - 12, 14}, pal::Brown0);
    return row;
}

// Made to lie over the normal row: it holds no lettering of its own, so one picture serves all
// three languages.
Canvas clearedRow(const Target& t) {
    Canvas row(kRowW, kRowH);
    // The rest of the row is dimmed so the name still shows through.
    Canvas shade = plate(pal::Black, pal::Grey1);
    // Only painted pixels become translucent; giving the clear corners an alpha would make them
    // visible. This runs before the photo is added, so the photo keeps its full strength.
    shade.map([](Rgba p) { return p.a ? p.withAlpha(150) : p; });
    row.blit(shade, 0, 0);
    framedShot(row, mugshot(t, true));
    // Two lines a row apart make one stroke two pixels thick.
    row.line(kShot + 8, 30, kRowW - 10, 28, pal::Red2);
    row.line(kShot + 8, 31, kRowW - 10, 29, pal::Red2);
    return row;
}

Canvas lockedRow() {
    Canvas row = plate(pal::Grey1, pal::Grey3);
    for (int x = 4; x < kRowW - 4; x += 6) row.vline(x, 3, kRowH - 4, pal::Grey0);
    // A silhouette behind the bars and chains across.
    Canvas shot(kShot - 4, kShot - 4, pal::Grey2);
    // A default bust, tied to no target, so the cover gives nobody away and fits whichever row it
    // hides.
    Bust b;
    Canvas face(shot.width(), shot.height());
    drawBust(face, b);
    // One flat colour for every visible pixel leaves only the outline of the head and shoulders.
    face.map([](Rgba p) { return p.a ? pal::Grey0 : p; });
    shot.blit(face, 0, 0);
    framedShot(row, shot);
    // Two chains 8 rows apart. Every second link sits a row lower (26, 27, 26 and so on), and the
    // chains come after the photo so that they cross it.
    for (int x = 0; x < kRowW; x += 8) {
        int y = 26 + (x / 8 % 2);
        row.strokeEllipse(x + 4, y, 4, 2, pal::Grey4);
        row.strokeEllipse(x + 4, y + 8, 4, 2, pal::Grey4);
    }
    int cx = kRowW / 2 + 20, cy = 30;
    // The shackle is a whole ellipse; the lock's body, drawn next from row 28, hides its lower
    // part.
    row.strokeEllipse(cx, cy - 6, 6, 7, pal::Grey5);
    row.fillRoundRect(cx - 9, cy - 2, 19, 16, 2, pal::Gold2);
    row.fillCircle(cx, cy + 4, 2, pal::Gold0);
    row.vline(cx, cy + 4, cy + 9, pal::Gold0);
    row.outline(pal::Ink);
    return row;
}

}  // namespace

// Writes four pictures per target, three named rows and one cleared overlay, then the single
// locked cover: 16 x 4 + 1 = 65 in all.
void blacklist(AssetSink& sink) {
    auto t = targets();
    struct Folder {
        const char* dir;
        Language lang;
        const char* name;
    };
    // These folders and names repeat the table in ui/Style.cpp, so a change to one must be made in
    // the other.
    const Folder folders[3] = {{"ui/", Language::English, "English"},
                               {"ui_kor/", Language::Korean, "Korean"},
                               {"ui_jpn/", Language::Japanese, "Japanese"}};
    for (int i = 0; i < 16; ++i) {
        // Two digits and the terminator; the numbers run from 01 to 16, so they fit exactly.
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", i + 1);
        std::string who = i == 14   ? " (the final boss)"
                          : i == 15 ? " (a hooded figure never fired)"
                                    : "";
        for (const Folder& f : folders)
            sink.picture(std::string(f.dir) + "event/blist" + nn + ".png",
                         targetRow(sink, t[static_cast<size_t>(i)], i, f.lang), 1,
                         std::string("blacklist row ") + nn + ": mugshot, the name \"" +
                             t[static_cast<size_t>(i)].en + "\" in " + f.name + ", danger skulls" +
                             who + "; drawn at 0.5 in the doubled table");
        sink.picture(
            std::string("ui/event/blist") + nn + "_cleared.png",
            clearedRow(t[static_cast<size_t>(i)]), 1,
            std::string("blacklist row ") + nn +
                " cleared: the target beaten up in grey, the row dimmed and struck through");
    }
    sink.picture("ui/event/blist_locked.png", lockedRow(), 1,
                 "cover over a blacklist row not yet reachable: bars, chains and a padlock");
}

}  // namespace assetgen::world
