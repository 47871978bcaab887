// The ETC panel's own pictures (row cards, titles, switches and buttons), the
// shop's row title and the credits.
#include "font/PixelText.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

// Row cards match the 64 x 64 pictures of the other panels (drawn at scale 2
// at (10, 10) of a row): a coloured backdrop, the subject and a small plate
// with the card's word.
Canvas card(const Canvas& subject, Rgba top, Rgba bottom, std::string_view plate, AssetSink& sink,
            Lang lang, bool greyed) {
    // The layers depend on their order: an Ink square whose outermost pixel stays visible as the
    // rim, the gradient inside it, dots lightened from the gradient colour already under them, the
    // subject, the plate, and the greying last so that it catches the plate and its word too.
    Canvas c(64, 64);
    c.fillRect(0, 0, 64, 64, pal::Ink);
    c.verticalGradient(1, 1, 62, 62, {top, bottom});
    for (int y = 3; y < 62; y += 6)
        for (int x = 1 + y % 2; x < 63; x += 2) c.put(x, y, palette::lighter(c.at(x, y)));
    // The word's plate at the card's top: a row low in the list has its lower edge under
    // the tabs' attention marks.
    c.blit(subject, 32 - subject.width() / 2, (plate.empty() ? 28 : 38) - subject.height() / 2);
    // The plate fills rows 2 to 15, which is why a subject below it is centred on row 38. With an
    // empty plate text nothing is drawn here and the subject has moved up to row 28.
    if (!plate.empty()) {
        Words w = lettering(12, pal::White, pal::Grey5, true);
        const Canvas t = wordsFit(sink, plate, lang, w, 58, 13);
        // The plate grows with its word: a word 30 wide gives pw 36, an Ink box from x 14 to 49
        // with red from 15 to 48. A word at the limit of 58 gives 64, the full card, so a larger
        // limit would push the plate over both sides.
        const int pw = t.width() + 6;
        c.fillRect(32 - pw / 2, 2, pw, 14, pal::Ink);
        c.fillRect(33 - pw / 2, 3, pw - 2, 12, pal::Red1);
        blitCentred(c, t, 32, 9);
    }
    if (greyed) {
        // The weights 3, 6 and 1 add up to 10, so lum stays within 0 to 255: (200, 100, 50) gives
        // 125 and becomes Grey3. Ink and clear pixels pass unchanged, which keeps the outlines
        // dark.
        c.map([](Rgba p) {
            if (p.clear() || p == pal::Ink) return p;
            const int lum = (p.r * 3 + p.g * 6 + p.b) / 10;
            return lum > 170   ? pal::Grey4
                   : lum > 110 ? pal::Grey3
                   : lum > 60  ? pal::Grey2
                               : pal::Grey1;
        });
    }
    return c;
}

// The drawing functions take no arguments because cards() keeps them as plain function pointers.
// This one is 18 x 16; doubled and centred on row 38 it covers rows 22 to 53 of the card.
Canvas flask() {
    return sprite({
        "......kkkkkk......",
        "......k5555k......",
        ".......k45k.......",
        ".......k45k.......",
        ".......k45k.......",
        "......k4455k......",
        ".....k445555k.....",
        "....k44GGGG55k....",
        "...k4GGgGGGGG5k...",
        "..k4GgGGGwGGGGGk..",
        "..kGGGGGGGGGgGGk..",
        ".kGGgGGGGGGGGGGGk.",
        ".kGGGGGGwGGGGgGGk.",
        ".khGGGGGGGGGGGGhk.",
        "..khhhhhhhhhhhhk..",
        "...kkkkkkkkkkkk...",
    });
}

// Both riot cards use this drawing, so a change shows in the normal and the greyed one alike. Its
// 19 rows double to 38 and start at row 19, three rows under the plate; a drawing of more than 22
// rows would run into the plate once doubled.
Canvas placard() {
    return sprite({
        "kkkkkkkkkkkkkkkkkkkk", "k555555555555555554k", "k5rrrrrrrrrrrrrrrr4k",
        "k5r44444444444444r4k", "k5r4kk4kkk4k4k4kr34k", "k5r4k4k4k4k4kk4kr34k",
        "k5r4kk4kkk4k4k4kr34k", "k5r44444444444444r4k", "k5rrrrrrrrrrrrrrrr4k",
        "k444444444444444443k", "kkkkkkkkkkkkkkkkkkkk", ".........kek........",
        ".........kek........", ".........kek........", ".........kek........",
        "........kkekk.......", ".......ksSSSsk......", ".......kSsssSk......",
        "........kkkkk.......",
    });
}

