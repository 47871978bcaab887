// Popup tables and the exit prompt. A table is drawn at scale 2, so its art
// pixels are the coordinates the game places the popup's parts at; the parts
// drawn at scale 0.5 inside it are pictures with 2 x 2 blocks.
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

void tables(AssetSink& sink) {
    struct Table {
        const char* path;
        int w, h;
        void (*extra)(Canvas&);
        const char* what;
    };
    const Table all[] = {
        {"ui/event/popup_table.png", 320, 240, nullptr,
         "large popup (arrest, mission offer, credits): gold-framed dark panel"},
        {"ui/event/minipopup_table.png", 336, 150, nullptr,
         "small popup (exit prompt, confiscation): gold-framed dark panel"},
        {"ui/event/minipopup2_table.png", 336, 150, nullptr,
         "small popup of the retirement question: gold-framed dark panel"},
        {"ui/event/minipopup3_table.png", 360, 150,
         [](Canvas& c) {
             // Windows behind the stored amount (234, 78) and the capacity
             // (234, 104): their letters stand 6 to 20 above those points.
             sunkenBox(c, 230, 150 - 78 - 22, 122, 20, pal::Black, 1);
             sunkenBox(c, 230, 150 - 104 - 22, 122, 20, pal::Black, 1);
         },
         "safe-box popup: gold-framed panel with windows for the stored amount and the capacity"},
        {"ui/event/blacklist_table.png", 320, 368,
         // The list of targets scrolls in this well (y 74..320 from the bottom).
         [](Canvas& c) { sunkenBox(c, 8, 368 - 322, 304, 250, pal::Night0, 2); },
         "blacklist popup: gold-framed panel with a deep well for the list of targets"},
        {"ui/tutorial/tuto_table.png", 320, 440, nullptr,
         "how-to-play popup: tall gold-framed panel behind the pages"},
    };
    for (const Table& t : all) {
        Canvas c(t.w, t.h);
        dialogFrame(c);
        if (t.extra) t.extra(c);
        sink.picture(t.path, c, 2, t.what);
    }
}

const Localized kQuit{"QUIT?", "종료?", "終了?"};

// The question of the exit prompt, the same picture in every language: it
// asks in all three, one short line each. The game puts it at (138, 76) of the
// 336-wide table, so a picture 60 wide is centred over the buttons; its
// lines are centred in it.
void exitQuestion(AssetSink& sink) {
    constexpr int kW = 60, kH = 64, kLine = 21;
    Canvas c(kW, kH);
    Words w = lettering(14, pal::White, pal::Grey5, true);
    int y = (kH - 3 * kLine) / 2;
    for (Lang lang : kLangs) {
        w.size = lang == Lang::En ? 14 : 16;
        const Canvas line = wordsFit(sink, pick(kQuit, lang), lang, w, kW, kLine);
        blitCentred(c, line, kW / 2, y + kLine / 2);
        y += kLine;
    }
    sink.picture("ui/exit.png", c, 2,
                 "exit prompt question, in English, Korean and Japanese at once: three short lines "
                 "centred over the buttons");
}

void yesNo(AssetSink& sink) {
    // Drawn at half scale at (26, 10) and (190, 10) of a 336-wide table: 120
    // art pixels wide, they leave 26 on either side and 44 between them.
    const ButtonShape s = plainShape(120, 60, 12, 28, 4, 5);
    localizedButton(sink, {"event/button_yes", "_pushed", "", ""}, s, ramp::Green,
                    {"YES", "예", "はい"}, "yes button of the exit and retirement prompts");
    localizedButton(sink, {"event/button_no", "_pushed", "", ""}, s, ramp::Red,
                    {"NO", "아니오", "いいえ"}, "no button of the exit and retirement prompts");
}

}  // namespace

void popups(AssetSink& sink) {
    tables(sink);
    exitQuestion(sink);
    yesNo(sink);
}

}  // namespace assetgen::ui
