#pragma once
// The desktop backend: one portrait window, the frame loop, mouse and fingers as touches,
// the back key, minimising as going to the background, mixer audio, the saved game.
//
//   eng::sdl::RunOptions options;
//   options.title = "QRN";
//   return eng::sdl::run(app, options);
//
// run() opens the save (a second running copy is refused with a message box), makes the
// window and the context, launches the application and loops until the application ends
// the director or the player quits. Closing the window, SDL_QUIT, SIGINT and SIGTERM reach
// the application as onQuit (through Director::quit), after which the store is flushed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/store/Store.h"

namespace eng {

class Application;
class Clock;
class Context;

namespace sdl {

// A session being recorded (qrn --record) takes over the run's randomness and clock, and
// hears each frame's time step before the frame and the frame's end after it.
class SessionHooks {
  public:
    virtual ~SessionHooks() = default;
    virtual uint64_t seed() = 0;
    virtual Clock& clock() = 0;
    // The time step the frame runs with (the recorder may round `dt`).
    virtual double frameStep(double dt) = 0;
    virtual void frameDone() = 0;
};

struct RunOptions {
    std::string title = "QRN";
    bool fullscreen = false;
    // Every sound silent; the audio still tracks what would be playing.
    bool mute = false;
    // Two-letter code; "" = the system's (systemLanguage()).
    std::string language;
    // The save file; "" = defaultSavePath().
    std::string savePath;
    // Where assets are read from; "" = SDL_GetBasePath() + "assets/".
    std::string assetRoot;
    // Window size in pixels; 0 x 0 = the largest design-shaped window that fits the display.
    int windowWidth = 0, windowHeight = 0;
    // The file the window's size and place are kept in between runs; empty = not kept.
    // Used only when no size is given and the game does not start in full screen.
    std::string windowPlacePath;
    // Design resolution used to shape the window.
    Size design{750, 1334};
    // Shows a modal message; null = SDL_ShowSimpleMessageBox. Tests put a recorder here.
    std::function<void(const std::string& title, const std::string& text)> messageBox;
    // Stops after this many frames as if the window were closed (0 = no limit). For smoke
    // tests and screenshots.
    long maxFrames = 0;
    // A file that must be under the asset root; when it is missing the game says where it
    // looked and exits with 1. "" = no check.
    std::string requiredAsset;
    // When the last save before quitting fails: true to try again, false to quit anyway.
    // null = a message box with those two buttons. Tests answer here.
    std::function<bool(const std::string& title, const std::string& text)> askRetry;
    // After SIGINT or SIGTERM, how long a failing last save is retried.
    double signalSaveSeconds = 3;
    // How the save is opened (tests inject faults here).
    StoreOptions storeOptions;
    // Set while recording the session; null otherwise.
    SessionHooks* session = nullptr;
};

// Runs the application; returns the process exit code (0 = a normal end).
int run(Application& app, const RunOptions& options);

}  // namespace sdl
}  // namespace eng