Canvas suitcase() {
    return sprite({
        "......kkkkkkkk......",
        "......k2kkkk2k......",
        "..kkkkkkkkkkkkkkkk..",
        ".kEEEEEEEEEEEEEEEEk.",
        ".kEeeeeeeeeeeeeeeEk.",
        ".kkkkkkkkkkkkkkkkkk.",
        ".kEeeeeeYYeeeeeeeEk.",
        ".kEeeeeekkeeeeeeeEk.",
        ".kEeeeeeeeeeeeeeeEk.",
        ".kEeeeeeeeeeeeeeeEk.",
        ".kEeeeeeeeeeeeeeefk.",
        ".kfffffffffffffffk..",
        "..kkkkkkkkkkkkkkkk..",
    });
}

// The table stores how to draw a subject, not a finished Canvas. The lambda draws the card anew
// for each language it is called with, since the word on the plate is part of the picture.
void cards(AssetSink& sink) {
    struct Card {
        const char* file;
        Canvas (*subject)();
        Rgba top, bottom;
        Localized plate;
        bool greyed;
        const char* what;
    };
    // The two riot entries must agree in everything but the file, the greyed flag and the
    // description, or the card would change its look when the riot starts.
    const Card all[] = {
        {"etc/rnd.png",
         flask,
         pal::Teal1,
         pal::Teal0,
         {"R&D", "연구", "研究"},
         false,
         "company upgrade row card: the lab's bubbling flask (scale 2 at (10, 10))"},
        {"etc/riot.png",
         placard,
         pal::Orange1,
         pal::Red0,
         {"RIOT", "폭동", "暴動"},
         false,
         "riot row card: a raised protest sign"},
        {"etc/riot_locked.png",
         placard,
         pal::Orange1,
         pal::Red0,
         {"RIOT", "폭동", "暴動"},
         true,
         "riot row card while a riot runs: greyed"},
        {"etc/retirement.png",
         suitcase,
         pal::Sky0,
         pal::Blue1,
         {"RETIRE", "은퇴", "引退"},
         false,
         "retirement row card: a packed suitcase"},
    };
    for (const Card& k : all) {
        localized(
            sink, k.file, 2,
            [&](Lang l) {
                // Subjects are doubled when that leaves at least four pixels free on each side of
                // the 64-pixel card. A drawing 28 wide becomes 56 and stays doubled; one of 29
                // would become 58 and falls back to its own size.
                Canvas subject = k.subject().scaled(2);
                if (subject.width() > 56) subject = k.subject();
                return card(subject, k.top, k.bottom, pick(k.plate, l), sink, l, k.greyed);
            },
            k.what);
    }
}

void rowTitles(AssetSink& sink) {
    struct Title {
        const char* file;
        Localized name;
        const char* what;
    };
    // The file decides the folder, so the safe box's title goes to safebox/ although it is made
    // here. All four pass through nameTag, which keeps the row names in one style.
    const Title all[] = {
        {"etc/etcname_riot.png",
         {"Riot: income x2 for a day", "폭동: 하루 동안 수입 2배", "暴動: 1日収入2倍"},
         "riot row title (at (140, 66) like the other row names)"},
        {"etc/etcname_retirement.png",
         {"Retirement (from floor 30)", "은퇴 (30층부터)", "引退 (30階から)"},
         "retirement row title"},
        {"etc/etcname_gold.png",
         {"Bag of Gold", "골드 자루", "ゴールド袋"},
         "shop row title of a gold pack"},
        {"safebox/safename_01.png", {"Safe Box", "금고", "金庫"}, "safe box row title"},
    };
    for (const Title& t : all)
        localized(
            sink, t.file, 1, [&](Lang l) { return nameTag(sink, pick(t.name, l), l); }, t.what);
}

