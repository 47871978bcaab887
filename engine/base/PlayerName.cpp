/*
 * Trims the outer spaces, then decodes the UTF-8 one code point at a time, giving the name back
 * otherwise unchanged, or "" at the first point it refuses.
 */
#include "engine/base/PlayerName.h"

#include <cstdint>

namespace eng {

std::string CleanPlayerName(const std::string& typed, size_t most) {
    const size_t a = typed.find_first_not_of(' '), z = typed.find_last_not_of(' ');
    if (a == std::string::npos) return "";
    const std::string name = typed.substr(a, z - a + 1);
    size_t points = 0;
    for (size_t i = 0; i < name.size(); ++points) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1f, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0f, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, n = 4;
        else
            return "";
        // Checked before the following bytes are read, so a name cut off inside a character never
        // reads past its end.
        if (i + n > name.size()) return "";
        for (size_t k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(name[i + k]);
            if ((cc >> 6) != 2) return "";
            cp = (cp << 6) | (cc & 0x3f);
        }
        // A longer form than needed is refused: the bytes C1 81 would decode to 0x41, a second
        // spelling of "A".
        const bool overlong =
            (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return "";
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || (cp >= 0x202a && cp <= 0x202e) ||
            (cp >= 0x2066 && cp <= 0x2069) || cp == 0x2028 || cp == 0x2029 || cp == 0xfeff ||
            (cp >= 0x200b && cp <= 0x200f))
            return "";
        i += n;
    }
    // Too long a name is refused, not cut.
    return points <= most ? name : "";
}

}  // namespace eng
