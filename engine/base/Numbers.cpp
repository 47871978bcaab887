/*
 * Turns floating-point numbers into text and back without losing a bit. Writing tries growing
 * precisions and checks each by parsing it again; reading wraps strtod and strtof with stricter
 * rules about what may stand in the text.
 */
#include "engine/base/Numbers.h"

#include <cctype>
#include <cerrno>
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
        // Comparing bits, not values, keeps -0 apart from 0. For 1500 one digit gives "2e+03",
        // which fails, and two give "1.5e+03", which passes.
        if (bitCast<std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>>(parse(buf)) ==
            bitCast<std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>>(v))
            break;
    }
    return buf;
}

// `out` is written only on success, so a caller's default survives a failed parse.
template <class F, class Parse>
bool parseWhole(std::string_view text, F& out, Parse parse) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start) return false;
    const unsigned char first = static_cast<unsigned char>(text[start]);
    // strtod itself would skip leading blanks and take a '+', so the first character is checked
    // beforehand.
    if (!std::isdigit(first) && first != '.' && first != 'i' && first != 'n') return false;
    if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] | 0x20) == 'x')
        return false;
    // A string_view need not end in a zero byte, which the C parsers rely on.
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const F v = parse(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    // "1e999" is refused, but a tiny value that sets ERANGE is kept, so subnormal numbers still
    // read back.
    if (errno == ERANGE && std::isinf(v)) return false;
    out = v;
    return true;
}

}  // namespace

bool parseNumberText(std::string_view text, double& out) {
    return parseWhole(text, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

bool parseNumberText(std::string_view text, float& out) {
    return parseWhole(text, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::string shortestText(double v) {
    return shortest(v, 17, [](const char* s) { return std::strtod(s, nullptr); });
}

std::string shortestText(float v) {
    return shortest(v, 9, [](const char* s) { return std::strtof(s, nullptr); });
}

}  // namespace eng
