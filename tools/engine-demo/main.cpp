// engine-demo: the engine's features in a real window (see README, "Engine showcase").
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoAssets.h"
#include "DemoScenes.h"
#include "engine/backend/sdl/Run.h"

namespace {

// Goes to the standard output when asked for with --help, and to the error output after an unknown
// option.
const char* kUsage =
    "Usage: engine-demo [--frames N] [--fullscreen] [--mute]\n"
    "Shows sprites with actions, bitmap and system fonts (English, Korean, Japanese),\n"
    "buttons, a list to drag and a fade to a second scene and back.\n"
    "  --frames N    close by itself after N frames\n"
    "  --fullscreen  start in full screen (F11 toggles)\n"
    "  --mute        no sound\n";

// SDL's base path ends in a separator, so the folder name is simply appended. It can also be null;
// the result is then relative to the working directory. The string is ours to free once copied.
std::string assetsBesideProgram() {
    char* base = SDL_GetBasePath();
    std::string root = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    return root;
}

}  // namespace

// Exit codes: 0 after --help, 2 for a bad option, 1 if the asset folder can't be made, otherwise
// whatever the run returns. Options are read first, so --help and mistakes leave without making a
// folder.
int main(int argc, char** argv) {
    eng::sdl::RunOptions options;
    options.title = "QRN engine showcase";
    options.savePath = "";  // set below, inside the demo's own folder
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--mute") {
            // A --frames with nothing after it fails the next test and is reported as an unknown
            // option.
            options.mute = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            // The whole word must be a number: "60x" stops at the x, and an empty word gives 0,
            // which the last test refuses.
            if (!end || *end || n <= 0) {
                std::fprintf(stderr, "engine-demo: --frames needs a positive number, not \"%s\"\n",
                             argv[i]);
                return 2;
            }
            options.maxFrames = n;
        } else {
            std::fprintf(stderr, "engine-demo: unknown option \"%s\"\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    DemoAssets assets;
    std::string error;
    if (!assets.prepare(assetsBesideProgram(), error)) {
        std::fprintf(stderr, "engine-demo: %s\n", error.c_str());
        return 1;
    }
    options.assetRoot = assets.root();
    // The showcase keeps nothing: its store lives in its own folder and goes with it.
    options.savePath = assets.root() + "/showcase.sqlite";
    // Keeps a reference to `assets`, so it is declared after it and destroyed before it.
    DemoApp app(assets);
    return eng::sdl::run(app, options);
}
