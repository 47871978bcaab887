#include "SaveCheck.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "Text.h"
#include "engine/store/Portable.h"
#include "game/economy/GameData.h"

namespace server {

namespace {

// Float sums and products of the game drift by a few ulps; a forged figure is off by far
// more.
constexpr double kSlack = 1.0 + 1e-4;
// Gems from events (presents, buff taps, officers) are random; far more than a year of
// play brings.
constexpr double kEventGems = 5000;

template <class T>
std::optional<T> Setting(const eng::PortableSave& save, const std::string& key) {
    auto it = save.settings.find(key);
    if (it == save.settings.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

int Int(const eng::PortableSave& save, const std::string& key, int otherwise = 0) {
    return Setting<int>(save, key).value_or(otherwise);
}

double Gold(const eng::PortableSave& save, const std::string& key) {
    return static_cast<double>(Setting<float>(save, key).value_or(0.0f));
}

// Gold a PC of base price p costs for levels 1..n: p (1.7^n - 1) / 0.7.
double PcCost(double p, int n) {
    return n <= 0 ? 0 : p * (std::pow(1.7, n) - 1) / 0.7;
}
// A robber's: p (n + 0.2 n (n - 1)).
double RobberCost(double p, int n) {
    return n <= 0 ? 0 : p * (n + 0.2 * n * (n - 1.0));
}

int RetireBonus(int floor) {
    int t = static_cast<int>(GameData::RetirePrice(floor) * 10);
    if (t % 10 >= 5) t += 10;
    return std::max(0, t / 10);
}

}  // namespace

std::string CheckSave(const std::string& bytes, SaveFacts& facts, const SaveFacts* previous,
                      bool resolving, int64_t now) {
    eng::PortableSave save;
    if (std::string why = eng::readPortable(bytes, save); !why.empty()) return "the save " + why;
    SaveFacts f;
    f.floor = Int(save, "BuildLevel", 1);
    f.company = Int(save, "UpgradeLv");
    f.endings = Int(save, "EndingCount");
    f.retirements = Int(save, "RetireCount");
    f.gems = Int(save, "GlobalGem");
    f.totalGold = Gold(save, "TotalGold");
    f.allTotalGold = Gold(save, "AllTotalGold");
    if (f.floor < 1 || f.company < 0 || f.endings < 0 || f.retirements < 0 || f.gems < 0)
        return "a count below zero";
    if (!std::isfinite(f.totalGold) || !std::isfinite(f.allTotalGold) || f.totalGold < 0 ||
        f.allTotalGold < 0)
        return "gold that is not a real amount";
    if (f.totalGold > f.allTotalGold * kSlack) return "more gold this run than over all time";
    // The floor rule: a floor is reached only with the gold of its threshold.
    if (f.floor > 1 && GameData::UpgradeBuild(f.floor - 1) > f.totalGold * kSlack)
        return "floor " + std::to_string(f.floor) + " without the gold it takes";
    if (f.endings > f.retirements + 1) return "more endings than runs";
    // What this run bought cannot cost more than this run earned (the first PC level and
    // the first safe box level come free with every run).
    double spent = 0;
    for (int i = 0; i < kHackingCount; ++i) {
        const int n = Int(save, "Hack" + std::to_string(i + 1) + "Level");
        if (n < 0) return "a PC level below zero";
        spent += PcCost(g_HackingData[i].price, i == 0 ? n - 1 : n);
    }
    for (int i = 0; i < kRobCount; ++i) {
        const int n = Int(save, "Rob" + std::to_string(i + 1) + "Level");
        if (n < 0) return "a robber level below zero";
        spent += RobberCost(g_RobData[i].price, n);
    }
    const int box = Int(save, "SafeLevel", 1);
    for (int k = 1; k < std::min(box, 400); ++k) spent += GameData::boxPrice(static_cast<float>(k));
    if (box >= 400) spent = INFINITY;
    if (spent > f.totalGold * kSlack + 1) return "levels that cost more than the run earned";

    // Each board's best: the state and the save's own kept scores ("<board>/<score>").
    const auto reached = [&](int board, int64_t score) {
        switch (board) {
            case kBoardFloor:
                return score <= 1 || GameData::UpgradeBuild(static_cast<int>(std::min<int64_t>(
                                         score - 1, 100000))) <= f.allTotalGold * kSlack;
            case kBoardCompany:
                return score <= f.company;
            default:
                return score <= f.endings;
        }
    };
    f.best[kBoardFloor] = {f.floor, 0};
    f.best[kBoardCompany] = {f.company, 0};
    f.best[kBoardEndings] = {f.endings, 0};
    if (auto it = save.tables.find("scores"); it != save.tables.end()) {
        for (const auto& [key, at] : it->second) {
            const size_t slash = key.find('/');
            int64_t board = 0, score = 0, when = 0;
            if (slash == std::string::npos || !ParseCount(key.substr(0, slash), board) ||
                !ParseCount(key.substr(slash + 1), score) || !ParseCount(at, when) || board < 1 ||
                board > kBoardCount)
                return "a damaged score row";
            if (!reached(static_cast<int>(board), score))
                return "a score of " + std::to_string(score) + " on board " +
                       std::to_string(board) + " that the save cannot have reached";
            auto& best = f.best[static_cast<int>(board)];
            if (score > best.first ||
                (score == best.first && when && (!best.second || when < best.second)))
                best = {score, when};
        }
    }
    // Gems: the company upgrade's levels cost 3 n each; gems come from the start, the
    // retirements and the events.
    const double companyGems = 1.5 * f.company * (f.company - 1.0);
    const double gemsPossible =
        10 +
        f.retirements * static_cast<double>(RetireBonus(static_cast<int>(
                            std::min<int64_t>(f.best[kBoardFloor].first, 100000)))) +
        kEventGems;
    if (companyGems + f.gems > gemsPossible) return "more gems than the game can have given";

    if (auto it = save.tables.find("achievements"); it != save.tables.end()) {
        for (const auto& [key, at] : it->second) {
            int64_t id = 0, when = 0;
            if (!ParseCount(key, id) || !ParseCount(at, when) || id < 1 || id > 13)
                return "a damaged achievement row";
            if (when > now + 86400) return "an achievement unlocked in the future";
            f.achievements[static_cast<int>(id)] = when;
        }
    }
    // Counts never fall without a retirement (a conflict resolved for this device's save
    // may take the game back, by the player's choice).
    if (previous && !resolving) {
        if (f.retirements < previous->retirements || f.endings < previous->endings ||
            f.company < previous->company || f.allTotalGold * kSlack < previous->allTotalGold)
            return "counts that fell";
        if (f.retirements == previous->retirements &&
            (f.floor < previous->floor || f.totalGold * kSlack < previous->totalGold))
            return "a run that went back without a retirement";
    }
    facts = std::move(f);
    return "";
}

}  // namespace server
