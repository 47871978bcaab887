// The game screen's fixed frame: the bottom bar behind the four tabs, the tabs
// themselves, the info panel, the panel background with its close button and
// the row background every panel list is made of.
#include <span>

#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

// Sizes in art pixels, from the design placements: the screen is 375 art
// pixels wide; tabs stand 93 apart from x = 3, 90 wide and 34 high.
constexpr int kScreenW = 375;
constexpr int kTabW = 90, kTabH = 34;
constexpr int kTabX[] = {3, 96, 189, 282};

// A brushed-steel plate: vertical bands with a fine horizontal grain.
void plate(Canvas& c, int x, int y, int w, int h, Rgba base) {
    c.fillRect(x, y, w, h, base);
    for (int yy = y; yy < y + h; yy += 3) c.hline(x, x + w - 1, yy, palette::darker(base));
}

void goldTrim(Canvas& c, int y, int x0, int x1) {
    c.hline(x0, x1, y, pal::Gold3);
    c.hline(x0, x1, y + 1, pal::Gold1);
}

void bottomFrame(AssetSink& sink) {
    Canvas c(kScreenW, 40);
    plate(c, 0, 0, kScreenW, 40, pal::Grey1);
    c.hline(0, kScreenW - 1, 0, pal::Ink);
    goldTrim(c, 1, 0, kScreenW - 1);
    c.hline(0, kScreenW - 1, 3, pal::Ink);
    for (int x : kTabX) sunkenBox(c, x - 2, 2 + 2, kTabW + 4, kTabH + 2, pal::Grey0, 2);
    // Bolts between the bays.
    for (int i = 1; i < 4; ++i) {
        const int bx = kTabX[i] - 3;
        c.fillRect(bx, 12, 2, 2, pal::Grey3);
        c.fillRect(bx, 27, 2, 2, pal::Grey3);
    }
    sink.picture("ui/ui_main.png", c, 2,
                 "bottom frame: steel bar with a gold top trim and four bays behind the tabs");
}

struct Tab {
    const char* file;
    Localized word;
    Ramp ramp;
    Canvas (*icon)();
    const char* what;
};

constexpr int kTabLip = 3;
constexpr int kMarkReach = 13;

// Room for a tab's word, after the icon (the open tab's chevron stands in the
// icon's place), the same open or closed.
int tabWordWidth(const Canvas& icon) {
    return kTabW - (4 + icon.width() + 2) - 3;
}

// One size for the four tabs of a language, the largest at which every word
// fits its tab open or closed, so the bar reads as one face and weight.
Words tabLettering(AssetSink& sink, std::span<const Tab> tabs, Lang lang) {
    Words w = lettering(14, pal::White, pal::Grey5);
    for (; w.size > 8; --w.size) {
        bool fits = true;
        for (const Tab& t : tabs) {
            const Canvas word = words(sink, pick(t.word, lang), lang, w);
            fits = fits && word.width() <= tabWordWidth(t.icon()) &&
                   word.opaqueBounds()[3] <= kTabH - kTabLip - kMarkReach;
        }
        if (fits) break;
    }
    return w;
}

