#pragma once
// The game's application object. The backend calls it; the director delivers the events.
#include <string>

namespace eng {

class Context;

class Application {
  public:
    virtual ~Application() = default;
    // The engine is ready: set up the resolution and run the first scene. Returning false
    // ends the program.
    virtual bool onLaunched(Context& ctx) = 0;
    // The window was minimised, or the phone switched away. The store is committed after.
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // The window is closing (or SIGINT/SIGTERM): by default saves as going to the background
    // does. The store is committed after.
    virtual void onQuit() { onEnterBackground(); }
    // The page around the game (the browser's menu) asks the game for `what` with a value
    // the player typed: "ok" and the answer's words, or "no" and why.
    virtual std::string onPageRequest(const std::string& /*what*/, const std::string& /*value*/) {
        return "no the game does not answer this";
    }
};

}  // namespace eng
