// The police events: the caution sign, the arrest popup's title, the
// investigation roulette and the confiscation popup, the safe-box and
// retirement popups' texts.
#include <cmath>

#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

// The wheel's angles are kept in degrees while std::atan2, std::sin and std::cos work in radians;
// this converts between them.
constexpr double kPi = 3.14159265358979323846;

// Yellow and black hazard stripes over a rectangle.
void hazard(Canvas& c, int x, int y, int w, int h, int phase = 0) {
    // The sum xx + yy is constant along a rising diagonal, which slants the stripes. Each is six
    // pixels wide along a row: on row 1, x 1 gives 2 / 6 = 0 and gold, x 5 gives 1 and Ink, x 11
    // gives 2 and gold again. The sum uses canvas coordinates, not offsets from the corner, so
    // neighbouring rectangles continue the same stripes.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            c.put(xx, yy, ((xx + yy + phase) / 6) % 2 ? pal::Ink : pal::Gold2);
}

void titles(AssetSink& sink) {
    struct Title {
        const char* file;
        Localized text;
        Ramp ramp;
        const char* what;
    };
    // Every ribbon is 240 x 30 in every language; a longer word has to fit that size, as the
    // ribbon does not widen for it.
    const Title all[] = {
        {"event/eventname_arrest.png",
         {"ARRESTED!", "체포!", "逮捕!"},
         ramp::Red,
         "title ribbon of the arrest popup"},
        {"event/eventname_blacklist.png",
         {"BLACKLIST", "블랙리스트", "ブラックリスト"},
         ramp::Purple,
         "title ribbon of the blacklist popup"},
        {"event/eventname_confiscate.png",
         {"CONFISCATION", "압수", "没収"},
         ramp::Red,
         "title ribbon of the confiscation popup"},
        {"event/eventname_investigation.png",
         {"INVESTIGATION", "세무 조사", "捜査"},
         ramp::Blue,
         "title ribbon of the investigation roulette"},
    };
    for (const Title& t : all)
        localized(
            sink, t.file, 1,
            [&](Lang l) { return ribbon(sink, pick(t.text, l), l, 240, 30, t.ramp); }, t.what);
}

void caution(AssetSink& sink) {
    const Localized text{"POLICE ON THE STREET!", "경찰 출현!", "警察が現れた!"};
    localized(
        sink, "event/caution.png", 1,
        [&](Lang lang) {
            // The hazard stripes fill all but the Ink rim, and the red plate then covers the
            // middle, leaving a striped border five pixels wide at the sides and four above.
            Canvas c(200, 40);
            c.fillRoundRect(0, 0, 200, 40, 3, pal::Ink);
            hazard(c, 1, 1, 198, 38);
            raisedBox(c, 6, 5, 188, 30, ramp::Red, 2, 2);
            // Two siren lights.
            for (int x : {12, 172}) {
                // The lights' bases reach from 11 to 28 and from 171 to 188. The word, limited to
                // 136 and centred on 100, covers 32 to 167, so three pixels stay free on both
                // sides. Moving a light or raising that limit needs the other checked.
                c.fillRoundRect(x, 9, 16, 14, 3, pal::Ink);
                c.fillRoundRect(x + 1, 10, 14, 12, 2, x < 100 ? pal::Blue3 : pal::Red3);
                c.fillRect(x + 3, 12, 4, 3, pal::White);
                c.fillRect(x - 1, 22, 18, 4, pal::Grey3);
                c.hline(x - 1, x + 16, 26, pal::Ink);
            }
            Words w = lettering(14, pal::White, pal::Gold4, true);
            blitCentred(c, wordsFit(sink, pick(text, lang), lang, w, 136, 24), 100, 18);
            return c;
        },
        "blinking warning that a police officer stands on the street");
}

