// The story texts that rise under the intro and ending pictures.
#include "ui/Parts.h"
#include "ui/Style.h"
#include "ui/Texts.h"

namespace assetgen::ui {

namespace {

// 750 x 670 on screen: it rises from below until its bottom meets the screen's bottom
// and its top the picture that stands from y 670 upwards, so no black band parts them.
// The page is the lower 520; above it the picture's floor fades into the night.
Canvas storyPage(AssetSink& sink, std::string_view story, Lang lang, bool ending) {
    constexpr int kBand = 75;
    Canvas c(375, 260 + kBand);
    c.verticalGradient(0, 0, 375, kBand + 10, {pal::Night2, pal::Night1, pal::Night0, pal::Black});
    c.hline(0, 374, 0, pal::Ink);
    c.fillRoundRect(6, 6 + kBand, 363, 248, 4, pal::Ink);
    c.fillRoundRect(7, 7 + kBand, 361, 246, 3, ending ? pal::Purple1 : pal::Blue1);
    c.fillRect(10, 10 + kBand, 355, 240, pal::Night0);
    for (int y = 12; y < 248; y += 2) c.hline(11, 363, y + kBand, pal::Night1);  // scan lines
    Words w = lettering(lang == Lang::En ? 13 : 14, pal::White, pal::Grey5);
    w.lineGap = 6;
    const Canvas body = wordsFit(sink, story, lang, w, 340, 204);
    c.blit(body, (375 - body.width()) / 2, kBand + 16 + (204 - body.height()) / 2);
    Words hint = lettering(12, pal::Gold3);
    const Localized tap{"TAP TO CONTINUE", "터치해서 계속", "タップして続ける"};
    const Canvas t = words(sink, pick(tap, lang), lang, hint);
    c.blit(t, (375 - t.width()) / 2, kBand + 232);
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
