#pragma once
// The players' own draws (the monkey's, the bot's), apart from the game's: splitmix64,
// small, fast, and the same on every standard library, so one seed plays one game.
#include <cstdint>

class Draws {
  public:
    explicit Draws(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }

  private:
    uint64_t state_;
};
