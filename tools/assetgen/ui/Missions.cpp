// The agent's offers: one text per mission kind, in a speech bubble that
// points at the agent standing to its right in the offer popup.
#include "ui/Parts.h"
#include "ui/Style.h"

namespace assetgen::ui {

namespace {

// The position is the mission kind: entry 0 is kind 1 and ends up in mission_text1.png, so moving
// an entry changes which offer a kind shows. `missions` counts to 11 on its own; a twelfth entry
// needs that bound raised as well. The seconds, tap counts and multipliers are plain text in three
// languages and have to be edited in each of them.
const Localized kOffers[] = {
    {"A present from the agent: a bag of gold!", "에이전트의 선물: 골드 한 자루!",
     "エージェントからのプレゼント: ゴールド一袋!"},
    {"A present from the agent: a big sack of gold!", "에이전트의 선물: 커다란 골드 자루!",
     "エージェントからのプレゼント: 大きなゴールド袋!"},
    {"A present from the agent: a whole chest of gold!", "에이전트의 선물: 골드가 가득한 상자!",
     "エージェントからのプレゼント: ゴールドの宝箱!"},
    {"A present from the agent: a shiny gem!", "에이전트의 선물: 반짝이는 젬!",
     "エージェントからのプレゼント: 輝くジェム!"},
    {"Boss, the bank's firewall is down! For 20 seconds every tap brings in 5 times the gold.",
     "보스, 은행 방화벽이 뚫렸어요! 20초 동안 탭할 때마다 골드를 5배로 벌어요.",
     "ボス、銀行のファイアウォールが落ちた! 20秒間、タップごとのゴールドが5倍!"},
    {"Total breach! For 10 seconds every tap brings in 20 times the gold!",
     "완전히 뚫었어요! 10초 동안 탭할 때마다 골드를 20배로 벌어요!",
     "完全突破! 10秒間、タップごとのゴールドが20倍!"},
    {"I paid off the traffic police. For 30 seconds your whole crew runs at top speed!",
     "교통경찰을 매수했어요. 30초 동안 모든 범죄자가 최고 속도로 달려요!",
     "交通警察を買収した。30秒間、仲間全員が全速力で走る!"},
    {"Tap challenge! Tap 30 times within 10 seconds and this prize is yours:",
     "탭 챌린지! 10초 안에 30번 탭하면 이 상금을 드려요:",
     "タップチャレンジ! 10秒以内に30回タップすれば賞金ゲット:"},
    {"Tap challenge! Tap 50 times within 20 seconds and this prize is yours:",
     "탭 챌린지! 20초 안에 50번 탭하면 이 상금을 드려요:",
     "タップチャレンジ! 20秒以内に50回タップすれば賞金ゲット:"},
    {"Tap challenge! Tap 80 times within 40 seconds and this prize is yours:",
     "탭 챌린지! 40초 안에 80번 탭하면 이 상금을 드려요:",
     "タップチャレンジ! 40秒以内に80回タップすれば賞金ゲット:"},
    {"The big job: tap 500 times, take all the time you need, and this prize is yours:",
     "큰 건이에요: 시간 제한 없이 500번 탭하면 이 상금을 드려요:",
     "大仕事だ: 時間無制限で500回タップすれば賞金ゲット:"},
};

// 472 x 256 design units at (4, 100) of the offer popup, the agent at its right.
Canvas offer(AssetSink& sink, std::string_view text, Lang lang) {
    Canvas c(236, 128);
    // Each layer covers the middle of the one before, so the order matters. The last white panel
    // is 4 pixels shorter than the grey one under it, which leaves a grey strip at y 119 to 122 as
    // the bubble's lower shade.
    c.fillRoundRect(0, 4, 226, 122, 6, pal::Ink);
    c.fillRoundRect(1, 5, 224, 120, 5, pal::White);
    c.fillRoundRect(3, 7, 220, 116, 4, pal::Grey5);
    c.fillRoundRect(3, 7, 220, 112, 4, pal::White);
    // The tail points right, at the agent.
    c.fillTriangle({224, 52}, {235, 66}, {224, 76}, pal::Ink);
    // Starts at x 223, one pixel left of the ink triangle, and so paints over the bubble's ink
    // edge at x 225: the tail opens into the bubble instead of being fenced off.
    c.fillTriangle({223, 55}, {232, 66}, {223, 73}, pal::White);
    Words w = lettering(14, pal::Ink);
    // Dark letters on a white panel need no outline of their own.
    w.outline = kClear;
    w.lineGap = 4;
    const Canvas t = wordsFit(sink, text, lang, w, 208, 104);
    // Centred on the 226-pixel bubble, not on the 236-pixel canvas that includes the tail. A text
    // of the full 208 x 104 covers x 9 to 216 and y 12 to 115, clear of the grey strip.
    c.blit(t, 113 - t.width() / 2, 64 - t.height() / 2);
    return c;
}

}  // namespace

void missions(AssetSink& sink) {
    for (int kind = 1; kind <= 11; ++kind) {
        const Localized& text = kOffers[kind - 1];
        localized(
            sink, "mission/mission_text" + std::to_string(kind) + ".png", 1,
            [&](Lang l) { return offer(sink, pick(text, l), l); },
            "mission " + std::to_string(kind) + " offer in the agent's speech bubble: \"" +
                std::string(text.en) + "\"");
    }
}

}  // namespace assetgen::ui
