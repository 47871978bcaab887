/*
 * Keeps achievements and scores as text rows in the save and reads them back through one strict
 * number parser, so a row that does not parse counts as not there. Unlocking checks the stored
 * date first, writes a new one and then raises the toast; submitting compares with the current
 * best list, writes the row and trims the board. Nothing is cached: each query reads the store
 * again.
 */
#include "game/services/local/LocalGames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/store/Store.h"
#include "game/services/local/Catalogue.h"

namespace {

constexpr const char* kAchievementTable = "achievements";
constexpr const char* kScoreTable = "scores";

// A whole number written by us; anything else in the table (a damaged or edited save)
// reads as absent.
std::optional<long long> ParseWhole(std::string_view text) {
    long long n = 0;
    // from_chars takes no leading space or plus sign, and the end check below turns away trailing
    // text: "12x" stops after the 2 and gives nullopt, while "0000000450" gives 450.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// "<board>/<score>", the score zero-padded so the rows sort by it.
std::string ScoreKey(int board, int score) {
    char key[32];
    // Ten digits hold the largest int, 2147483647. Board 2 with 450 gives "2/0000000450";
    // unpadded, "2/90" would sort after "2/450".
    std::snprintf(key, sizeof key, "%d/%010d", board, score);
    return key;
}

}  // namespace

LocalGames::LocalGames(eng::Context& ctx) : ctx_(ctx) {}

LocalGames::~LocalGames() = default;

bool LocalGames::Unlock(int id) {
    if (!games::Achievement(id)) {
        eng::log("Games: there is no achievement %d", id);
        return false;
    }
    // A damaged date reads as locked, so the unlock then goes through and overwrites it.
    if (UnlockedAt(id)) return false;
    const auto now = static_cast<long long>(ctx_.clock().now());
    ctx_.store().setRow(kAchievementTable, std::to_string(id), std::to_string(now));
    eng::log("Games: achievement %d unlocked", id);
    ShowToast(id);
    return true;
}

std::optional<std::time_t> LocalGames::UnlockedAt(int id) const {
    std::string value;
    if (!games::Achievement(id) ||
        !ctx_.store().getRow(kAchievementTable, std::to_string(id), value))
        return std::nullopt;
    auto at = ParseWhole(value);
    if (!at || *at < 0) return std::nullopt;
    return static_cast<std::time_t>(*at);
}

int LocalGames::UnlockedCount() const {
    int n = 0;
    for (int id = 1; id <= games::kAchievementCount; ++id) n += UnlockedAt(id) ? 1 : 0;
    return n;
}

void LocalGames::Submit(int board, int score) {
    if (!games::BoardName(board) || score < 0) {
        eng::log("Games: score %d for board %d ignored", score, board);
        return;
    }
    eng::Store& store = ctx_.store();
    std::string ignored;
    const std::string key = ScoreKey(board, score);
    if (store.getRow(kScoreTable, key, ignored)) return;  // reached before: keep that date
    const auto best = Best(board);
    // Once the list is full a score must beat the lowest one kept; with fewer than five it goes in
    // whatever its size.
    if (static_cast<int>(best.size()) >= kBestKept && score <= best.back().score) return;
    store.setRow(kScoreTable, key, std::to_string(static_cast<long long>(ctx_.clock().now())));
    // Only the best few stay.
    const std::string prefix = std::to_string(board) + "/";
    int kept = 0;
    auto rows = store.rows(kScoreTable);
    // Walking backwards meets the board's highest scores first, as the keys sort upwards; from the
    // sixth on they are erased.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) continue;
        if (++kept > kBestKept) store.eraseRow(kScoreTable, it->first);
    }
}

std::vector<LocalGames::Score> LocalGames::Best(int board) const {
    std::vector<Score> best;
    if (!games::BoardName(board)) return best;
    const std::string prefix = std::to_string(board) + "/";
    for (const auto& [key, value] : ctx_.store().rows(kScoreTable)) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        auto score = ParseWhole(std::string_view(key).substr(prefix.size()));
        auto at = ParseWhole(value);
        // The range is checked while the score is still a long long, so the cast to int below
        // cannot change it.
        if (!score || !at || *score < 0 || *score > std::numeric_limits<int>::max() || *at < 0)
            continue;
        best.push_back({static_cast<int>(*score), static_cast<std::time_t>(*at)});
    }
    std::sort(best.begin(), best.end(),
              [](const Score& a, const Score& b) { return a.score > b.score; });
    if (best.size() > static_cast<size_t>(kBestKept)) best.resize(kBestKept);
    return best;
}

std::string LocalGames::Date(std::time_t at) const {
    std::tm local{};
    if (!localtime_r(&at, &local)) return "";
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    return text;
}
