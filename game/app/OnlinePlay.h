#pragma once
// Online play in the running game: the sync kept by the application for the whole run, the
// questions it asks in the game scene (what is sent, before the first upload; which save
// to keep when both changed), and a running game started again on a save taken from the
// cloud.
#include <functional>
#include <memory>
#include <string>

#include "game/frame/Language.h"
#include "game/services/online/OnlineSync.h"

namespace eng {
class Context;
}
struct Session;
class GameScene;

class OnlinePlay {
  public:
    // `storeCounters` stores what the running game keeps in memory (the application's
    // leaving save).
    OnlinePlay(eng::Context& ctx, Session& session, const std::function<void()>& storeCounters);
    ~OnlinePlay();

    // --server URL: "" or why it cannot be used.
    std::string UseServer(const std::string& url) { return sync_->UseServer(url); }
    // --link CODE: this device joins the player of the code once online play is agreed to.
    void LinkAtStart(const std::string& code) { pendingCode_ = code; }
    // A code typed in the running game (the browser's menu): online play is switched on
    // (the player still agrees first) and the code claimed at the next tick, the cloud's
    // save then taken. "" or why it cannot be.
    std::string Link(const std::string& code);
    // How the last code typed fared: "" while none, "waiting", "ok" or the service's words.
    const std::string& linkOutcome() const { return linkOutcome_; }

    // Once a second while a game scene runs: answers taken in, the questions asked.
    void Tick(GameScene& game);
    void Background() { sync_->Background(); }

    // The ETC row's switch: on asks what is sent first; off stops at once.
    void Switch(GameScene& game, bool on);
    // A transfer code for another device, shown on the ETC row when it comes.
    void ShowCode();
    const std::string& code() const { return code_; }
    // The ETC row's status words ("OFF", "ON", "OFFLINE", "CHOOSE", "REFUSED").
    std::string Status() const;

    OnlineSync& sync() { return *sync_; }
    const OnlineSync& sync() const { return *sync_; }

  private:
    void AskConsent(GameScene& game);
    void AskConflict(GameScene& game);
    void Restart();

    eng::Context& ctx_;
    Session& session_;
    std::unique_ptr<OnlineSync> sync_;
    bool started_ = false, asking_ = false, consentAsked_ = false;
    std::string pendingCode_, code_, linkOutcome_;
};

// "1.2K"-style gold and "2027-01-04 21:30" dates for the questions (UTC).
std::string OnlineDate(int64_t unixSeconds);
// What the first upload's question says, in the game's language: the service (cut to one
// line) and what goes to it.
std::string ConsentQuestion(const std::string& url, Language lang);
