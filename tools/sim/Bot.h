#pragma once
// A player bot: plays the real game headless with a player's habits, through the game's own
// taps, for a stretch of simulated wall time, and records how the run paces (milestones,
// first sightings, gold over time, retirements, where the time went).
//
// Habits (a profile): a day pattern of play sessions (taps the street at a human rate while
// one runs, away in between), buys what pays back soonest among the PCs, the robbers and the
// safe box, spends gems on the company upgrade, prisoners, the riot and the shop's packs by a
// simple rule, takes every mission, plays every roulette and popup, and retires once floors
// stop coming. The invariants of the monkey are checked every simulated second.
//
// The same seed on the same save plays the same game.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Draws.h"
#include "Invariants.h"

namespace eng {
class Harness;
class MenuItemImage;
class Node;
}  // namespace eng
class GameScene;

// A play session: starts at `startMinute` of the local day and lasts `minutes`.
struct BotSession {
    int startMinute = 0;
    int minutes = 0;
};

struct BotProfile {
    std::string name = "default";
    double tapsPerSecond = 4;  // street taps while playing (twice that in a tap challenge)
    std::vector<BotSession> day;
    // Retires when floors have stopped coming for this long of play (and the floor allows it).
    double retireAfterStallMinutes = 20;
};

// The profiles `sim --bot` knows by name ("default", "casual", "hardcore", "idle"); false
// for an unknown name.
bool BotProfileNamed(const std::string& name, BotProfile& out);
// "HH:MM+MIN[,HH:MM+MIN...]" -> sessions; false if it is not such a list.
bool ParseBotSessions(const std::string& text, std::vector<BotSession>& out);
std::string BotProfileNames();

struct BotOptions {
    BotProfile profile;
    double hours = 24;  // simulated wall time, sessions and absences together
    uint64_t seed = 1;  // the bot's own draws (where it taps, small hesitations)
    size_t nodeLimit = InvariantCheck::kDefaultNodeLimit;
};

class Bot {
  public:
    // `harness` answers the harness in use; `restart` closes the game and starts it again on
    // the same save ("" or what went wrong), used when the player quit through the prompt.
    Bot(BotOptions options, std::function<eng::Harness&()> harness,
        std::function<std::string()> restart);

    // Plays to the end of the simulated time. "" when every invariant held; otherwise what
    // broke, with the simulated time.
    std::string Play();

    // The run as JSON fields (",\"bot\":{...}"): the profile, milestones, first sightings,
    // samples over time, retirements and where the time went.
    std::string Report() const;

  private:
    struct Sample {
        double hour;  // since the start of the run
        double gold, totalGold, allTotalGold, goldPerSecond;
        int floor, gems, retirements, endings, blacklist;
        bool online;
    };
    struct Retirement {
        double hour;
        int floor, gems;  // the floor given up and the gems it paid
    };

    double Uniform(double lo, double hi);

    eng::Harness& h() { return harness_(); }
    GameScene* Scene();
    double Elapsed() const;  // simulated seconds since the start

    // One session of play: `seconds` of simulated time.
    bool PlaySession(double seconds);
    // Frames at 60 a second; invariants at each simulated second; false when one broke.
    bool Frames(int n);
    bool Tap(float x, float y);
    bool TapNode(const eng::Node& node);
    // One decision of a player looking at the screen; returns false on a broken invariant.
    bool Act(GameScene& scene);
    bool AnswerPopup(GameScene& scene);
    bool TapStreet(GameScene& scene);
    bool TapSomethingOnTheStreet();
    bool FullyOnScreen(const eng::Node& node);
    bool Shop(GameScene& scene);
    // Opens tab `tab` (0 hacking, 1 bank job, 2 ETC, 3 shop), unless it is open already.
    bool OpenTab(GameScene& scene, int tab);
    bool CloseTab(GameScene& scene);
    // The enabled button of the open panel's row showing `picture` (a prefix), scrolled into
    // view by dragging the list; nullptr if there is none.
    eng::MenuItemImage* RowButton(GameScene& scene, const std::string& picture);
    bool BuyRow(GameScene& scene, int tab, const std::string& picture);
    void Observe(GameScene& scene);
    void TakeSample(GameScene* scene, bool online);
    void Milestone(const std::string& name);
    double GoldPerSecond(GameScene& scene) const;

    BotOptions options_;
    std::function<eng::Harness&()> harness_;
    std::function<std::string()> restart_;
    InvariantCheck check_;
    Draws draws_;
    long frames_ = 0;  // frames played in sessions
    double startClock_ = 0;
    double sessionEnd_ = 0;  // Elapsed() at which the running session ends
    std::string failure_;
    long checks_ = 0;
    double nextDecision_ = 0, nextSample_ = 0;
    double lastFloorAt_ = 0;  // online seconds when the floor last rose
    int lastFloor_ = 0;
    double onlineSeconds_ = 0;
    bool retiring_ = false;
    bool inBackground_ = false;
    bool boughtThisSecond_ = false;
    double popupSince_ = -1;                    // Elapsed() when the popup on screen was first seen
    std::map<std::string, double> milestones_;  // name -> hour first reached
    std::map<std::string, double> spent_;       // where the time went, in seconds
    std::map<std::string, long> actions_;       // what the bot did, by kind
    std::vector<Sample> samples_;
    std::vector<Retirement> retirements_;
};
