#include "engine/base/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// Tries each precision up from 1 until the text parses back to the same bits; 17 (9 for
// a float) digits always do.
template <class F, class Parse>
std::string shortest(F v, int maxDigits, Parse parse) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (bitCast<std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>>(parse(buf)) ==
            bitCast<std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>>(v))
            break;
    }
    return buf;
}

}  // namespace

std::string shortestText(double v) {
    return shortest(v, 17, [](const char* s) { return std::strtod(s, nullptr); });
}

std::string shortestText(float v) {
    return shortest(v, 9, [](const char* s) { return std::strtof(s, nullptr); });
}

}  // namespace eng