Canvas drawTab(AssetSink& sink, const Tab& t, const Words& w, Lang lang, bool on) {
    Canvas c(kTabW, kTabH);
    const int lip = kTabLip;
    const int sinkBy = on ? lip - 1 : 0;
    if (on) {
        // Active: pressed into its bay, rimmed with light, and a chevron that
        // says a tap closes the panel.
        c.fillRoundRect(0, 0, kTabW, kTabH, 3, pal::Ink);
        const Ramp deep{palette::darker(t.ramp.dark), t.ramp.dark, t.ramp.mid, t.ramp.light};
        raisedBox(c, 0, sinkBy, kTabW, kTabH - sinkBy, deep, 3, 1);
        c.strokeRect(2, sinkBy + 2, kTabW - 4, kTabH - sinkBy - 5, pal::Gold3);
    } else {
        raisedBox(c, 0, 0, kTabW, kTabH, t.ramp, 3, lip);
    }
    const Canvas ic = t.icon();
    const int faceMid = sinkBy + (kTabH - lip) / 2;
    if (on) {
        // The open tab shows, in the icon's place, a chevron: a tap closes the panel.
        Canvas chevron(13, 9);
        chevron.fillTriangle({1, 1}, {11, 1}, {6, 6}, pal::Gold3);
        chevron.hline(2, 10, 1, pal::Gold4);
        chevron.outline(pal::Ink);
        c.blit(chevron, 4 + (ic.width() - chevron.width()) / 2, faceMid - chevron.height() / 2);
    } else {
        c.blit(ic, 4, faceMid - ic.height() / 2);
    }
    const int textX = 4 + ic.width() + 2;
    Canvas word = words(sink, pick(t.word, lang), lang, w);
    const std::vector<int> inked = word.opaqueBounds();
    if (inked[3] > 0) word = word.cropped(0, inked[1], word.width(), inked[3]);
    // The attention mark over a tab points down to kMarkReach rows under its top: the
    // word stands below the point, never under it.
    const int top = std::min(std::max(faceMid - word.height() / 2, sinkBy + kMarkReach),
                             kTabH - lip - word.height());
    c.blit(word, textX + (tabWordWidth(ic) - word.width()) / 2, top);
    return c;
}

void tabs(AssetSink& sink) {
    const Tab all[] = {
        {"button_hacking",
         {"HACKING", "해킹", "ハッキング"},
         ramp::Blue,
         icon::monitor,
         "tab that opens the hacking panel"},
        {"button_bankrobber",
         {"BANK JOB", "은행털이", "銀行荒らし"},
         ramp::Orange,
         icon::robber,
         "tab that opens the bank-job panel"},
        {"button_safe",
         {"ETC", "기타", "その他"},
         ramp::Purple,
         icon::safe,
         "tab that opens the ETC panel (safe box and options)"},
        {"button_option",
         {"SHOP", "상점", "ショップ"},
         ramp::Green,
         icon::bag,
         "tab that opens the shop"},
    };
    for (const Tab& t : all) {
        localized(
            sink, std::string(t.file) + ".png", 1,
            [&](Lang l) { return drawTab(sink, t, tabLettering(sink, all, l), l, false); }, t.what);
        localized(
            sink, std::string(t.file) + "_on.png", 1,
            [&](Lang l) { return drawTab(sink, t, tabLettering(sink, all, l), l, true); },
            std::string(t.what) +
                ", pressed in and lit, a chevron in the icon's place: the open tab, tapping it "
                "closes the panel");
    }
}

