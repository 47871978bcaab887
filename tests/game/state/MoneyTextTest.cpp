#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "game/state/MoneyText.h"

namespace {

struct Case {
    float value;
    bool whole;
    const char* text;
};

TEST(MoneyText, DisplayGold) {
    const std::vector<Case> cases = {
        {0, true, "0  "},           {7, true, "7  "},
        {999, true, "999"},         {999.4f, true, "999"},
        {999.6f, true, "1000"},  // divided only from 1000 on
        {1000, true, "1.00K"},      {1234567, true, "1.23M"},
        {999999, true, "1000.00K"},  // 999.999 rounds up, the suffix stays
        {15.5f, false, "15.50"},    {2500, false, "2.50K"},
        {1e9f, true, "1.00B"},      {1e12f, true, "1.00KB"},
        {1e30f, true, "1.00S"},     {-1, true, "-1 "},
        {-5000, true, "-5000"},  // a negative amount never gets a suffix
        {-5000, false, "-5000.00"}, {FLT_MAX, true, "340.28MS"},
        {INFINITY, true, "infBU"},  // passes all 33 steps
        {INFINITY, false, "infBU"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayGold(c.value, c.whole), c.text) << c.value << " whole=" << c.whole;
    }
}

TEST(MoneyText, DisplayGold2RaisesPricesWithAThousandthsDigit) {
    const std::vector<Case> cases = {
        {1234, true, "1.24K"},  // 1.234: third decimal 4, so 0.01 more
        {1236, true, "1.25K"},
        {1230, true, "1.23K"},  // 1.23f is a hair above 1.23; its thousandths digit is 0
        {1500, true, "1.50K"},
        {1000, true, "1.00K"},
        {999, true, "999"},
        {20, true, "20 "},
        {57.8000031f, true, "58 "},  // PC 1's third price: nothing past the hundredths
        {98.26001f, true, "98 "},
        {1234567, false, "1.24M"},
        {12.345f, false, "12.36"},
        // The digits are those of the scaled float: 4560 / 1000 is 4.5599999f.
        {4560, true, "4.57K"},
        {INFINITY, true, "infBU"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayGold2(c.value, c.whole), c.text) << c.value << " whole=" << c.whole;
    }
    // Without the rounding step these read one hundredth lower.
    EXPECT_EQ(DisplayGold(1234, true), "1.23K");
    EXPECT_EQ(DisplayGold(1236, true), "1.24K");
}

}  // namespace
