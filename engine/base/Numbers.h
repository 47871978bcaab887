#pragma once
// Bit casts and shortest round-trip number text without std::bit_cast and the
// floating-point std::to_chars, which the browser build's standard library lacks: both
// builds use these, so a save written by one reads the same in the other.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The shortest decimal text that reads back as exactly `v` ("inf", "-inf", "nan" too).
std::string shortestText(double v);
std::string shortestText(float v);

// Reads all of `text` as a decimal number as shortestText writes it (a leading '-', an
// exponent, "inf", "nan"); false for anything else: blanks, '+', hex, a value too big.
bool parseNumberText(std::string_view text, double& out);
bool parseNumberText(std::string_view text, float& out);

}  // namespace eng