// Sector boundaries in degrees clockwise from straight up: the arrow at
// rest in (0, 36] takes all gold, (36, 180] half, the left half nothing.
void rouletteTable(AssetSink& sink) {
    Canvas c(320, 360);
    dialogFrame(c);
    // The 196 is measured from the bottom edge, so the hub lies on row 164 from the top. The
    // pointer is made to turn about this same hub, so moving it here means moving it wherever the
    // pointer is placed.
    const int cx = 160, cy = 360 - 196, r = 110;
    c.fillCircle(cx, cy, r + 4, pal::Ink);
    c.fillCircle(cx, cy, r + 3, pal::Gold1);
    c.strokeCircle(cx, cy, r + 2, pal::Gold3);
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            // Each pixel of the square around the wheel is turned into a distance and an angle
            // from the hub. Pixels beyond r are skipped, which leaves the gold rim and the frame
            // untouched.
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            // Giving atan2 the arguments (dx, -dy) instead of the usual (y, x) puts zero at the
            // top and makes angles grow clockwise. A pixel to the right of the hub gives 90; one
            // to the left gives -90, which the next line turns into 270.
            double a = std::atan2(dx, -dy) * 180 / kPi;  // clockwise from up
            if (a < 0) a += 360;
            // The limits 36 and 180 are multiples of the 12-degree stripes below, so no stripe is
            // split between two sectors. The full circle has 30 stripes, an even number, so light
            // and dark still alternate across the top.
            Rgba col = a <= 36 ? pal::Red2 : a <= 180 ? pal::Orange2 : pal::Green2;
            // Alternate stripes inside each sector, like a wheel's pockets.
            if (static_cast<int>(a / 12) % 2 == 1) col = palette::darker(col);
            // The outer four pixels are lightened after the stripes are darkened, so the bright
            // edge follows both the sector and the stripe colours.
            if (d > r - 4) col = palette::lighter(col);
            c.put(x, y, col);
        }
    // Spokes on the sector edges.
    for (double a : {0.0, 36.0, 180.0}) {
        // Sine gives x and minus cosine gives y because angles run clockwise from the top. For 36
        // degrees the offsets round to 65 and 89, so the spoke ends at (225, 75). These angles
        // must match the sector limits used for the colours above.
        const double rad = a * kPi / 180;
        c.line(cx, cy, cx + static_cast<int>(std::lround(std::sin(rad) * r)),
               cy - static_cast<int>(std::lround(std::cos(rad) * r)), pal::Ink);
    }
    // What each sector takes, language-free.
    Words w = lettering(14, pal::White, pal::Grey5, true);
    // The label's centre lies at the fraction `at` of the radius along angle a. For "50%", 108
    // degrees at 0.62 gives offsets of 64 to the right and 21 down, so it is centred on (224,
    // 185).
    auto label = [&](const char* t, double a, double at) {
        const double rad = a * kPi / 180;
        blitCentred(c, words(sink, t, Lang::En, w), cx + static_cast<int>(std::sin(rad) * r * at),
                    cy - static_cast<int>(std::cos(rad) * r * at));
    };
    // The angles are the middles of the sectors: 18 of 0 to 36, 108 of 36 to 180 and 270 of 180 to
    // 360. The red label sits farthest out because its narrow sector widens towards the rim, to
    // about 49 pixels at that distance.
    label("100%", 18, 0.72);
    label("50%", 108, 0.62);
    label("0%", 270, 0.6);
    sink.picture("ui/event/roulette_table.png", c, 2,
                 "investigation roulette: wheel centred at (160, 196) with a red sector (first 36 "
                 "degrees clockwise from the top: 100%), an orange one (to 180: 50%) and a green "
                 "left half (0%)");
}

