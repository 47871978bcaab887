/*
 * Checks that numbers survive being written as text and read back. Values go through shortestText
 * and are parsed by the C library or by parseNumberText, then compared as bits, since == treats -0
 * and 0 as equal. The parser is also held to a strict form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/Numbers.h"

namespace {

using eng::bitCast;
using eng::shortestText;

TEST(ShortestText, ReadsBackBitForBitAndStaysShort) {
    const double doubles[] = {0.1,
                              1.0 / 3,
                              123456789.125,
                              1e300,
                              5e-324,
                              -2.5,
                              100000,
                              1e21,
                              std::numeric_limits<double>::max(),
                              0.30000000000000004};
    for (double d : doubles) {
        const std::string t = shortestText(d);
        EXPECT_EQ(bitCast<uint64_t>(std::strtod(t.c_str(), nullptr)), bitCast<uint64_t>(d)) << t;
    }
    const float floats[] = {0.1f, 1.0f / 3, 16777217.0f, 3.4e38f, 1e-45f, -7.75f};
    // 16777217 has no float of its own and is stored as 16777216; 1e-45f becomes the smallest
    // float above zero.
    for (float f : floats) {
        const std::string t = shortestText(f);
        EXPECT_EQ(bitCast<uint32_t>(std::strtof(t.c_str(), nullptr)), bitCast<uint32_t>(f)) << t;
    }
    EXPECT_EQ(shortestText(0.1), "0.1");
    // The float must be written as a float: widened to double first, it would need
    // 0.10000000149011612.
    EXPECT_EQ(shortestText(0.1f), "0.1");
    EXPECT_EQ(shortestText(2.5), "2.5");
}

TEST(ShortestText, KeepsSignedZeroInfinitiesAndNan) {
    EXPECT_EQ(shortestText(-0.0), "-0");
    EXPECT_EQ(shortestText(0.0f), "0");
    EXPECT_EQ(shortestText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(shortestText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_TRUE(std::isnan(std::strtod(shortestText(std::nan("")).c_str(), nullptr)));
}

TEST(ParseNumberText, ReadsWhatShortestTextWritesAndNothingElse) {
    double d = 0;
    for (double v : {0.1, -2.5, 1e300, 5e-324, -0.0}) {
        ASSERT_TRUE(eng::parseNumberText(shortestText(v), d)) << shortestText(v);
        EXPECT_EQ(bitCast<uint64_t>(d), bitCast<uint64_t>(v));
    }
    float f = 0;
    ASSERT_TRUE(eng::parseNumberText("-inf", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);
    ASSERT_TRUE(eng::parseNumberText("nan", d));
    EXPECT_TRUE(std::isnan(d));
    // strtod alone would take several of these, such as " 1", "+1" and "0x10", or stop early at
    // "1,5".
    for (const char* bad : {"", "-", " 1", "+1", "1 ", "0x10", "1e999", "abc", "1,5", "1.5x"})
        EXPECT_FALSE(eng::parseNumberText(bad, d)) << '"' << bad << '"';
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range depends on the
    // output type.
    EXPECT_FALSE(eng::parseNumberText("1e39", f)) << "too big for a float";
}

}  // namespace
