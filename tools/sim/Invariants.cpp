#include "Invariants.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/GameScene.h"
#include "game/state/KeyCatalogue.h"
#include "game/state/Money.h"

namespace {

std::string Figure(double v) {
    char buf[48];
    // Nine significant digits are enough to tell any two floats apart, so a tiny negative amount
    // isn't shown as 0.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The running game scene, if the game has got that far.
GameScene* RunningGame(eng::Harness& h) {
    eng::Scene* scene = h.scene();
    if (!scene) return nullptr;
    // Only direct children of the scene are searched, so a game scene nested deeper would not be
    // found.
    for (const auto& child : scene->children()) {
        if (auto* game = dynamic_cast<GameScene*>(child.get())) return game;
    }
    return nullptr;
}

}  // namespace

bool ShowsNaN(const std::string& text) {
    // Written as i + 3 <= size because size() - 3 would wrap round to a huge number for texts
    // shorter than three characters.
    for (size_t i = 0; i + 3 <= text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != 'n' ||
            std::tolower(static_cast<unsigned char>(text[i + 1])) != 'a' ||
            std::tolower(static_cast<unsigned char>(text[i + 2])) != 'n')
            continue;
        // A word of its own: "finance" is no NaN.
        const bool startsWord = i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]));
        // Only letters join a word, so "-nan" and "nan%" count as NaN.
        const bool endsWord =
            i + 3 == text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 3]));
        if (startsWord && endsWord) return true;
    }
    return false;
}

InvariantCheck::InvariantCheck(size_t nodeLimit) : nodeLimit_(nodeLimit) {}

std::vector<std::string> InvariantCheck::Check(eng::Harness& h) {
    std::vector<std::string> broken;
    // Leaves before anything is read, so the remembered levels stay as they were.
    if (!h.ok()) return {"the save is not open"};
    CheckCounters(h, broken);
    CheckLevels(h, broken);
    CheckTree(h, broken);
    return broken;
}

void InvariantCheck::CheckCounters(eng::Harness& h, std::vector<std::string>& broken) {
    const struct {
        const char* name;
        float value;
    } counters[] = {{"pGold", pGold}, {"pTotalGold", pTotalGold}, {"pAllTotalGold", pAllTotalGold}};
    for (const auto& c : counters) {
        if (std::isnan(c.value)) broken.push_back(std::string(c.name) + " is NaN");
        // Every comparison with NaN is false, so a NaN counter is reported once, not as negative
        // too.
        if (c.value < 0)
            broken.push_back(std::string(c.name) + " is negative (" + Figure(c.value) + ")");
    }
    eng::Store& store = h.store();
    for (const CatalogueKey& k : CatalogueKeys()) {
        if (k.type != StoredType::Float && k.type != StoredType::Double) continue;
        // A key that was never saved is skipped rather than judged by a default value.
        if (!store.has(k.name)) continue;
        const double v =
            k.type == StoredType::Float ? store.getFloat(k.name) : store.getDouble(k.name);
        if (std::isnan(v)) broken.push_back("the stored " + k.name + " is NaN");
    }
    if (const float gold = store.getFloat(key::Gold.name); gold < 0)
        broken.push_back("the stored Gold is negative (" + Figure(gold) + ")");
    for (eng::Label* l : h.labels()) {
        if (ShowsNaN(l->string())) broken.push_back("a label shows \"" + l->string() + "\"");
    }
}

void InvariantCheck::CheckLevels(eng::Harness& h, std::vector<std::string>& broken) {
    eng::Store& store = h.store();
    // The remembered count starts at -1, so the first check clears a map that is still empty.
    const int retired = store.getInt(key::RetireCount.name);
    // Retiring starts the run again from nothing: the levels before it no longer count.
    if (retired > retireCount_) levels_.clear();
    retireCount_ = retired;
    for (const std::string& k : LevelKeys()) {
        const int now = store.getInt(k);
        // emplace leaves an existing entry alone, so `it` still holds the level of the last check.
        // With 5 remembered and 3 stored now, the fall is reported.
        auto [it, first] = levels_.emplace(k, now);
        if (!first && now < it->second) {
            broken.push_back(k + " fell from " + std::to_string(it->second) + " to " +
                             std::to_string(now));
        }
        // Updated after a fall too, so the same fall is reported by one check only.
        it->second = now;
    }
}

void InvariantCheck::CheckTree(eng::Harness& h, std::vector<std::string>& broken) {
    eng::Scene* scene = h.scene();
    if (!scene) return;
    size_t nodes = 1;
    std::set<std::string> doubled;
    scene->forEachDescendant([&](eng::Node& n) {
        ++nodes;
        std::set<std::string> keys;
        for (const std::string& k : n.scheduledKeys()) {
            if (!keys.insert(k).second) doubled.insert(k + " on " + n.describe());
        }
    });
    mostNodes_ = std::max(mostNodes_, nodes);
    for (const std::string& d : doubled) broken.push_back("the timer " + d + " runs twice");
    if (nodes > nodeLimit_) {
        broken.push_back("the scene holds " + std::to_string(nodes) + " nodes (at most " +
                         std::to_string(nodeLimit_) + ")");
    }

    GameScene* game = RunningGame(h);
    if (!game) return;
    // The timers the game names run on the game scene, one of each: the same name on
    // another node of the scene would be a second one.
    std::set<std::string> sceneTimers;
    for (const std::string& k : game->scheduledKeys()) sceneTimers.insert(k);
    game->forEachDescendant([&](eng::Node& n) {
        for (const std::string& k : n.scheduledKeys()) {
            if (sceneTimers.count(k))
                broken.push_back("the timer " + k + " runs on the scene and on " + n.describe());
        }
    });
    // The income figures every gain is multiplied from.
    const Income& in = game->income;
    const struct {
        const char* name;
        float value;
    } figures[] = {{"the PCs' tap income", in.tapIncomeTotal},
                   {"the crew's gold per second", in.crewGoldPerSecond},
                   {"the taps' gold this second", in.tapGoldThisSecond},
                   {"the company multiplier", in.companyIncomeMultiplier},
                   {"the shown tap income", in.ShownTapIncome()},
                   {"the shown crew income", in.ShownCrewIncome()}};
    for (const auto& f : figures) {
        if (std::isnan(f.value)) broken.push_back(std::string(f.name) + " is NaN");
    }
    if (!game->frame.popups.Listed().empty()) ++popupChecks_;
    if (std::string trap = ModalTrap(h); !trap.empty()) broken.push_back(trap);
}

std::string ModalTrap(eng::Harness& h) {
    // A game that has quit (the window closed, the exit prompt's yes) takes no more taps:
    // no player meets what its flags say.
    if (h.director().isEnded()) return "";
    GameScene* game = RunningGame(h);
    if (!game || !game->frame.ModalOpen()) return "";
    // The safe box's popup stays out of the list (other popups' closing must not take it,
    // and the gold with it), and so does the roulette.
    bool shown = game->safe.PopupShowing() || game->police.roulette.showing();
    for (const auto& popup : game->frame.popups.Listed()) {
        shown = shown || (popup && popup->root() == h.scene() && popup->isVisibleInTree());
    }
    return shown ? "" : "the modal flag is set with no popup on screen";
}