void rouletteParts(AssetSink& sink) {
    // The arrow turns about its bottom centre, the wheel's hub.
    Canvas arrow(16, 104);
    // The shaft runs down to row 103, the last one, so that it reaches the turning point. At 104
    // rows the pointer is a little shorter than the wheel's radius of 110, and its tip stays on
    // the coloured disc.
    arrow.fillPolygon({{8, 0}, {15, 16}, {10, 16}, {10, 103}, {5, 103}, {5, 16}, {0, 16}},
                      pal::White);
    arrow.fillPolygon({{8, 2}, {13, 15}, {8, 15}}, pal::Grey4);
    arrow.vline(9, 17, 102, pal::Grey4);
    arrow.outline(pal::Ink);
    sink.picture("ui/event/arrow.png", arrow, 2,
                 "roulette pointer, turning about its bottom centre");

    Canvas bar(375, 34);
    hazard(bar, 0, 0, 375, 34);
    bar.hline(0, 374, 0, pal::Ink);
    bar.hline(0, 374, 33, pal::Ink);
    // Signs stand at x 30, 110, 190, 270 and 350. The last one covers 350 to 373 and just fits the
    // 375-pixel bar, so a wider sign or a later start would be cut off.
    for (int x = 30; x < 375; x += 80) {
        Canvas sign(24, 22);
        sign.fillTriangle({12, 0}, {23, 21}, {0, 21}, pal::Ink);
        sign.fillTriangle({12, 3}, {20, 19}, {3, 19}, pal::Red2);
        sign.fillRect(11, 8, 2, 6, pal::White);
        sign.fillRect(11, 16, 2, 2, pal::White);
        bar.blit(sign, x, 6);
    }
    sink.picture("ui/event/dangerbar.png", bar, 1,
                 "blinking hazard-stripe bar with warning signs above and below the roulette");

    const ButtonShape s = plainShape(72, 72, 20, 24, 10, 5);
    for (bool pressed : {false, true}) {
        localized(
            sink, pressed ? "event/button_stop_pushed.png" : "event/button_stop.png", 1,
            [&](Lang lang) {
                // The word is limited to 64 x 22 although the face is 72 wide, because the corners
                // are about to be cut away. At that height all languages use size 14.
                const Localized stop{"STOP", "멈춰!", "ストップ"};
                const Canvas word = buttonWord(sink, pick(stop, lang), lang, 64, 22);
                Canvas b = drawButton(s, ramp::Red, word, pressed ? Look::Pressed : Look::Normal);
                // Round it off: the hub of the wheel.
                Canvas round(72, 72);
                // This disc serves only as a stencil: wherever it is clear, the square button is
                // cleared too. The cut also removes most of the button's own rim, so a circle of
                // the same centre and radius is stroked afterwards. Using the same stencil for
                // both looks keeps the outline still while the face sinks.
                round.fillCircle(35, 35, 35, pal::Ink);
                for (int y = 0; y < 72; ++y)
                    for (int x = 0; x < 72; ++x)
                        if (round.at(x, y).clear()) b.put(x, y, kClear);
                b.strokeCircle(35, 35, 35, pal::Ink);
                return b;
            },
            pressed ? "round stop button of the roulette, pressed"
                    : "round stop button at the roulette's hub");
    }
}