// The info panel: five figures of the company, each a caption on the left and
// a dark window on the right where the game writes the number.
//
// The attention marks over the tabs (centres x 96, 282 and 468, pulsing to
// half again their size) reach up over the lowest row: they cover x 72..120,
// 258..306 and 444..492 up to y 138 on screen. No caption lies under them:
// the icons stand in a column left of the first mark, the captions start
// after it, and the lowest caption is short enough to end before the second.
void infoPanel(AssetSink& sink) {
    struct Line {
        Localized caption;
        Canvas (*icon)();
        bool gold;  // a coin in the window before the number
    };
    const Line lines[] = {
        {{"Gold earned in all", "총 획득 골드", "累計獲得ゴールド"}, icon::coins, true},
        {{"Screen taps", "터치 횟수", "タップ回数"}, icon::hand, false},
        {{"Gold/sec with taps", "초당 골드 (탭 포함)", "毎秒ゴールド(タップ込み)"},
         icon::star,
         true},
        {{"Gold per tap", "탭당 골드", "タップ1回のゴールド"}, icon::coin, true},
        // The lowest caption ends before the bank-job tab's mark: a short word.
        {{"Crew GPS", "범죄자 수입", "仲間の秒給"}, icon::clock, true},
    };
    // The labels stand 2, 28, 54, 80 and 106 art pixels above the picture's
    // bottom (y 84 to 292 on screen, the picture at y 80); at scale 2 their
    // letters rise 6 to 20 above that. One window column holds them all: the
    // touch count is written from x 471, the others from 506, after a coin.
    const int labelBottom[] = {106, 80, 54, 28, 2};
    constexpr int kWindowX = 233, kIconCx = 27, kTextX = 60, kLowestTextEnd = 128;
    const Localized title{"COMPANY RECORD", "회사 기록", "会社の記録"};
    localized(
        sink, "info_text.png", 1,
        [&](Lang lang) {
            Canvas c(kScreenW, 155);
            plate(c, 0, 0, kScreenW, 155, pal::Blue0);
            c.hline(0, kScreenW - 1, 0, pal::Ink);
            goldTrim(c, 1, 0, kScreenW - 1);
            c.hline(0, kScreenW - 1, 3, pal::Ink);
            // Title plate; the night-shift notice covers it at night.
            raisedBox(c, 96, 5, 183, 20, ramp::Steel, 2, 2);
            const Words tw = heading(lang, 14, 17, pal::Gold4, pal::Gold3);
            blitCentred(c, wordsFit(sink, pick(title, lang), lang, tw, 175, 17), 187, 14);
            rivets(c, 0, 4, kScreenW, 151, 3, ramp::Steel);
            for (int i = 0; i < 5; ++i) {
                const Line& l = lines[i];
                const int top = 155 - labelBottom[i] - 23;
                const int h = std::min(21, 154 - top);
                sunkenBox(c, kWindowX, top, kScreenW - 3 - kWindowX, h, pal::Black, 1);
                const int cy = top + h / 2;
                if (l.gold) {
                    const Canvas coin = icon::coin();
                    c.blit(coin, kWindowX + 4, cy - coin.height() / 2);
                }
                const Canvas ic = l.icon();
                c.blit(ic, kIconCx - ic.width() / 2, cy - ic.height() / 2);
                Words w = lettering(13, pal::Grey5, pal::Grey4);
                w.align = TextStyle::Align::Left;
                const int textEnd = i == 4 ? kLowestTextEnd : kWindowX - 6;
                const Canvas cap =
                    wordsFit(sink, pick(l.caption, lang), lang, w, textEnd - kTextX, 17);
                c.blit(cap, kTextX, cy - cap.height() / 2);
                // A dotted leader from the caption to the window.
                for (int x = kTextX + cap.width() + 3; x < kWindowX - 3; x += 3)
                    c.put(x, cy + 4, pal::Grey2);
            }
            return c;
        },
        "info panel under the city: five captioned windows in one column for all-time gold, "
        "taps, gold per second with taps, gold per tap and crew gold per second, under a title "
        "plate that the night-shift notice covers at night; no caption under the tabs' "
        "attention marks");
}

// The panel background: the ticker strip and the close button's bay on top,
// a dark list area under them that the rows scroll over.
void panelTable(AssetSink& sink) {
    const int w = kScreenW, h = 330;
    Canvas c(w, h);
    plate(c, 0, 0, w, 40, pal::Grey1);
    c.hline(0, w - 1, 0, pal::Ink);
    goldTrim(c, 1, 0, w - 1);
    c.hline(0, w - 1, 3, pal::Ink);
    // The help caption (black letters, rows 18 to 34) crawls along this
    // display set into the plate: a dark bezel, a pale face with the faint grid
    // of a liquid-crystal panel. It runs on under the close button (x 343..374,
    // rows 6..38), so the caption comes out from behind the button.
    c.fillRoundRect(1, 11, w - 2, 28, 2, pal::Ink);
    c.fillRect(2, 12, w - 4, 26, pal::Grey0);
    c.hline(3, w - 3, 38, pal::Grey2);
    c.fillRect(4, 14, w - 8, 22, pal::Green4);
    for (int y = 15; y < 36; y += 2)
        for (int x = 5 + (y / 2 % 2); x < w - 4; x += 2) c.put(x, y, pal::Green3);
    c.hline(4, w - 5, 14, pal::Green3);
    c.vline(4, 14, 35, pal::Green3);
    // List area.
    c.fillRect(0, 39, w, h - 39, pal::Ink);
    plate(c, 1, 40, w - 2, h - 40, pal::Night1);
    for (int y = 44; y < h; y += 8)
        for (int x = 4 + (y / 8 % 2) * 4; x < w - 2; x += 8) c.put(x, y, pal::Night2);
    goldTrim(c, 39, 0, w - 1);
    sink.picture("ui/ui_table.png", c, 2,
                 "panel background: a display set into the top plate for the help caption, "
                 "running on under the close button, and the dark list area below");
}

