/*
 * Formats printf-style text into one line and delivers it either to the installed sink or to
 * standard error, never both. The switch and the sink are process-wide state.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {
bool g_verbose = false;
std::function<void(const std::string&)> g_sink;

void emit(const char* fmt, va_list ap) {
    va_list copy;
    // Measuring uses up the list, so it runs on a copy and `ap` is still fresh for the second
    // pass.
    va_copy(copy, ap);
    // The analyzer loses track of a va_list handed in as a parameter; va_copy set it.
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // One extra byte for the terminator: "abc" measures 3 and needs 4.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    std::string line(buf.data(), static_cast<size_t>(n));
    if (g_sink) {
        // The sink gets the line without a line end.
        g_sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(fmt, ap);
    va_end(ap);
}

void verbose(const char* fmt, ...) {
    if (!g_verbose) return;
    va_list ap;
    va_start(ap, fmt);
    emit(fmt, ap);
    va_end(ap);
}

void setVerbose(bool on) {
    g_verbose = on;
}
bool isVerbose() {
    return g_verbose;
}
void setLogSink(std::function<void(const std::string&)> sink) {
    g_sink = std::move(sink);
}

}  // namespace eng
