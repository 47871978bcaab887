// The qrn program: flags, then the game in a desktop window.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/sdl/Run.h"
#include "game/app/CommandLine.h"
#include "game/app/QrnApplication.h"

#ifndef QRN_VERSION
#define QRN_VERSION "dev"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult flags = ParseCommandLine(args);
    if (!flags.ok()) {
        std::fprintf(stderr, "qrn: %s\n", flags.error.c_str());
        return 2;
    }
    const CommandLine& o = flags.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("qrn %s\n", QRN_VERSION);
        return 0;
    }

    if (o.restoreBackup) return RunBackupCommand(o, stdout, stderr);

    eng::sdl::RunOptions run;
    run.title = "QRN";
    run.fullscreen = o.fullscreen;
    run.mute = o.mute;
    run.language = o.language;
    run.savePath = o.savePath;
    run.requiredAsset = "logo.png";  // the first picture shown: without it nothing is
    QrnApplication app;
    return eng::sdl::run(app, run);
}
