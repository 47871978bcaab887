// Tutorial hints over the game (the tap and swipe hints, the fingers, the
// tab mark, the arrow over a robber and the three step texts) and the
// five-page how-to-play popup.
#include "font/PixelText.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"
#include "world/World.h"

namespace assetgen::ui {

namespace {

// Rings that show where a finger touches.
void ripples(Canvas& c, int cx, int cy, int from, int to) {
    // Both ends count: 12 to 36 in steps of 6 gives rings at 12, 18, 24, 30 and 36. The ink circle
    // one pixel outside each white one keeps it readable on a light background, so the drawing
    // reaches to + 1 from the centre, 37 here, and the canvas must have room for that.
    for (int r = from; r <= to; r += 6) {
        c.strokeCircle(cx, cy, r, pal::White);
        c.strokeCircle(cx, cy, r + 1, pal::Ink);
    }
}

// Each block draws on a canvas of its own and hands it to the sink, so the blocks share no state
// and their order is free. Within a block the order counts, since later shapes cover earlier ones.
void hints(AssetSink& sink) {
    {
        // 216 x 216 over the middle of the city, blinking.
        Canvas c(108, 108);
        ripples(c, 54, 40, 12, 36);
        // Column 4 of the hand, tripled, covers x 53 to 55 when the blit starts at 41, so it is
        // centred on the rings' x 54. Its top row lies at their centre, y 40. The hand comes after
        // the rings so that it covers their lower parts.
        const Canvas h = icon::hand().scaled(3);
        c.blit(h, 54 - 4 * 3 - 1, 40);
        sink.picture("ui/tutorial/ttap.png", c, 1,
                     "tap hint: a finger tapping with rings, over the city");
    }
    {
        // Spans x 94..654 of the screen, along which the finger swipes.
        Canvas c(280, 32);
        // The points are pixel positions, so 279 and 31 are the last column and row of the 280 x
        // 32 canvas. Between the heads the shaft runs from y 9 to 22; the marks and the highlight
        // below must stay within it.
        c.fillPolygon({{0, 16},
                       {22, 0},
                       {22, 9},
                       {258, 9},
                       {258, 0},
                       {279, 16},
                       {258, 31},
                       {258, 22},
                       {22, 22},
                       {22, 31}},
                      pal::Gold3);
        // The marks start at 30, 42 and so on up to 246, and the last ends at x 251, short of the
        // right head's base at 258.
        for (int x = 30; x < 250; x += 12) c.fillRect(x, 14, 6, 4, pal::Gold1);
        c.hline(22, 257, 10, pal::Gold4);
        // The outline comes last because it follows the shape as drawn so far.
        c.outline(pal::Ink, true);
        sink.picture("ui/tutorial/tsarrow.png", c, 2,
                     "swipe hint: a long double arrow across the city");
    }
    {
        Canvas up = icon::hand().scaled(2);
        sink.picture("ui/tutorial/tstap1.png", up, 2, "pointing finger, raised");
        Canvas down = icon::handDown().scaled(2);
        sink.picture("ui/tutorial/tstap2.png", down, 2, "pointing finger, pressing");
    }
    {
        // Pulses over a tab: the badge floats above the tab's top edge. Its
        // tip reaches y 94 on screen, 138 at the pulse's height, so it
        // covers only the info panel's lowest row.
        Canvas c(18, 44);
        // An ink disc of radius 8 under a red one of radius 7 leaves a rim one pixel wide. The bar
        // and dot of the mark cover x 8 to 10, centred on the discs' x 9.
        c.fillCircle(9, 9, 8, pal::Ink);
        c.fillCircle(9, 9, 7, pal::Red2);
        c.fillCircle(7, 7, 2, pal::Red3);
        c.fillRect(8, 3, 3, 8, pal::White);
        c.fillRect(8, 13, 3, 2, pal::White);
        // Drawn after the discs, the triangle paints over the rim at the bottom, so badge and tip
        // become one red shape. The two ink lines then edge the slanting sides and meet at (9,
        // 23), one row below the red point.
        c.fillTriangle({5, 15}, {13, 15}, {9, 22}, pal::Red2);
        c.line(5, 16, 9, 23, pal::Ink);
        c.line(13, 16, 9, 23, pal::Ink);
        sink.picture("ui/tutorial/texcl.png", c, 1, "attention mark over a tab: a red \"!\" badge");
    }
    {
        Canvas c(24, 32);
        // The shaft covers x 6 to 17 down to y 16, where the head spreads over the full width and
        // narrows to the tip at (11, 31). The light stripe, x 8 to 10, stays inside the shaft.
        c.fillPolygon({{6, 0}, {17, 0}, {17, 16}, {23, 16}, {11, 31}, {0, 16}, {6, 16}},
                      pal::Gold3);
        c.fillRect(8, 2, 3, 14, pal::Gold4);
        c.outline(pal::Ink, true);
        sink.picture("ui/tutorial/ttap_arrow.png", c, 1,
                     "blinking arrow pointing down at a robber or a cop");
    }
    {
        // Both states use the same points, so the arrow does not jump when the game swaps the
        // pictures.
        for (bool pressed : {false, true}) {
            Canvas c(26, 40);
            const Ramp r =
                pressed ? Ramp{pal::Gold0, pal::Gold1, pal::Gold2, pal::Gold3} : ramp::Gold;
            c.fillPolygon({{0, 20}, {25, 0}, {25, 39}}, r.mid);
            // When pressed, the inner triangle takes the same colour as the outer one and
            // disappears into it, which makes the face look flat; otherwise it is the lighter
            // raised face.
            c.fillPolygon({{3, 20}, {23, 4}, {23, 36}}, pressed ? r.mid : r.light);
            c.line(4, 19, 22, 5, r.shine);
            c.outline(pal::Ink, true);
            sink.picture(
                pressed ? "ui/tutorial/ttable_arrow_pushed.png" : "ui/tutorial/ttable_arrow.png", c,
                2,
                pressed ? "page arrow of the how-to-play popup, pressed"
                        : "page arrow of the how-to-play popup (points left; the game "
                          "mirrors it for \"next\")");
        }
    }
}

// Draws three signs that differ only in their words. The file number is i + 1 and the step number
// in the description i + 4, so ttext1.png is described as step 4 and ttext3.png as step 6.
void stepTexts(AssetSink& sink) {
    // The order of the entries decides the file each text goes to, and the loop below runs to a
    // fixed 3, so a further entry also needs a higher bound.
    const Localized steps[] = {
        {"A robber offers a BUFF! Tap him to make him run faster.",
         "범죄자가 버프를 제안해요! 터치하면 더 빨리 달려요.",
         "仲間にバフが出た! タップで速く走るよ。"},
        {"A robber got a DEBUFF and slowed down! Tap him to cure it.",
         "범죄자가 디버프에 걸려 느려졌어요! 터치해서 풀어 주세요.",
         "仲間がデバフで遅くなった! タップして治そう。"},
        {"A cop is on the street! Tap him before he arrests your crew.",
         "경찰이 나타났어요! 동료가 잡히기 전에 터치하세요.",
         "警察が現れた! 仲間が捕まる前にタップしよう。"},
    };
    for (int i = 0; i < 3; ++i) {
        const Localized& text = steps[i];
        localized(
            sink, "tutorial/ttext" + std::to_string(i + 1) + ".png", 1,
            [&](Lang l) {
                Canvas c(375, 64);
                // Three nested shapes make the border: the gold lies one pixel inside the ink, the
                // dark face two inside the gold. The corner radius shrinks from 5 to 3 along with
                // them.
                c.fillRoundRect(4, 4, 367, 56, 5, pal::Ink);
                c.fillRoundRect(5, 5, 365, 54, 4, pal::Gold3);
                c.fillRoundRect(7, 7, 361, 50, 3, pal::Night1);
                const Canvas mark = icon::star().scaled(2);
                c.blit(mark, 14, 32 - mark.height() / 2);
                Words w = lettering(14, pal::White, pal::Grey5);
                w.lineGap = 3;
                // A 320 x 46 box centred on (200, 32) covers x 40 to 360 and y 9 to 55. That is
                // within the dark face and leaves 33 columns at its left for the star.
                const Canvas t = wordsFit(sink, pick(text, l), l, w, 320, 46);
                blitCentred(c, t, 200, 32);
                return c;
            },
            "tutorial step " + std::to_string(i + 4) + " text: \"" + std::string(text.en) + "\"");
    }
}

// A street strip for the pages' little scenes.
void street(Canvas& c, int x, int y, int w) {
    // The strip is a fixed 40 rows tall, and only its width varies. Buildings are 20 wide with
    // gaps of 6, and their feet stand at y + 30, where the road begins. For the 224-wide scene the
    // last one starts at 186 and ends at 205.
    c.fillRect(x, y, w, 40, pal::Night2);
    for (int bx = x + 4; bx < x + w - 12; bx += 26) {
        const int h = 16 + (bx * 7) % 14;
        c.fillRect(bx, y + 30 - h, 20, h, pal::Blue1);
        for (int wy = y + 34 - h; wy < y + 26; wy += 5) c.fillRect(bx + 4, wy, 3, 2, pal::Lamp1);
    }
    c.fillRect(x, y + 30, w, 10, pal::Grey1);
    c.hline(x, x + w - 1, y + 30, pal::Grey3);
    c.strokeRect(x, y, w, 40, pal::Ink);
}

// Draws one page from top to bottom: panel, page number and title, scene, body text. The language
// changes only the title and body; the scene depends on n alone.
Canvas page(AssetSink& sink, int n, Lang lang) {
    struct Page {
        Localized title, body;
    };
    const Page pages[] = {
        {{"TAP TO HACK", "탭해서 해킹", "タップでハッキング"},
         {"Tap the city to hack the banks. Every tap brings in gold; more PCs make every tap worth "
          "more.",
          "도시를 탭해서 은행을 해킹하세요. 탭할 때마다 골드가 들어오고, PC가 많을수록 더 많이 "
          "벌어요.",
          "街をタップして銀行をハッキング。タップごとにゴールドが入り、PCが増えるほど稼げる。"}},
        {{"SWIPE THE CITY", "도시를 밀어 보기", "街をスワイプ"},
         {"Swipe sideways to see the whole street: your company stands on the left, the bank on "
          "the right.",
          "옆으로 밀어서 거리 전체를 보세요. 왼쪽은 회사, 오른쪽은 은행이에요.",
          "横にスワイプして通り全体を見よう。左が会社、右が銀行だ。"}},
        {{"BUY AND HIRE", "구매와 고용", "購入と雇用"},
         {"Buy and upgrade PCs, hire robbers: they carry gold home from the bank. Hold a button to "
          "buy again and again.",
          "PC를 사고 업그레이드하고, 범죄자를 고용하세요. 버튼을 누르고 있으면 계속 구매해요.",
          "PCを買って強化し、仲間を雇おう。ボタンを押し続けると連続で買える。"}},
        {{"BUFFS AND DEBUFFS", "버프와 디버프", "バフとデバフ"},
         {"Tap a robber under a gold bubble with an arrow: he runs faster. Tap one under a purple "
          "snail bubble to cure him.",
          "금색 화살표 방울이 뜬 범죄자를 터치하면 빨라져요. 보라색 달팽이 방울이 뜬 범죄자를 "
          "터치하면 회복돼요.",
          "金色の矢印の泡が出た仲間をタップすると速くなる。紫のカタツムリの泡の仲間はタップで回復"
          "。"}},
        {{"WATCH FOR COPS", "경찰 조심", "警察に注意"},
         {"Tap a cop before he arrests a robber on the way home. A jailed robber can be freed for "
          "a gem.",
          "돌아오는 범죄자가 잡히기 전에 경찰을 터치하세요. 잡힌 범죄자는 젬으로 풀어 줄 수 "
          "있어요.",
          "帰り道の仲間が捕まる前に警察をタップ。捕まった仲間はジェムで釈放できる。"}},
    };
    // Pages count from 1, so n must be 1 to 5: nothing checks it before it indexes the array.
    const Page& p = pages[n - 1];
    // 640 x 640 at (0, 72) of the popup, drawn at scale 0.5 inside it: the
    // sides under the page arrows (x 8..34 and 286..312) stay clear.
    Canvas c(320, 320);
    // The panel covers x 40 to 279, which leaves 40 columns at either side for the arrows.
    const int x0 = 40, w = 240;
    c.fillRoundRect(x0, 6, w, 308, 4, pal::Ink);
    c.fillRoundRect(x0 + 1, 7, w - 2, 306, 3, pal::Night1);
    font::PixelStyle num;
    num.top = pal::Gold4;
    num.bottom = pal::Gold3;
    c.blit(font::pixelText(std::to_string(n) + "/5", num), x0 + 6, 12);
    const Words t = heading(lang, 15, 20, pal::Gold4, pal::Gold3);
    // The title is centred at x 174, 14 right of the panel's middle, to make room for the page
    // number. Limited to 180 wide, it starts no further left than 84, while the number starts at
    // 46.
    blitCentred(c, wordsFit(sink, pick(p.title, lang), lang, t, w - 60, 20), x0 + w / 2 + 14, 22);
    // The scene.
    Canvas scene(w - 16, 130);
    // The street takes rows 40 to 79 of the scene, leaving sky above for coins, bubbles and
    // arrows.
    street(scene, 0, 40, scene.width());
    const Canvas hand = icon::hand().scaled(2);
    const Canvas handDown = icon::handDown().scaled(2);
    switch (n) {
        case 1:
            // The rings are centred on x 112, the middle of the 224-wide scene. The hand is drawn
            // after them, and its doubled column 4 starts at that same x.
            ripples(scene, 112, 60, 6, 18);
            scene.blit(handDown, 104, 58);
            scene.blit(icon::coin(), 70, 22);
            scene.blit(icon::coin(), 140, 14);
            scene.blit(icon::coin(), 100, 4);
            break;
        case 2: {
            Canvas arrow(150, 14);
            arrow.fillPolygon({{0, 7},
                               {10, 0},
                               {10, 4},
                               {139, 4},
                               {139, 0},
                               {149, 7},
                               {139, 13},
                               {139, 10},
                               {10, 10},
                               {10, 13}},
                              pal::Gold3);
            arrow.outline(pal::Ink, true);
            // At x 37 the 150-wide arrow has equal space on both sides, and it ends at y 33, above
            // the street.
            scene.blit(arrow, 37, 20);
            scene.blit(handDown, 150, 54);
            // The safe at the left end and the coin at the right end match the text: company on
            // the left, bank on the right.
            scene.blit(icon::safe(), 6, 52);
            scene.blit(icon::coin(), scene.width() - 20, 58);
            break;
        }
        case 3:
            scene.blit(icon::monitor().scaled(2), 20, 8);
            scene.blit(icon::arrowUp().scaled(2), 66, 14);
            scene.blit(icon::robber().scaled(2), 120, 8);
            scene.blit(hand, 170, 42);
            break;
        case 4:
            // The bubbles the street shows over a robber, as they are.
            scene.blit(icon::robber().scaled(2), 30, 30);
            // The robber is drawn doubled, so the icon's own width is half the drawn width, and 30
            // plus that width is the middle of the head. An icon 16 wide would be drawn 32 wide
            // with its middle at 46.
            blitCentred(scene, world::offerBubble(true, 0), 30 + icon::robber().width(), 15);
            scene.blit(icon::robber().scaled(2), 130, 30);
            blitCentred(scene, world::offerBubble(false, 0), 130 + icon::robber().width(), 15);
            scene.blit(hand, 60, 62);
            break;
        default:
            scene.blit(icon::cop().scaled(2), 40, 34);
            scene.blit(icon::star(), 30, 22);
            scene.blit(icon::star(), 74, 18);
            scene.blit(handDown, 56, 66);
            scene.blit(icon::robber().scaled(2), 130, 34);
            scene.blit(icon::gem(), 180, 14);
            break;
    }
    // The scene fills y 40 to 169 of the page, which leaves 8 rows before the body's box at 178.
    c.blit(scene, x0 + 8, 40);
    Words b = lettering(14, pal::White, pal::Grey5);
    b.lineGap = 4;
    const Canvas body = wordsFit(sink, pick(p.body, lang), lang, b, w - 20, 124);
    // Centres the text in a box from y 178 to 302. A body 60 high gets (124 - 60) / 2 = 32 rows
    // above it and starts at 210.
    c.blit(body, x0 + w / 2 - body.width() / 2, 178 + (124 - body.height()) / 2);
    return c;
}

void replay(AssetSink& sink) {
    localized(
        sink, "tutorial/n_tuto.png", 1,
        [&](Lang l) {
            const Localized title{"HOW TO PLAY", "게임 방법", "遊び方"};
            return ribbon(sink, pick(title, l), l, 240, 30, ramp::Green);
        },
        "title ribbon of the how-to-play popup");
    // The page count also stands in the "/5" on the page, in the description here and in the
    // length of the pages array; they must change together, with a scene for a new page.
    for (int n = 1; n <= 5; ++n) {
        localized(
            sink, "tutorial/tuto" + std::to_string(n) + ".png", 1,
            [&](Lang l) { return page(sink, n, l); },
            "how-to-play page " + std::to_string(n) + " of 5");
    }
}

}  // namespace

// The three groups share only the sink, so their order affects nothing but the order in which
// pictures reach it.
void guidance(AssetSink& sink) {
    hints(sink);
    stepTexts(sink);
    replay(sink);
}

}  // namespace assetgen::ui
