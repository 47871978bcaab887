#pragma once
// Pictures and sounds the game names by number ("ui/hacking/pc_%02d.png" for PC 7).
#include <cstdio>
#include <string>
#include <vector>

// `pattern` with its numbers filled in, as printf does; paths are short (under 96).
template <class... Numbers>
std::string NumberedPath(const char* pattern, Numbers... numbers) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, numbers...);
    return buf;
}

// The frames of an animation: `pattern` filled with `lead...` and then each frame number
// from `first` to `last`.
template <class... Lead>
std::vector<std::string> NumberedFrames(const char* pattern, int first, int last, Lead... lead) {
    std::vector<std::string> frames;
    for (int f = first; f <= last; ++f) frames.push_back(NumberedPath(pattern, lead..., f));
    return frames;
}