void confiscation(AssetSink& sink) {
    // The three texts below share this style. The explanation names the wheel's colours and what
    // each costs, so it has to change together with the sectors in rouletteTable.
    Words body = lettering(14, pal::White, pal::Grey5);
    body.lineGap = 3;
    const Localized spin{
        "The police are checking the books!\nStop the wheel: red takes all your gold,\norange "
        "half, green nothing.",
        "경찰이 장부를 조사합니다!\n룰렛을 멈추세요: 빨강은 골드 전부,\n주황은 절반을 압수, 초록은 "
        "무사통과.",
        "警察が帳簿を調べている!\nルーレットを止めろ: "
        "赤は全額、\nオレンジは半分没収、緑はセーフ。"};
    localized(
        sink, "event/confiscate_text.png", 1,
        [&](Lang l) {
            // The text may take 290 x 70 of the 300 x 76 panel, which leaves five pixels at the
            // sides and three above and below even for the longest language.
            Canvas c(300, 76);
            c.fillRoundRect(0, 0, 300, 76, 3, pal::Ink);
            c.fillRoundRect(1, 1, 298, 74, 2, pal::Night0);
            const Canvas t = wordsFit(sink, pick(spin, l), l, body, 290, 70);
            blitCentred(c, t, 150, 38);
            return c;
        },
        "roulette's explanation under the wheel");
    const Localized all{"They found everything!\nALL your gold will be confiscated.",
                        "모두 들켰다!\n골드를 전부 압수당합니다.",
                        "全部バレた!\nゴールドを全額没収される。"};
    const Localized half{"They found a lot!\nHALF your gold will be confiscated.",
                         "많이 들켰다!\n골드의 절반을 압수당합니다.",
                         "かなりバレた!\nゴールドの半分を没収される。"};
    localized(
        sink, "event/allmoney_text.png", 1,
        [&](Lang l) { return textBlock(sink, pick(all, l), l, 310, 36, body); },
        "confiscation text: all the gold");
    localized(
        sink, "event/halfmoney_text.png", 1,
        [&](Lang l) { return textBlock(sink, pick(half, l), l, 310, 36, body); },
        "confiscation text: half the gold");

    // The word band starts at 30 of the 60 rows, which keeps the upper half free for a picture
    // centred on row 15.
    const ButtonShape s = plainShape(100, 60, 30, 20, 3, 4);
    struct Choice {
        const char* base;
        Localized word;
        Ramp ramp;
        Canvas (*pic)();
        bool poor;
        const char* what;
    };
    const Choice choices[] = {
        {"event/button_corruptok",
         {"ACCEPT", "수락", "受け入れる"},
         ramp::Grey,
         icon::coins,
         false,
         "confiscation: accept the loss"},
        {"event/button_corruptgem",
         {"BRIBE", "뇌물", "賄賂"},
         ramp::Blue,
         icon::gem,
         true,
         "confiscation: bribe with one gem"},
        {"event/button_corruptad",
         {"VIDEO", "광고 보기", "動画を見る"},
         ramp::Green,
         nullptr,
         false,
         "confiscation: watch a video instead"},
    };
    // localizedButton stores what drawButton returns and offers no place to add a picture, so the
    // looks are built here by hand. Only the bribe costs something that can run out, so it alone
    // gets the "_nem" look: seven files per language in all.
    for (const Choice& ch : choices) {
        for (Look look : {Look::Normal, Look::Pressed, Look::Poor}) {
            if (look == Look::Poor && !ch.poor) continue;
            const std::string file = std::string(ch.base) +
                                     (look == Look::Pressed ? "_pushed"
                                      : look == Look::Poor  ? "_nem"
                                                            : "") +
                                     ".png";
            localized(
                sink, file, 1,
                [&](Lang lang) {
                    const Canvas word = buttonWord(sink, pick(ch.word, lang), lang, 92, 20);
                    Canvas b = drawButton(s, ch.ramp, word, look);
                    // The pressed face sinks by the lip minus one, 4 - 1 = 3, and drawButton has
                    // moved the word by the same amount. A new lip in the shape above needs a new
                    // number here, or picture and word would drift apart.
                    const int top = look == Look::Pressed ? 3 : 0;
                    Canvas pic;
                    // A null pic stands for the small screen with a play triangle drawn below; the
                    // other choices take their picture from an icon function.
                    if (ch.pic) {
                        pic = ch.pic();
                    } else {
                        pic = Canvas(20, 16);
                        pic.fillRoundRect(0, 0, 20, 16, 2, pal::Ink);
                        pic.fillRoundRect(1, 1, 18, 14, 2, pal::White);
                        pic.fillTriangle({7, 4}, {14, 8}, {7, 12}, pal::Red2);
                    }
                    // drawButton greys only the word it is given. The picture is added afterwards
                    // and has to be greyed here, with its Ink outline kept.
                    if (look == Look::Poor)
                        pic.map([](Rgba p) { return p.clear() || p == pal::Ink ? p : pal::Grey3; });
                    if (ch.poor) {
                        // "x1" beside the gem: the bribe costs one.
                        Words n = lettering(12, look == Look::Poor ? pal::Grey4 : pal::White);
                        const Canvas one = words(sink, "x1", Lang::En, n);
                        // Gem and price are centred on x 50 as a pair, with one pixel between
                        // them. If the gem were 12 wide and the text 10, they would start at 50 -
                        // 11 = 39 and at 39 + 12 + 1 = 52.
                        b.blit(pic, 50 - (pic.width() + one.width()) / 2,
                               top + 15 - pic.height() / 2);
                        b.blit(one, 50 - (pic.width() + one.width()) / 2 + pic.width() + 1,
                               top + 10);
                    } else {
                        b.blit(pic, 50 - pic.width() / 2, top + 15 - pic.height() / 2);
                    }
                    return b;
                },
                std::string(ch.what) + (look == Look::Pressed ? ", pressed"
                                        : look == Look::Poor  ? ", greyed: no gems"
                                                              : ""));
        }
    }
}

