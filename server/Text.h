#pragma once
// Small text rules shared by the service's parts.
#include <cstdint>
#include <string>

namespace server {

// A count written in decimal digits only (no sign, no spaces), at most 15 of them.
inline bool ParseCount(const std::string& s, int64_t& out) {
    if (s.empty() || s.size() > 15) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace server