// The wide titles of the rows with no card: a symbol and a line of text,
// drawn at scale 1 at (10, 10) of the row, 460 x 120 design units.
void wideTitles(AssetSink& sink) {
    struct Wide {
        const char* file;
        Localized title, line;
        Canvas (*symbol)();
        const char* what;
    };
    const Wide all[] = {
        {"etc/tutorial.png",
         {"HOW TO PLAY", "게임 방법", "遊び方"},
         {"See the five pages of hints again", "다섯 장의 도움말을 다시 봅니다",
          "5枚のヒントをもう一度見る"},
         icon::hand,
         "tutorial row title: a pointing hand and \"How to play\""},
        {"etc/blacklist.png",
         {"BLACKLIST", "블랙리스트", "ブラックリスト"},
         {"The company's sixteen targets", "회사가 노리는 열여섯 명의 표적",
          "会社が狙う16人の標的"},
         icon::robber,
         "blacklist row title: the targets' list"},
    };
    for (const Wide& t : all)
        localized(
            sink, t.file, 1,
            [&](Lang l) {
                // The symbol's box takes the left 60 pixels and the text starts at x 66. The text
                // limit of 164 is what remains of the 230, so a wider canvas or box needs a new
                // limit in both wordsFit calls.
                Canvas c(230, 60);
                sunkenBox(c, 0, 0, 60, 60, pal::Night1, 2);
                const Canvas s = t.symbol().scaled(2);
                blitCentred(c, s, 30, 30);
                Words h = heading(l, 14, 20, pal::Gold4, pal::Gold3);
                h.align = TextStyle::Align::Left;
                // The title may fill rows 12 to 31 and the line below it rows 35 to 50, so three
                // rows stay free between them even when both use their full height.
                c.blit(wordsFit(sink, pick(t.title, l), l, h, 164, 20), 66, 12);
                // One line: the row's dark plate under it is one line high.
                Words d = lettering(12, pal::Grey5);
                d.align = TextStyle::Align::Left;
                c.blit(wordsFit(sink, pick(t.line, l), l, d, 164, 16), 66, 35);
                return c;
            },
            t.what);
}

void switches(AssetSink& sink) {
    const Localized on{"ON", "켜짐", "オン"}, off{"OFF", "꺼짐", "オフ"};
    for (bool isOn : {true, false}) {
        localized(
            sink, isOn ? "etc/tbutton_on.png" : "etc/tbutton_off.png", 1,
            [&](Lang l) {
                // Three nested boxes make the track: a one-pixel Ink rim, a brighter band three
                // pixels wide and the darker floor from (4, 4). The Ink row drawn at the top of
                // the floor shades it, so the track looks sunk under the raised knob.
                Canvas c(110, 60);
                c.fillRoundRect(0, 0, 110, 60, 6, pal::Ink);
                c.fillRoundRect(1, 1, 108, 58, 5, isOn ? pal::Green2 : pal::Grey1);
                c.fillRoundRect(4, 4, 102, 52, 4, isOn ? pal::Green1 : pal::Grey0);
                c.hline(6, 103, 4, pal::Ink);
                // The knob slides to the right when the switch is on.
                const int kx = isOn ? 58 : 6;
                // Both knob positions leave six pixels to the edge: 6 to 51 when off, 58 to 103
                // when on. The three grip lines at 17, 23 and 29 from its left side are centred on
                // its 46 pixels.
                raisedBox(c, kx, 6, 46, 48, ramp::Grey, 4, 4);
                for (int i = 0; i < 3; ++i) c.vline(kx + 17 + i * 6, 16, 38, pal::Grey2);
                Words w = lettering(14, isOn ? pal::Green4 : pal::Grey3, kClear, true);
                // The word stands in the half the knob has left. At most 48 wide, it covers 6 to
                // 53 when centred on 30 and 56 to 103 when centred on 80, clear of the knob either
                // way.
                blitCentred(c, wordsFit(sink, pick(isOn ? on : off, l), l, w, 48, 22),
                            isOn ? 30 : 80, 30);
                return c;
            },
            isOn ? "sound or music switch, on (knob right, green)"
                 : "sound or music switch, off (knob left, grey)");
    }
}

