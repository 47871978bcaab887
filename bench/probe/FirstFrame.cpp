// Loaded into a program under measure (LD_PRELOAD): on the first frame it shows (SDL's
// present of a renderer or of a window surface, whichever the program uses) once
// $QRN_PROBE_AFTER seconds have passed since it was loaded (0: the very first), it writes
// the process's resident memory and threads to $QRN_PROBE_OUT and ends the process, so the
// time from launch to that frame is the program's run time, measured alike for any program.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

namespace {

const auto loaded = std::chrono::steady_clock::now();

void shown() {
    const char* after = std::getenv("QRN_PROBE_AFTER");
    const double wait = after ? std::atof(after) : 0;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count() < wait)
        return;
    std::string rss = "0", threads = "0";
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = line.substr(6);
        if (line.rfind("Threads:", 0) == 0) threads = line.substr(8);
    }
    if (const char* out = std::getenv("QRN_PROBE_OUT")) {
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%ld %ld\n", std::atol(rss.c_str()), std::atol(threads.c_str()));
            std::fclose(f);
        }
    }
    _exit(0);
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* r) {
    static auto fn = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    fn(r);
    shown();
}

int SDL_UpdateWindowSurface(SDL_Window* w) {
    static auto fn = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = fn(w);
    shown();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n) {
    static auto fn =
        real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = fn(w, rects, n);
    shown();
    return result;
}
}