// Under the panel background, for screens taller than 16:9: the panel base
// then stands higher than the list's bottom, and this continues the dark list
// area down from it.
void panelTableUnder(AssetSink& sink) {
    const int w = kScreenW, h = 170;
    Canvas c(w, h);
    c.fillRect(0, 0, w, h, pal::Ink);
    plate(c, 1, 0, w - 2, h, pal::Night1);
    for (int y = 4; y < h; y += 8)
        for (int x = 4 + (y / 8 % 2) * 4; x < w - 2; x += 8) c.put(x, y, pal::Night2);
    sink.picture("ui/ui_table_under.png", c, 2,
                 "the panel's dark list area continued below the panel background, for screens "
                 "taller than 16:9 (hidden under the bottom frame on others)");
}

// The console between the city and the info panel on screens taller than
// 16:9, where the city ends above the info panel: the info panel's steel
// plate continued upwards, with a gold trim along the city's edge and a
// speaker grille. On other screens it lies under the info panel.
void console(AssetSink& sink) {
    const int w = 500, h = 170;
    Canvas c(w, h);
    plate(c, 0, 0, w, h, pal::Blue0);
    c.hline(0, w - 1, 0, pal::Ink);
    goldTrim(c, 1, 0, w - 1);
    c.hline(0, w - 1, 3, pal::Ink);
    for (int y = 12; y < h - 6; y += 4)
        for (int x = 16 + (y / 4 % 2) * 2; x < w - 16; x += 4) c.put(x, y, pal::Night0);
    rivets(c, 0, 4, w, h - 4, 3, ramp::Steel);
    // The company's name plate in the middle of the 375-wide screen, between two
    // strips of indicator lamps, near the top: an 18:9 screen shows only ~80 rows.
    constexpr int kMid = kScreenW / 2;
    raisedBox(c, kMid - 60, 12, 120, 40, ramp::Steel, 3, 3);
    sunkenBox(c, kMid - 55, 16, 110, 29, pal::Night0, 2);
    const Canvas coin = icon::coin().scaled(2);
    Words name = lettering(28, pal::Gold4, pal::Gold2, true);
    const Canvas word = words(sink, "QRN", Lang::En, name);
    const int total = coin.width() + 6 + word.width();
    c.blit(coin, kMid - total / 2, 30 - coin.height() / 2);
    c.blit(word, kMid - total / 2 + coin.width() + 6, 30 - word.height() / 2);
    const Rgba lamps[] = {pal::Green3, pal::Gold3, pal::Red2, pal::Green3, pal::Teal3};
    for (int side : {-1, 1}) {
        const int x0 = side < 0 ? kMid - 60 - 8 - 110 : kMid + 60 + 8;
        sunkenBox(c, x0, 24, 110, 14, pal::Night0, 1);
        for (int i = 0; i < 9; ++i) {
            const Rgba lamp = lamps[static_cast<size_t>(i * 3 + (side > 0 ? 1 : 0)) % 5];
            c.fillRect(x0 + 5 + i * 12, 28, 6, 6, pal::Ink);
            c.fillRect(x0 + 6 + i * 12, 29, 4, 4, lamp);
            c.put(x0 + 6 + i * 12, 29, palette::lighter(lamp));
        }
    }
    sink.picture("ui/console.png", c, 2,
                 "console between the city and the info panel on tall screens: the steel plate "
                 "with a gold trim along the city's edge, the company's name plate between "
                 "strips of lamps, a speaker grille");
}

