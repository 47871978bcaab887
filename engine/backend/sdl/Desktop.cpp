#include "engine/backend/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace eng::sdl {

Size fitWindow(Size usable, Size design, float margin) {
    if (!(design.width > 0) || !(design.height > 0)) design = {750, 1334};
    const float room_w = usable.width - 2 * margin;
    const float room_h = usable.height - 2 * margin;
    float scale = std::min(room_w / design.width, room_h / design.height);
    if (!(scale >= 0.25f)) scale = 0.25f;  // also catches NaN from a bogus display
    return {std::floor(design.width * scale), std::floor(design.height * scale)};
}

std::string languageOfLocale(const std::string& locale) {
    size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    // ISO 639-1 codes only; "C" and "POSIX" are not languages.
    if (n != 2) return "";
    if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' &&
        locale[n] != '@')
        return "";
    std::string code = locale.substr(0, 2);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string systemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l)
            code = languageOfLocale(l->language);
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // The first variable that is set decides, as setlocale would.
        const std::string code = languageOfLocale(v);
        return code.empty() ? "en" : code;
    }
    return "en";
}

}  // namespace eng::sdl
