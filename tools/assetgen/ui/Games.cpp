// The desktop's games service in the game's own pictures: the two screens' title bars,
// the achievement rows (unlocked and locked look nothing alike), the leaderboards'
// plates and places, and the unlock toast. The names and lines come from the service's
// own catalogue, so the pictures and the game never disagree on a word. Sizes are art
// pixels; the game draws every picture here at scale 2 and lays them out in
// game/services/local/Screens.cpp.
#include <cstdio>

#include "font/PixelText.h"
#include "game/services/local/Catalogue.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Parts.h"
#include "ui/Style.h"

namespace assetgen::ui {

namespace {

constexpr int kW = 369;        // every plate: the 738-unit-wide screen less two margins
constexpr int kRowH = 44;      // an achievement row
constexpr int kWell = 40;      // the icon well at a plate's left
constexpr int kTextX = 48;     // where a row's words start
constexpr int kTextW = 244;    // and how wide they may run
constexpr int kWindowX = 298;  // the right-hand window (a date, "Locked", a score)
constexpr int kBoardH = 44;    // a board's name plate
constexpr int kScoreH = 26;    // one of a board's best scores
constexpr int kToastH = 68;

::Language gameLanguage(Lang lang) {
    return lang == Lang::Ko   ? ::Language::Korean
           : lang == Lang::Ja ? ::Language::Japanese
                              : ::Language::English;
}

std::string_view say(const games::Text& text, Lang lang) {
    return text.in(gameLanguage(lang));
}

void iconWell(Canvas& c, int x, int y, int size, Rgba fill, const Canvas& icon) {
    sunkenBox(c, x, y, size, size, fill, 2);
    blitCentred(c, icon, x + size / 2, y + size / 2);
}

// The bright look of everything won: steel with a gold trim and a lit trophy.
Canvas unlockedRow() {
    Canvas c(kW, kRowH);
    raisedBox(c, 0, 0, kW, kRowH, ramp::Steel, 3, 2);
    c.hline(3, kW - 4, 1, pal::Gold3);
    iconWell(c, 3, 2, kWell, pal::Orange0, icon::trophy().scaled(2));
    sunkenBox(c, kWindowX, 9, kW - 4 - kWindowX, 24, pal::Night0, 2);
    rivets(c, 0, 0, kW, kRowH - 2, 2, ramp::Steel);
    return c;
}

// Locked: a dark, hatched plate and the trophy as a grey shadow under a padlock.
Canvas lockedRow() {
    Canvas c(kW, kRowH);
    c.fillRoundRect(0, 0, kW, kRowH, 3, pal::Ink);
    c.fillRoundRect(1, 1, kW - 2, kRowH - 2, 2, pal::Grey0);
    for (int x = 6; x < kW - 2; x += 6) c.line(x, kRowH - 3, x + 8, 2, pal::Night1);
    Canvas shadow = icon::trophy().scaled(2);
    shadow.map([](Rgba p) { return p.a ? (p == pal::Ink ? pal::Ink : pal::Grey1) : p; });
    shadow.blit(padlock(), shadow.width() - 12, shadow.height() - 13);
    iconWell(c, 3, 2, kWell, pal::Black, shadow);
    sunkenBox(c, kWindowX, 9, kW - 4 - kWindowX, 24, pal::Black, 2);
    return c;
}

// An achievement's name in the heavy face over its line in the plain one.
Canvas achievementWords(AssetSink& sink, const games::AchievementInfo& a, Lang lang) {
    Canvas c(kTextW, 36);
    Words name = heading(lang, 14, 18, pal::Gold4, pal::Gold3);
    name.align = TextStyle::Align::Left;
    const Canvas n = wordsFit(sink, say(a.name, lang), lang, name, kTextW, 18);
    c.blit(n, 0, 9 - n.height() / 2);
    Words line = lettering(12, pal::Grey5);
    line.align = TextStyle::Align::Left;
    const Canvas l = wordsFit(sink, say(a.line, lang), lang, line, kTextW, 15);
    c.blit(l, 0, 27 - l.height() / 2);
    return c;
}

Canvas titleBar(AssetSink& sink, const games::Text& title, const Canvas& icon, Lang lang) {
    Canvas c(kW, 50);
    raisedBox(c, 0, 0, kW, 50, ramp::Blue, 3, 3);
    c.hline(3, kW - 4, 1, pal::Gold3);
    c.hline(3, kW - 4, 2, pal::Gold1);
    iconWell(c, 4, 4, 40, pal::Night0, icon);
    Words w = heading(lang, 28, 24, pal::Gold4, pal::Gold3);
    w.align = TextStyle::Align::Left;
    // The count and the close button take the right-hand 110.
    const Canvas t = wordsFit(sink, say(title, lang), lang, w, 200, 26);
    c.blit(t, 54, 24 - t.height() / 2);
    return c;
}

Canvas boardPlate() {
    Canvas c(kW, kBoardH);
    raisedBox(c, 0, 0, kW, kBoardH, ramp::Blue, 3, 2);
    c.hline(3, kW - 4, 1, pal::Gold3);
    iconWell(c, 3, 2, kWell, pal::Night0, icon::podium().scaled(2));
    sunkenBox(c, kWindowX - 20, 9, kW - 4 - kWindowX + 20, 24, pal::Night0, 2);
    return c;
}

Canvas scoreLine(bool filled) {
    Canvas c(kW, kScoreH);
    c.fillRoundRect(0, 0, kW, kScoreH, 2, pal::Ink);
    c.fillRoundRect(1, 1, kW - 2, kScoreH - 2, 1, filled ? pal::Night1 : pal::Night0);
    if (filled) c.hline(2, kW - 3, 1, pal::Blue1);
    for (int x = 40; x < kW - 4; x += 4) c.put(x, kScoreH / 2, filled ? pal::Blue1 : pal::Night1);
    return c;
}

// The places: gold, silver and bronze medals for the first three, steel for the rest.
Canvas placeMedal(int place) {
    const Ramp r = place == 1   ? ramp::Gold
                   : place == 2 ? ramp::Grey
                   : place == 3 ? ramp::Orange
                                : ramp::Steel;
    Canvas c(22, 22);
    c.fillCircle(10, 10, 10, pal::Ink);
    c.fillCircle(10, 10, 9, r.mid);
    c.fillCircle(10, 10, 7, r.light);
    c.put(6, 5, r.shine), c.put(5, 6, r.shine), c.put(7, 4, r.shine);
    font::PixelStyle s;
    s.top = pal::White;
    s.bottom = pal::Grey5;
    blitCentred(c, font::pixelText(std::to_string(place), s), 11, 11);
    return c;
}

Canvas toastPlate() {
    Canvas c(kW, kToastH);
    dialogFrame(c);
    iconWell(c, 7, 12, 44, pal::Orange0, icon::trophy().scaled(2));
    return c;
}

}  // namespace

void gamesService(AssetSink& sink) {
    sink.picture("ui/games/row.png", unlockedRow(), 2,
                 "games service: an unlocked achievement's row, steel and gold with a lit "
                 "trophy and the window for its date");
    sink.picture("ui/games/row_locked.png", lockedRow(), 2,
                 "games service: a locked achievement's row, dark and hatched, the trophy a "
                 "grey shadow under a padlock");
    sink.picture("ui/games/board.png", boardPlate(), 2,
                 "games service: a leaderboard's name plate with a podium and the best "
                 "score's window");
    sink.picture("ui/games/score.png", scoreLine(true), 2,
                 "games service: one of a board's best scores, its place, score and date "
                 "written by the game");
    sink.picture("ui/games/score_empty.png", scoreLine(false), 2,
                 "games service: a board's place not reached yet");
    for (int place = 1; place <= 5; ++place)
        sink.picture("ui/games/place_" + std::to_string(place) + ".png", placeMedal(place), 2,
                     "games service: the medal of place " + std::to_string(place));
    sink.picture("ui/games/toast.png", toastPlate(), 2,
                 "games service: the unlock toast's frame with its trophy");

    localized(
        sink, "games/title_achievements.png", 2,
        [&](Lang l) {
            return titleBar(sink, games::kAchievementsTitle, icon::trophy().scaled(2), l);
        },
        "games service: the achievements screen's title bar");
    localized(
        sink, "games/title_leaderboards.png", 2,
        [&](Lang l) {
            return titleBar(sink, games::kLeaderboardsTitle, icon::podium().scaled(2), l);
        },
        "games service: the leaderboards screen's title bar");
    for (int id = 1; id <= games::kAchievementCount; ++id) {
        char name[40];
        std::snprintf(name, sizeof name, "games/achievement_%02d.png", id);
        const games::AchievementInfo& a = *games::Achievement(id);
        localized(
            sink, name, 2, [&](Lang l) { return achievementWords(sink, a, l); },
            std::string("games service: the name and line of the achievement \"") + a.name.english +
                "\"");
    }
    for (int b = 1; b <= games::kBoardCount; ++b) {
        const games::Text& board = *games::BoardName(b);
        localized(
            sink, "games/board_" + std::to_string(b) + ".png", 2,
            [&](Lang l) {
                Words w = heading(l, 14, 18, pal::Gold4, pal::Gold3);
                w.align = TextStyle::Align::Left;
                return textBlock(sink, say(board, l), l, kWindowX - 24 - 48, 20, w);
            },
            std::string("games service: the board name \"") + board.english + "\"");
    }
    const struct {
        const char* file;
        const games::Text& text;
        int width;
        Rgba colour;
    } words[] = {{"games/unlocked.png", games::kUnlockedToast, kTextW, pal::Gold4},
                 {"games/locked.png", games::kLocked, kW - 8 - kWindowX, pal::Grey3},
                 {"games/no_score.png", games::kNoScore, 200, pal::Grey3}};
    for (const auto& w : words)
        localized(
            sink, w.file, 2,
            [&](Lang l) {
                Words s = heading(l, 14, 14, w.colour);
                s.align = TextStyle::Align::Left;
                return textBlock(sink, say(w.text, l), l, w.width, 16, s);
            },
            std::string("games service: the words \"") + w.text.english + "\"");
}

}  // namespace assetgen::ui