void etcButtons(AssetSink& sink) {
    const ButtonShape plain = plainShape(120, 60, 14, 26);
    // An empty suffix makes localizedButton skip that look, so this stores only the normal and the
    // pressed picture. The word band of 26 gives buttonWord a height of 28, which selects the size
    // 24 lettering for Korean and Japanese.
    localizedButton(sink, {"etc/button_ok", "_pushed", "", ""}, plain, ramp::Green,
                    {"OK", "확인", "OK"}, "OK button of the ETC rows and of the popups");
    // Retirement waits for floor 30: the locked look says so. The Japanese game
    // shows the Korean picture of this button, so that one says "30F", which
    // both read as a floor.
    const Localized floor30{"30F", "30F", "30階"};
    localized(
        sink, "etc/button_ok_locked.png", 1,
        [&](Lang l) {
            // Drawn directly because localizedButton would put the same word on every look. Locked
            // replaces the green ramp with Steel and greys the word. The limit of 90 leaves room
            // for the padlock and its gap, 11 + 3 pixels, on the 120-pixel face; the height of 22
            // keeps all languages at size 14.
            return drawButton(plain, ramp::Green, buttonWord(sink, pick(floor30, l), l, 90, 22),
                              Look::Locked);
        },
        "OK button locked until floor 30 (the retirement row)");

    const ButtonShape small = plainShape(110, 60, 14, 26);
    localizedButton(sink, {"etc/button_go", "_pushed", "", ""}, small, ramp::Blue,
                    {"GO!", "보기", "見る"},
                    "go button of the ranking, achievement and more-games rows");
    localizedButton(sink, {"etc/button_credit", "_pushed", "", ""}, small, ramp::Purple,
                    {"CREDITS", "크레딧", "クレジット"}, "credits button");

    // The only button here with all four looks. Its word band is 18 high, so the height limit is
    // 20 and Korean and Japanese use size 14 as English does.
    localizedButton(
        sink, {"etc/button_use", "_pushed", "_nem", "_locked"}, rowButtonShape(), ramp::Red,
        {"USE", "사용", "使う"},
        "riot's use button; the game writes the gem price (or the riot's countdown) in its window");
}

void credits(AssetSink& sink) {
    // One picture serves all languages, so it goes straight to sink.picture with its full "ui/"
    // path instead of through localized. These texts use words, which is given no maximum size: a
    // longer one has to be checked against the 280 x 200 canvas by hand.
    Canvas c(280, 200);
    font::PixelStyle head;
    head.top = pal::Gold4;
    head.bottom = pal::Gold3;
    blitCentred(c, font::pixelText("QRN", head), 140, 10);
    Words small = lettering(11, pal::Grey5);
    blitCentred(c, words(sink, "made by the QRN team", Lang::En, small), 140, 27);
    const char* roles[][2] = {
        {"Game design", "Mina Sorrel"},   {"Programming", "Theo Vance"},
        {"Engine", "Ada Quill"},          {"Pixel art", "Ren Takeda"},
        {"Sound and music", "Lu Marlow"}, {"Writing", "Jae Holloway"},
        {"Testing", "Pip Ortega"},        {"Producer", "Sam Okonkwo"},
    };
    Words role = small;
    role.colour = pal::Blue4;
    Words name = small;
    name.colour = pal::White;
    int y = 38;
    // Roles end at x 136 and names begin at 144, an even gutter around the centre line at 140. The
    // eight rows start at 38 and step by 15, the last at 143; a ninth would start at 158 and
    // collide with the thanks centred on 166.
    for (auto& r : roles) {
        const Canvas a = words(sink, r[0], Lang::En, role);
        const Canvas b = words(sink, r[1], Lang::En, name);
        c.blit(a, 136 - a.width(), y);
        c.blit(b, 144, y);
        y += 15;
    }
    Words thanks = lettering(12, pal::Gold4);
    blitCentred(c, words(sink, "Thank you for playing!", Lang::En, thanks), 140, 166);
    blitCentred(c, words(sink, "플레이해 주셔서 감사합니다!", Lang::Ko, thanks), 140, 180);
    blitCentred(c, words(sink, "遊んでくれてありがとう!", Lang::Ja, thanks), 140, 194);
    sink.picture("ui/etc/credit_text.png", c, 2,
                 "credits of the QRN team (made-up names) with thanks in three languages");
}

}  // namespace

// The steps share nothing but the sink, and none needs a picture made by another.
void etc(AssetSink& sink) {
    cards(sink);
    rowTitles(sink);
    wideTitles(sink);
    switches(sink);
    etcButtons(sink);
    credits(sink);
}

}  // namespace assetgen::ui