// A plate behind the gold and gem counters at the top left, so that figures
// crossing the sky behind them leave the numbers readable. The gold count's
// letters stand in rows 15 to 30, the gems' in 35 to 50 (at (12, top - 68)
// and (12, top - 108) at scale 2).
void counterPlate(AssetSink& sink) {
    const int w = 150, h = 58, gemW = 92;
    Canvas c(w, h);
    c.fillRect(0, 0, w, 35, pal::Ink);
    c.fillRoundRect(0, 0, gemW, h, 3, pal::Ink);
    c.fillRoundRect(0, 0, w, 36, 3, pal::Ink);
    plate(c, 0, 0, w - 1, 34, pal::Grey1);
    plate(c, 0, 34, gemW - 1, h - 35, pal::Grey1);
    goldTrim(c, 33, gemW - 1, w - 2);
    goldTrim(c, h - 3, 0, gemW - 2);
    sunkenBox(c, 3, 12, w - 7, 21, pal::Black, 1);
    sunkenBox(c, 3, 35, gemW - 7, 20, pal::Black, 1);
    sink.picture("ui/counters.png", c, 2,
                 "plate of the gold and gem counters at the top left: two dark windows on steel, "
                 "trimmed in gold");
}

void rowTable(AssetSink& sink) {
    // 738 x 144 at (6, row y): the 64 x 64 picture at (10, 10), the name at
    // (140, 66), the "Tap" or "GPS" figures at (144, 22) and the 240 x 132
    // button at (484, 10), all from the bottom-left corner.
    const int w = 369, h = 72;
    Canvas c(w, h);
    raisedBox(c, 0, 0, w, h, ramp::Steel, 3, 2);
    sunkenBox(c, 4, 2, 66, 66, pal::Night1, 1);
    // The level badge's top; the portrait card draws the rest of it.
    c.fillRect(3, 0, 30, 4, pal::Ink);
    c.fillRect(4, 1, 28, 3, pal::Night0);
    c.hline(76, 236, 17, pal::Grey3);
    // The stats strip: every panel writes its own figures here ("Tap" and
    // "GPS" with their amounts, the safe box's capacity, gauges), so it stays
    // one plain window. It starts right after the portrait frame, two art
    // pixels before the figures (x 72), so they do not touch its edge.
    sunkenBox(c, 70, 39, 168, 19, pal::Black, 1);
    rivets(c, 72, 2, 166, 68, 2, ramp::Steel);
    sunkenBox(c, 240, 0, 124, 68, pal::Grey0, 2);
    sink.picture("ui/ui_smalltable.png", c, 2,
                 "row background of every panel list: picture frame, name plate, stats strip and "
                 "the button's bay");
}

void closeButton(AssetSink& sink) {
    Canvas c(32, 32);
    raisedBox(c, 0, 0, 32, 32, ramp::Red, 3, 3);
    const Rgba x = pal::White;
    for (int i = 0; i < 12; ++i) {
        c.fillRect(9 + i, 8 + i, 3, 2, x);
        c.fillRect(20 - i, 8 + i, 3, 2, x);
    }
    Canvas mark(32, 32);
    for (int yy = 0; yy < 32; ++yy)
        for (int xx = 0; xx < 32; ++xx)
            if (c.at(xx, yy) == x) mark.put(xx, yy, x);
    mark.outline(pal::Ink);
    c.blit(mark, 0, 0);
    sink.picture("ui/button_exit.png", c, 2, "close button of the panel: red with a white cross");
}

}  // namespace

void frame(AssetSink& sink) {
    bottomFrame(sink);
    tabs(sink);
    infoPanel(sink);
    panelTable(sink);
    panelTableUnder(sink);
    console(sink);
    counterPlate(sink);
    rowTable(sink);
    closeButton(sink);
}

}  // namespace assetgen::ui
