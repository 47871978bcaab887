#pragma once
// The application object: fixes the display when the engine is ready, runs the logo, and
// stores or restores the money counters and the leaving time when the program goes to the
// background, comes back, or quits.
#include <memory>

#include "engine/director/Application.h"

class LocalGames;

class QrnApplication : public eng::Application {
  public:
    static constexpr float kDesignWidth = 750, kDesignHeight = 1334;

    QrnApplication();
    // Lets go of the store the gem store was given at launch.
    ~QrnApplication() override;

    bool onLaunched(eng::Context& ctx) override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    // Window closed, SIGINT or SIGTERM: saves exactly as going to the background does.
    void onQuit() override;

    // A game scene has loaded the money counters from the store. Before that (the logo,
    // the intro) the counters hold nothing worth storing, and storing them would overwrite
    // the saved game with zeros, so leaving stores and coming back restores nothing.
    // From then on every change of the counters is stored as it happens.
    void MarkCountersLoaded();
    bool countersLoaded() const { return countersLoaded_; }
    // The desktop's games service (null before launch).
    LocalGames* games() const { return games_.get(); }

  private:
    void SaveForLeaving();

    eng::Context* ctx_ = nullptr;
    std::unique_ptr<LocalGames> games_;  // answers the host calls
    bool countersLoaded_ = false;
};
