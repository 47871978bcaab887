#include "engine/backend/sdl/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace eng::sdl {

Size fitWindow(Size usable, Size design, float margin) {
    if (!(design.width > 0) || !(design.height > 0)) design = {750, 1334};
    const double roomW = usable.width - 2.0 * margin, roomH = usable.height - 2.0 * margin;
    const double aspect = static_cast<double>(design.width) / design.height;
    // The limiting side is used as it is, so rounding never loses a pixel of it.
    double w = roomW, h = roomW / aspect;
    if (h > roomH) {
        h = roomH;
        w = roomH * aspect;
    }
    // A tiny (or unknown) display still gets a usable window: a quarter of the design.
    if (!(w >= design.width / 4.0)) {
        w = design.width / 4.0;
        h = design.height / 4.0;
    }
    return {static_cast<float>(std::floor(w + 1e-6)), static_cast<float>(std::floor(h + 1e-6))};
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

std::string assetRootFor(const std::string& programFolder, const std::string& dataName) {
    std::error_code ec;
    std::string beside = programFolder + "assets/";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    std::string installed = programFolder + "../share/" + dataName + "/assets/";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside;
}

}  // namespace eng::sdl
