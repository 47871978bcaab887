#pragma once
// What must hold at every moment of play, whatever the player does: checked by the monkey
// every simulated second (and by the "check" step). Each check reads what a player's
// session leaves behind: the money counters, the store, the labels, the scene tree and the
// game scene's popup state.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Harness;
}

class InvariantCheck {
  public:
    // A scene tree of more than `nodeLimit` nodes is a leak.
    explicit InvariantCheck(size_t nodeLimit = kDefaultNodeLimit);

    // What broke, one line each; empty when everything holds. Remembers the levels seen, so
    // a later check can tell that one fell.
    std::vector<std::string> Check(eng::Harness& h);

    // The most nodes a check has counted; how many checks found a popup open.
    size_t mostNodes() const { return mostNodes_; }
    long popupChecks() const { return popupChecks_; }

    // Far above the game's own (about 430 nodes on a late game with every robber walking
    // and a panel open), far below a leak that adds a node every few seconds for an hour.
    static constexpr size_t kDefaultNodeLimit = 2000;

  private:
    void CheckCounters(eng::Harness& h, std::vector<std::string>& broken);
    void CheckLevels(eng::Harness& h, std::vector<std::string>& broken);
    void CheckTree(eng::Harness& h, std::vector<std::string>& broken);

    size_t nodeLimit_;
    size_t mostNodes_ = 0;
    long popupChecks_ = 0;
    std::map<std::string, int> levels_;  // stored levels at the last check
    int retireCount_ = -1;               // stored "RetireCount" at the last check
};

// The trap of a popup gone with the game still modal (taps and tabs dead): what is wrong,
// or "" when a popup is on screen or the modal flag is clear. The runner also checks it
// at the end of every scenario.
std::string ModalTrap(eng::Harness& h);

// True when `text` shows a NaN ("nan", "NaN", "-nan" as a word of its own).
bool ShowsNaN(const std::string& text);
