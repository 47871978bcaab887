#pragma once
// The application object: fixes the display when the engine is ready, runs the logo, and
// stores or restores the money counters and the leaving time when the program goes to the
// background, comes back, or quits.
#include <memory>
#include <string>
#include <utility>

#include "engine/director/Application.h"
#include "game/app/Session.h"

class LocalGames;
class OnlinePlay;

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
    // The browser page's menu: "name" (the name for the world boards; "" asks the current
    // one), "code" (a transfer code typed) and "linked" (how the last code fared).
    std::string onPageRequest(const std::string& what, const std::string& value) override;

    // What the scenes share with the application (leaving stores the counters, and coming
    // back restores them, only once a game scene has loaded them).
    Session& session() { return session_; }
    // The desktop's games service (null before launch).
    LocalGames* games() const { return games_.get(); }
    // --server URL, --link CODE and --name NAME, given before launch.
    void SetOnline(std::string url, std::string linkCode, std::string name = "") {
        onlineUrl_ = std::move(url);
        linkCode_ = std::move(linkCode);
        playerName_ = std::move(name);
    }
    OnlinePlay* online() const { return online_.get(); }

  private:
    void SaveForLeaving();

    eng::Context* ctx_ = nullptr;
    std::unique_ptr<LocalGames> games_;  // answers the host calls
    std::unique_ptr<OnlinePlay> online_;
    std::string onlineUrl_, linkCode_, playerName_;
    Session session_;
};