void safeAndRetire(AssetSink& sink) {
    // The captions differ in width from language to language, so each is placed by its right edge
    // at x 136 and the gap to the amounts stays the same.
    Words cap = lettering(13, pal::Grey5, pal::Grey4);
    cap.align = TextStyle::Align::Right;
    const Localized title{"SAFE BOX", "금고", "金庫"};
    const Localized stored{"Waiting:", "보관 금액:", "保管額:"};
    sink.picture("ui/event/away_clock.png", icon::clock(), 2,
                 "a small clock beside the safe box's title: the time the crew worked alone");
    const Localized capacity{"Capacity:", "최대 용량:", "容量:"};
    localized(
        sink, "event/sefebox_text.png", 1,
        [&](Lang l) {
            // Captions end at the left of the amounts the game writes at
            // x 234; rows match the labels at y 78 and 104.
            Canvas c(138, 66);
            const Words t = heading(l, 14, 16, pal::Gold4, pal::Gold3);
            const Canvas head = wordsFit(sink, pick(title, l), l, t, 136, 16);
            c.blit(head, 136 - head.width(), 0);
            const Canvas s = wordsFit(sink, pick(stored, l), l, cap, 136, 17);
            // The captions are centred on rows 51 and 25, the same 26 apart as the labels at 78
            // and 104. At its full 17 rows the capacity line starts at row 17, just clear of the
            // title, which ends at row 15 at the latest.
            c.blit(s, 136 - s.width(), 51 - s.height() / 2);
            const Canvas k = wordsFit(sink, pick(capacity, l), l, cap, 136, 17);
            c.blit(k, 136 - k.width(), 25 - k.height() / 2);
            return c;
        },
        "safe-box popup's captions for the waiting amount and the capacity");

    const Localized question{
        "Retire and start a new company?\nGold, PCs, crew and floors start over;\ngems and "
        "upgrades stay.",
        "은퇴하고 새 회사를 차릴까요?\n골드, PC, 범죄자, 층수는 처음부터,\n젬과 회사 업그레이드는 "
        "유지됩니다.",
        "引退して新しい会社を始めますか?"
        "\nゴールド・PC・仲間・階は最初から、\nジェムと強化はそのまま。"};
    const Localized bonus{"Bonus:", "보너스:", "ボーナス:"};
    localized(
        sink, "event/retirement_text.png", 1,
        [&](Lang l) {
            // Centred at x 168: the game writes the bonus at (262, 78),
            // which is (244, bottom - 4) here; the gem stands in front of it.
            Canvas c(300, 72);
            // The question may fill rows 3 to 46, and the bonus line, 17 high and centred on row
            // 55, starts at row 47. Raising the question's limit of 44 would therefore make the
            // two overlap.
            Words q = lettering(13, pal::White, pal::Grey5);
            q.lineGap = 2;
            // The picture's top is the table's inner edge: the question keeps
            // three rows clear of it.
            const Canvas qt = wordsFit(sink, pick(question, l), l, q, 296, 44);
            c.blit(qt, 150 - qt.width() / 2, 3);
            Words b = lettering(13, pal::Gold4, pal::Gold3);
            const Canvas g = icon::gem();
            // The bonus's letters stand 10 to 24 above this picture's bottom.
            c.blit(g, 242 - g.width(), 55 - g.height() / 2);
            const Canvas bt = wordsFit(sink, pick(bonus, l), l, b, 150, 17);
            c.blit(bt, 242 - g.width() - 3 - bt.width(), 55 - bt.height() / 2);
            return c;
        },
        "retirement question with the gem bonus caption; the game writes the number after the gem");
}

