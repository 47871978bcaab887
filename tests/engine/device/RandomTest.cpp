/*
 * Pins down the random generator: repeatable from a seed, inclusive at both ends of the range,
 * evenly spread, and able to play back scripted values first. The draws helper collects several
 * uniform() results so that whole sequences can be compared between generators.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/device/Random.h"

using eng::Random;

namespace {

std::vector<int> draws(Random& r, int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.uniform(lo, hi));
    return out;
}

TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    Random a(42), b(42), c(43);
    std::vector<int> first = draws(a, 8, 1, 100);
    EXPECT_EQ(first, draws(b, 8, 1, 100));
    EXPECT_NE(first, draws(c, 8, 1, 100));
    // Pinned (worked out apart from this code): the mapping is ours, so these hold on
    // every platform and standard library.
    EXPECT_EQ(first, (std::vector<int>{7, 25, 51, 63, 82, 29, 37, 45}));
    a.seed(42);
    EXPECT_EQ(draws(a, 8, 1, 100), first);
}

TEST(Random, DrawsStayInTheirRangeAndReachBothEnds) {
    struct Case {
        int lo, hi;
    };
    // Covers a single-value range, negative bounds, and the full int range, whose width does not
    // fit in an int.
    const Case cases[] = {
        {0, 1}, {1, 6}, {-3, 3}, {5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    Random r(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.uniform(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // Widened before subtracting, as INT_MAX - INT_MIN would overflow. Small ranges must show
        // every value; 2000 draws from the full range should hardly repeat.
        if (static_cast<long long>(c.hi) - c.lo < 100) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
        } else {
            EXPECT_GT(seen.size(), 1990u);
        }
    }
}

TEST(Random, DrawsAreEvenlySpread) {
    Random r(1);
    int counts[6] = {};
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++counts[r.uniform(1, 6) - 1];
    // Each face is expected 10000 times, give or take 500; the fixed seed makes the outcome
    // repeatable.
    for (int c : counts) EXPECT_NEAR(c, n / 6, n / 6 * 0.05);
}

TEST(Random, ScriptedDrawsComeFirstAndAreClampedIntoRange) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    Random scripted(42), plain(42);
    // 3 fits 1..100 and passes silently, 250 becomes 100, and -4 becomes 0 in 0..2; only the two
    // clamped values are logged.
    scripted.script({3, 250, -4});
    EXPECT_EQ(scripted.uniform(1, 100), 3);
    EXPECT_EQ(scripted.uniform(1, 100), 100);
    EXPECT_EQ(scripted.uniform(0, 2), 0);
    EXPECT_EQ(scripted.scriptedLeft(), 0u);
    // plain has the same seed and no script, so equal sequences show that scripted values leave
    // the generator's state alone.
    EXPECT_EQ(draws(scripted, 4, 1, 100), draws(plain, 4, 1, 100)) << "the script used up draws";
    // Bounds given the wrong way round still yield a number, plus the third log line.
    EXPECT_EQ(scripted.uniform(10, 1) >= 1, true);
    // The sink holds a reference to the local lines, so it must be removed before the test
    // returns.
    eng::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("250"), std::string::npos);
    EXPECT_NE(lines[1].find("-4"), std::string::npos);
    EXPECT_NE(lines[2].find("reversed"), std::string::npos);
}

}  // namespace
