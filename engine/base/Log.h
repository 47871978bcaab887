#pragma once
// Free text lines to standard error. The game's log carries no levels; verbose lines
// are printed only while the verbose switch is on.
#include <functional>
#include <string>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void verbose(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setVerbose(bool on);
bool isVerbose();

// Tests capture the lines instead of printing them; pass nullptr to restore stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
