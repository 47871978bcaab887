// The story texts that rise under the intro and ending pictures.
#include "ui/Parts.h"
#include "ui/Style.h"
#include "ui/Texts.h"

namespace assetgen::ui {

namespace {

// 750 x 520 on screen: it rises from below until its bottom meets the
// screen's bottom, under the picture that stands from y 670 upwards.
Canvas storyPage(AssetSink& sink, std::string_view story, Lang lang, bool ending) {
    Canvas c(375, 260);
    c.fillRoundRect(6, 6, 363, 248, 4, pal::Ink);
    c.fillRoundRect(7, 7, 361, 246, 3, ending ? pal::Purple1 : pal::Blue1);
    c.fillRect(10, 10, 355, 240, pal::Night0);
    for (int y = 12; y < 248; y += 2) c.hline(11, 363, y, pal::Night1);  // scan lines
    Words w = lettering(lang == Lang::En ? 13 : 14, pal::White, pal::Grey5);
    w.lineGap = 6;
    const Canvas body = wordsFit(sink, story, lang, w, 340, 204);
    c.blit(body, (375 - body.width()) / 2, 16 + (204 - body.height()) / 2);
    Words hint = lettering(12, pal::Gold3);
    const Localized tap{"TAP TO CONTINUE", "터치해서 계속", "タップして続ける"};
    const Canvas t = words(sink, pick(tap, lang), lang, hint);
    c.blit(t, (375 - t.width()) / 2, 232);
    return c;
}

}  // namespace

void story(AssetSink& sink) {
    localized(
        sink, "intro_text.png", 1,
        [&](Lang l) { return storyPage(sink, pick(text::kIntro, l), l, false); },
        "intro story: how a broke hacker founds QRN to take the banks' money back");
    localized(
        sink, "end_text.png", 1,
        [&](Lang l) { return storyPage(sink, pick(text::kEnding, l), l, true); },
        "ending story: the fifteenth name on the blacklist is fired, one name is left");
}

}  // namespace assetgen::ui
