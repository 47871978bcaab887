#include "engine/device/Random.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace eng {

int Random::uniform(int lo, int hi) {
    if (lo > hi) {
        eng::log("Random: uniform(%d, %d) has its bounds reversed; drawing from [%d, %d]", lo, hi,
                 hi, lo);
        std::swap(lo, hi);
    }
    if (!scripted_.empty()) {
        int v = scripted_.front();
        scripted_.pop_front();
        if (v < lo || v > hi) {
            int clamped = std::clamp(v, lo, hi);
            eng::log("Random: scripted draw %d is outside [%d, %d]; using %d", v, lo, hi, clamped);
            v = clamped;
        }
        return v;
    }
    // Rejection sampling over the top of the generator's range, so every value of the
    // span is equally likely and the result depends only on the 64-bit stream.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t limit = std::numeric_limits<uint64_t>::max() -
                     std::numeric_limits<uint64_t>::max() % span;  // a multiple of span
    uint64_t x;
    do {
        x = gen_();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

void Random::script(std::vector<int> values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

uint64_t Random::entropySeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace eng
