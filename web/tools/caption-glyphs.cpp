// The help captions' pixel font for the browser: the desktop draws them from Unifont at
// its 16-pixel grid without smoothing (FontLibrary); the page has no such font, so the
// glyphs the game's texts can use are drawn here the same way, by SDL_ttf, and shipped.
//
//   caption-glyphs FONT OUT SOURCE...
//
// Printable ASCII and every character of the sources (the game's code, where its texts
// are) above it. OUT: "qrn-glyphs 1 <height>", then a line per glyph: its code point
// and width, and its rows of pixels, each row's bits left to right in whole bytes, in hex.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

void addCharacters(const std::string& bytes, std::set<uint32_t>& out) {
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int n = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
        if (n == 0 || i + n > bytes.size()) {
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (cp >= 0xA0 && cp <= 0xFFFF) out.insert(cp);
        i += n;
    }
}

std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: caption-glyphs FONT OUT SOURCE...\n");
        return 2;
    }
    if (TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[1], 16);
    if (!font) {
        std::fprintf(stderr, "caption-glyphs: %s: %s\n", argv[1], TTF_GetError());
        return 1;
    }
    std::set<uint32_t> characters;
    for (uint32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        addCharacters(std::string(std::istreambuf_iterator<char>(in), {}), characters);
    }
    const int height = TTF_FontHeight(font);
    std::ostringstream out;
    out << "qrn-glyphs 1 " << height << "\n";
    const SDL_Color white{255, 255, 255, 255};
    int count = 0;
    for (uint32_t cp : characters) {
        if (!TTF_GlyphIsProvided(font, static_cast<Uint16>(cp))) continue;
        const std::string text = utf8(cp);
        SDL_Surface* s = TTF_RenderUTF8_Solid(font, text.c_str(), white);
        if (!s) continue;
        char head[32];
        std::snprintf(head, sizeof head, "%x %d ", cp, s->w);
        out << head;
        const int rowBytes = (s->w + 7) / 8;
        for (int y = 0; y < height; ++y) {
            for (int x0 = 0; x0 < rowBytes * 8; x0 += 8) {
                unsigned v = 0;
                for (int x = x0; x < x0 + 8; ++x) {
                    const bool ink = y < s->h && x < s->w &&
                                     static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x] != 0;
                    v = (v << 1) | (ink ? 1 : 0);
                }
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", v);
                out << hex;
            }
        }
        out << "\n";
        SDL_FreeSurface(s);
        ++count;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "caption-glyphs: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(stderr, "caption-glyphs: %d glyphs\n", count);
    return 0;
}
