#pragma once
// The game scene from a new or prepared save, for the crew's tests.
#include <string>
#include <vector>

#include "game/crew/Robber.h"
#include "tests/game/GameFixture.h"

class CrewTest : public GameTest {
  protected:
    // A save in which robbers 1..levels.size() have these levels and `rows` rows show.
    static std::function<void(eng::Store&)> Crew(std::vector<int> levels, int rows) {
        return Levels("Rob", std::move(levels), rows);
    }
    // All 28 hired, at `level`.
    static std::function<void(eng::Store&)> WholeCrew(int level = 1) {
        return Crew(std::vector<int>(Robber::kCount, level), Robber::kCount);
    }

    Robber& R(int number) const { return crew().robber(number - 1); }
};
