#pragma once
// The game's application object. The backend calls it; the director delivers the events.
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
};

}  // namespace eng
