#pragma once
// The game's one source of randomness: uniform integers in an inclusive range.
// The mapping from the generator's bits to a range is our own, so a seed gives the
// same draws on every platform and standard library.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = kDefaultSeed) : gen_(seed) {}

    // Restarts the generator; queued scripted draws are kept.
    void seed(uint64_t seed) { gen_.seed(seed); }

    // A uniform integer in [lo, hi], both included. lo > hi is treated as [hi, lo]
    // (logged). Scripted draws come first; one outside the range is clamped into it
    // (logged), so a test script can never make the game index out of bounds.
    int uniform(int lo, int hi);

    // Queues exact draws for tests, returned by the next uniform() calls in order.
    void script(std::vector<int> values);
    size_t scriptedLeft() const { return scripted_.size(); }

    // A seed from the operating system's entropy, for a real run.
    static uint64_t entropySeed();

    static constexpr uint64_t kDefaultSeed = 0x51524e5f5345454dULL;

  private:
    std::mt19937_64 gen_;
    std::deque<int> scripted_;
};

}  // namespace eng
