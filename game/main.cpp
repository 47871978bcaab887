// The qrn program: flags, then the game in a desktop window.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/sdl/Run.h"
#include "engine/store/Store.h"
#include "engine/testing/SessionRecorder.h"
#include "game/app/CommandLine.h"
#include "game/app/QrnApplication.h"
#include "game/state/KeyCatalogue.h"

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
    if (!o.exportPath.empty() || !o.importPath.empty())
        return RunPortableCommand(o, stdout, stderr);

    eng::sdl::RunOptions run;
    run.title = "QRN";
    run.fullscreen = o.fullscreen;
    run.mute = o.mute;
    run.language = o.language;
    run.savePath = o.savePath;
    // The window's place is the player's, kept beside the per-user save whatever save
    // is played.
    if (const std::string pref = eng::defaultSavePath(); !pref.empty())
        run.windowPlacePath = pref.substr(0, pref.rfind('/') + 1) + "window.txt";
    run.requiredAsset = "logo.png";  // the first picture shown: without it nothing is
    if (o.recordPath.empty()) {
        QrnApplication app;
        app.SetOnline(o.serverUrl, o.linkCode, o.playerName);
        return eng::sdl::run(app, run);
    }

    // The saved state goes into the recording as it was at the start ("set") and as the
    // session left it ("expect store"), so the replay starts and must end the same.
    const auto state = [](const eng::Store& store, bool atEnd) {
        std::vector<std::string> lines;
        for (const CatalogueKey& k : CatalogueKeys()) {
            if (!store.has(k.name)) continue;
            const std::string value = StoredText(store, k.name);
            lines.push_back(atEnd ? "expect store " + k.name + " " + value
                                  : "set " + k.name + " " + StoredTypeName(k.type) + " " + value);
        }
        return lines;
    };
    eng::SessionRecorder recorder(o.recordPath, state);
    if (!recorder.ok()) {
        std::fprintf(stderr, "qrn: %s cannot be written\n", o.recordPath.c_str());
        return 1;
    }
    run.session = &recorder;
    eng::Recorded<QrnApplication> recorded(recorder);
    return eng::sdl::run(recorded, run);
}
