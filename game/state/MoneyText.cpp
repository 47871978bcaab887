#include "game/state/MoneyText.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kMaxSteps = 33;
// Row n is the suffix after n divisions by 1000.
constexpr const char* kSuffixes[kMaxSteps + 1] = {
    "",     "K",    "M",    "B",     "KB",    "MB",    "BB",   "KBB",  "MBB", "BBB", "S",   "KS",
    "MS",   "BS",   "KBS",  "MBS",   "BBS",   "KBBS",  "MBBS", "BBBS", "SS",  "KSS", "MSS", "BSS",
    "KBSS", "MBSS", "BBSS", "KBBSS", "MBBSS", "BBBSS", "U",    "KU",   "MU",  "BU",
};

struct Scaled {
    float v;
    const char* suffix;
};

Scaled scale(float value) {
    Scaled s{value, kSuffixes[0]};
    for (int step = 1; step <= kMaxSteps && s.v >= 1000.0f; ++step) {
        s.v = s.v / 1000.0f;
        s.suffix = kSuffixes[step];
    }
    return s;
}

std::string format(const Scaled& s, bool wholeWhenSmall) {
    char buf[64];
    if (wholeWhenSmall && s.suffix[0] == '\0') {
        std::snprintf(buf, sizeof buf, "%-3.f", static_cast<double>(s.v));
    } else {
        std::snprintf(buf, sizeof buf, "%.2f%s", static_cast<double>(s.v), s.suffix);
    }
    return buf;
}

// The thousandths digit of v, found by peeling off digits in single precision exactly
// as prices have always been rounded (so 1.23f, a hair above 1.23, still gives 0).
float thousandthsDigit(float v) {
    const float h = std::trunc(v / 100.0f);
    const float t = std::trunc((v - 100.0f * h) / 10.0f);
    const float u = std::trunc(v - 100.0f * h - 10.0f * t);
    const float r = v - 100.0f * h - 10.0f * t - u;
    const float d1 = std::trunc(r * 10.0f);
    const float d2 = std::trunc((r - d1 / 10.0f) * 100.0f);
    return std::trunc((r - d1 / 10.0f - d2 / 100.0f) * 1000.0f);
}

}  // namespace

std::string DisplayGold(float value, bool wholeWhenSmall) {
    return format(scale(value), wholeWhenSmall);
}

std::string DisplayGold2(float value, bool wholeWhenSmall) {
    Scaled s = scale(value);
    if (thousandthsDigit(s.v) != 0.0f) s.v = static_cast<float>(static_cast<double>(s.v) + 0.01);
    return format(s, wholeWhenSmall);
}