// The stamp that slams onto a fired target's mugshot (centred on it, at
// (60, 60) of the row picture): a red rubber-stamp ring with a cross, the
// same in every language.
void firedStamp(AssetSink& sink) {
    Canvas c(56, 56);
    const Rgba ink = pal::Red2;
    // Two sets of circles, one pixel apart sideways, make a thick ring. Both end at x 54 (27 + 27
    // and 28 + 26), inside the 56-pixel canvas.
    for (int r = 24; r <= 27; ++r) c.strokeCircle(27, 27, r, ink);
    for (int r = 24; r <= 26; ++r) c.strokeCircle(28, 27, r, ink);
    // Squares of 5 x 5 stepped along both diagonals draw the cross from 11 to 43. Its corners lie
    // about 23 pixels from the centre, so the arms stop just inside the ring, whose inner radius
    // is 24.
    for (int i = -14; i <= 14; ++i) {
        c.fillRect(27 + i - 2, 27 + i - 2, 5, 5, ink);
        c.fillRect(27 + i - 2, 27 - i - 2, 5, 5, ink);
    }
    // Worn rubber: a few pixels of every stroke did not take the ink.
    Dice dice(11);
    // Rolls that miss the ink change nothing, so fewer than 90 pixels may turn lighter. Both loops
    // draw from the same dice, so another count here also moves the holes of the second loop.
    // Pixels already lightened no longer equal ink and are not punched out there.
    for (int n = 0; n < 90; ++n) {
        const int x = dice.roll(56), y = dice.roll(56);
        if (c.at(x, y) == ink) c.put(x, y, pal::Red3);
    }
    for (int n = 0; n < 40; ++n) {
        const int x = dice.roll(56), y = dice.roll(56);
        if (c.at(x, y) == ink) c.put(x, y, kClear);
    }
    sink.picture("ui/event/fired.png", c, 1,
                 "red rubber stamp (ring and cross) that lands on a fired target's mugshot");
}

}  // namespace

// The word over the city when the wheel stops on green: nothing is taken.
void rouletteSafe(AssetSink& sink) {
    // The word is green to match the sector that takes nothing; a change of that colour in
    // rouletteTable should be followed here.
    const Localized safe{"SAFE!", "무사통과!", "セーフ!"};
    localized(
        sink, "event/roulette_safe.png", 2,
        [&](Lang l) {
            Words w = heading(l, 28, 24, pal::Green4, pal::Green3);
            w.shadow = pal::Ink;
            const Canvas t = wordsFit(sink, pick(safe, l), l, w, 150, 30);
            // The canvas is two pixels larger on every side than the word's limit of 150 x 30. Its
            // size is fixed, so the word is centred on the same point in all languages.
            Canvas c(154, 34);
            blitCentred(c, t, 77, 17);
            return c;
        },
        "the word shown when the investigation's wheel stops on green: nothing is taken");
}

// Each step only adds its own pictures to the sink and needs none from the others. What ties them
// together is the design: the pointer, the stop button and the explanation all depend on the
// wheel's centre, radius and colours.
void events(AssetSink& sink) {
    rouletteSafe(sink);
    firedStamp(sink);
    titles(sink);
    caution(sink);
    rouletteTable(sink);
    rouletteParts(sink);
    confiscation(sink);
    safeAndRetire(sink);
}

}  // namespace assetgen::ui
