#pragma once
// The 28 robbers of one run, index = number - 1. The scene owns one from its start;
// retirement replaces it by a new one (its robbers' figures leave the street with it).
#include <array>

#include "game/crew/Robber.h"

namespace eng {
class Context;
}

class RobManager {
  public:
    explicit RobManager(eng::Context& ctx) : ctx_(ctx) {}
    RobManager(const RobManager&) = delete;
    RobManager& operator=(const RobManager&) = delete;

    // CreateRobber(i + 1) for every robber.
    void AllCreate();

    Robber& at(int index) { return robbers_.at(static_cast<size_t>(index)); }
    const Robber& at(int index) const { return robbers_.at(static_cast<size_t>(index)); }

    // The hired robbers' gold per second added up in robber order: what the scene's crew
    // gold per second must equal.
    float TotalGoldPerSecond() const;
    // How many robbers are hired (they are hired in number order).
    int HiredCount() const;

  private:
    eng::Context& ctx_;
    std::array<Robber, Robber::kCount> robbers_;
};
