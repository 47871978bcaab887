#pragma once
// Small desktop decisions kept apart from the loop so they can be checked without a
// window: the window's size on a given display and the player's language.
#include <string>

#include "engine/base/Types.h"

namespace eng::sdl {

// The largest window of the design's proportions that fits `usable` (a display's usable
// bounds, pixels) with `margin` pixels kept free on every side for the title bar and
// panels. Never smaller than a quarter of the design, so a tiny display still gets a
// usable window.
Size fitWindow(Size usable, Size design, float margin = 32);

// The two-letter language code of a locale name such as "ko_KR.UTF-8", "ja-JP" or "en";
// "" for names that carry no language ("C", "POSIX", empty, malformed).
std::string languageOfLocale(const std::string& locale);

// Where the assets are for a program in `programFolder` (ending in '/'): beside it
// ("assets/", the build folder) or, once installed, in "../share/<dataName>/assets/".
// The folder beside the program when neither exists, so a message can name it.
std::string assetRootFor(const std::string& programFolder, const std::string& dataName);

// The player's language: the system's first preferred locale, then $LC_ALL,
// $LC_MESSAGES and $LANG; "en" when none names one.
std::string systemLanguage();

}  // namespace eng::sdl
