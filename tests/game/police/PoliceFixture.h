#pragma once
// The game scene for the police's tests: robbers hired, draws scripted, and a few looks.
#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Sprite.h"
#include "game/police/PoliceFeature.h"
#include "tests/game/GameFixture.h"

class PoliceTest : public GameTest {
  protected:
    // A save with robbers 1..levels.size() at these levels (and the next row to hire), the
    // first roulette already offered so that none comes uninvited.
    static std::function<void(eng::Store&)> Crew(std::vector<int> levels) {
        const int rows = static_cast<int>(levels.size()) + 1;
        auto crew = Levels("Rob", std::move(levels), rows > 28 ? 28 : rows);
        return [crew](eng::Store& s) {
            crew(s);
            s.setBool("FirstRoulet", true);
        };
    }
    // The next draws of the game's one random source.
    void Draws(std::vector<int> values) { h->context().random().script(std::move(values)); }
    Robber& R(int number) const { return crew().robber(number - 1); }
    // Robber `number` stands still, homebound (or `state`), with its feet at `at`.
    void Park(int number, eng::Vec2 at, RobberState state = RobberState::Homebound) {
        Robber& r = R(number);
        r.figure->stopAllActions();
        r.figure->setPosition(at);
        r.state = state;
    }
    bool Scheduled(const timer::Timer& t) const { return frame().IsScheduled(t); }
};
