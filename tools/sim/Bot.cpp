/*
 * Plays the game as a person would, by sending touches to a test harness and stepping its frames,
 * and reports the run as JSON. Play walks the profile's daily sessions and jumps the clock between
 * them; within a session PlaySession repeats short looks, in which Observe notes milestones and
 * Act answers a popup, shops or taps the street. Touches and waits go through Frames, which also
 * checks the game's state at intervals. In these steps false means the run must end, with the
 * reason in failure_, while true covers both success and nothing to do. Report prints what Play
 * has gathered.
 */
#include "Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "Json.h"
#include "engine/director/Director.h"
#include "engine/input/Input.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/economy/GameData.h"
#include "game/state/Money.h"

namespace {

// Turns frames into seconds when the taps of a look are worked out, and spaces the state checks
// one second of frames apart.
constexpr int kFps = 60;
constexpr double kDay = 86400;
// A player looks at the screen and decides a few times a second.
constexpr int kFramesPerLook = 15;
// Between purchases a player watches for a moment.
constexpr double kSecondsBetweenPurchases = 2;
// In seconds of the harness clock, counted while a session is being played.
constexpr double kSampleEvery = 60;
// A popup nobody can answer this long is a trap.
constexpr double kPopupPatience = 90;

// A string shorter than the prefix compares as unequal, so no length test is needed first.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The picture a button shows, whatever language folder it comes from ("ui_kor/x" -> "x").
std::string Unlocalized(const std::string& path) {
    // The slash is part of each entry, so "ui/" does not match "ui_kor/x" and the order of the
    // three does not matter.
    for (const char* folder : {"ui/", "ui_kor/", "ui_jpn/"}) {
        if (StartsWith(path, folder)) return path.substr(std::char_traits<char>::length(folder));
    }
    // Paths outside these folders come back whole, so callers can pass a texture path of either
    // kind.
    return path;
}

// Suits values such as hours and seconds. Text past 63 characters is cut, which is why gold
// amounts go through Number.
std::string Fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// JSON has no infinity or NaN. Positive infinity becomes 1e308; NaN fails the comparison and
// becomes 0, as negative infinity does.
std::string Number(double v) {
    if (!std::isfinite(v)) return v > 0 ? "1e308" : "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The gems a retirement at `floor` pays: the bonus rounded half up on its first decimal.
int RetireBonus(int floor) {
    // Works in tenths, cut off rather than rounded: 2.58 gives 25, whose last digit 5 lifts it to
    // 35 and so to 3 gems, while 2.49 gives 24 and so 2.
    int t = static_cast<int>(GameData::RetirePrice(floor) * 10);
    if (t % 10 >= 5) t += 10;
    return std::max(0, t / 10);
}

}  // namespace

// Fills a local profile and copies it out at the end, so `out` keeps its old value when the name
// is unknown. Sessions are {start in minutes after midnight, length in minutes} and must be listed
// in rising order, because Play takes them as they stand.
bool BotProfileNamed(const std::string& name, BotProfile& out) {
    BotProfile p;
    p.name = name;
    if (name == "default") {
        // Before work, lunch, the evening and before bed: 95 minutes a day.
        p.tapsPerSecond = 4;
        // The first entry is 7 * 60 + 30 = 450, that is 07:30, for 15 minutes. The stall limit for
        // retiring is not set here, so it stays at BotProfile's own value.
        p.day = {{7 * 60 + 30, 15}, {12 * 60 + 30, 20}, {18 * 60, 35}, {22 * 60, 25}};
    } else if (name == "casual") {
        p.tapsPerSecond = 2.5;
        p.day = {{8 * 60, 10}, {20 * 60, 15}};
        p.retireAfterStallMinutes = 15;
    } else if (name == "hardcore") {
        p.tapsPerSecond = 6;
        // 60 + 45 + 90 + 120 makes 315 minutes a day, the last session ending at 23:00.
        p.day = {{7 * 60, 60}, {12 * 60, 45}, {17 * 60, 90}, {21 * 60, 120}};
        p.retireAfterStallMinutes = 30;
    } else if (name == "idle") {
        // Opens the game to collect and buy, hardly taps.
        p.tapsPerSecond = 0.3;
        p.day = {{8 * 60, 5}, {13 * 60, 5}, {19 * 60, 5}, {23 * 60, 5}};
        p.retireAfterStallMinutes = 10;
    } else {
        return false;
    }
    out = p;
    return true;
}

// Must be kept in step with the names BotProfileNamed accepts.
std::string BotProfileNames() {
    return "default, casual, hardcore, idle";
}

// Reads "7:30+15,12:30+20" as {450, 15} and {750, 20}. `out` is written after everything has
// passed, so a refused text leaves it alone.
bool ParseBotSessions(const std::string& text, std::vector<BotSession>& out) {
    std::vector<BotSession> sessions;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(',', i);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(i, end - i);
        int hh, mm, minutes, used = 0;
        // %n stores how many characters were read and does not count towards the 3, so "7:30+15x"
        // fails on its length. The numbers are looked at after all three were read, since || stops
        // at the first true test. An empty item between two commas reads nothing and is refused.
        if (std::sscanf(item.c_str(), "%d:%d+%d%n", &hh, &mm, &minutes, &used) != 3 ||
            used != static_cast<int>(item.size()) || hh < 0 || hh > 23 || mm < 0 || mm > 59 ||
            minutes < 1 || minutes > 24 * 60)
            return false;
        sessions.push_back({hh * 60 + mm, minutes});
        // After the last item this lands past the end and stops the loop. A single trailing comma
        // leaves i at the size and is accepted.
        i = end + 1;
    }
    if (sessions.empty()) return false;
    // Lets the text list sessions in any order; the overlap test below and Play both need them by
    // start time.
    std::sort(sessions.begin(), sessions.end(), [](const BotSession& a, const BotSession& b) {
        return a.startMinute < b.startMinute;
    });
    // Sessions of one day may not overlap (nor run into the next day's first).
    for (size_t s = 0; s < sessions.size(); ++s) {
        // The last session is held against the first one a day later: 23:00 for 120 minutes ends
        // at minute 1500, past a 00:30 start at 30 + 1440 = 1470, so that pair is refused.
        // Sessions that just touch are allowed.
        const int next = s + 1 < sessions.size() ? sessions[s + 1].startMinute
                                                 : sessions[0].startMinute + 24 * 60;
        if (sessions[s].startMinute + sessions[s].minutes > next) return false;
    }
    out = sessions;
    return true;
}

// The harness comes through a function that is called when it is needed, so what it returns may
// differ after a restart. References taken from it should be short-lived for the same reason.
Bot::Bot(BotOptions options, std::function<eng::Harness&()> harness,
         std::function<std::string()> restart)
    : options_(std::move(options)),
      harness_(std::move(harness)),
      restart_(std::move(restart)),
      check_(options_.nodeLimit),
      draws_(options_.seed) {}

// Tap positions and the odd extra tap draw their numbers here, from the generator seeded in the
// constructor. Adding or removing a draw shifts the later ones, so the same seed then gives a
// different run.
double Bot::Uniform(double lo, double hi) {
    return draws_.Uniform(lo, hi);
}

// Seconds on the harness clock since Play began, with the jumps between sessions included. Time
// spent playing is kept apart in onlineSeconds_.
double Bot::Elapsed() const {
    return harness_().now() - startClock_;
}

// Looks among the running scene's direct children and gives null while none is a GameScene, as
// during the logo or a story. PlaySession asks again for every look instead of keeping the
// pointer.
GameScene* Bot::Scene() {
    eng::Scene* running = h().scene();
    if (!running) return nullptr;
    for (const auto& child : running->children()) {
        if (auto* game = dynamic_cast<GameScene*>(child.get())) return game;
    }
    return nullptr;
}

// Steps the game n frames and stops early on a failure. Callers must pass a false on at once, so
// that no more input is sent to a broken run.
bool Bot::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Tested before the step, since an ended game has to be started again before it can run a
        // frame. Quitting is thus an ordinary event, and a failed restart is what ends the run.
        if (h().director().isEnded()) {
            ++actions_["restart after quitting"];
            if (std::string e = restart_(); !e.empty()) {
                failure_ = "bot: the game could not start again after it ended: " + e;
                return false;
            }
        }
        h().frames(1);
        // frames_ lives across calls, so the check falls on frames 60, 120 and so on, even when
        // the frames come in ones and twos from taps.
        if (++frames_ % kFps != 0) continue;
        ++checks_;
        std::vector<std::string> broken = check_.Check(h());
        if (broken.empty()) continue;
        // Carries the seed and the game hour so the run can be repeated. Several broken rules are
        // joined as "a; b".
        failure_ = "bot seed " + std::to_string(options_.seed) + ": after " +
                   Fixed(Elapsed() / 3600, 3) + " h: ";
        for (size_t b = 0; b < broken.size(); ++b) failure_ += (b ? "; " : "") + broken[b];
        return false;
    }
    return true;
}

// Finger down and finger up fall in different frames, so the game runs one frame with the touch
// held. A tap therefore costs two frames, which Act takes off its waiting time.
bool Bot::Tap(float x, float y) {
    eng::InputDispatcher& input = h().director().input();
    input.touchBegan(0, {x, y});
    if (!Frames(1)) return false;
    input.touchEnded(0, {x, y});
    return Frames(1);
}

// Aims at the middle of the content box, (50, 20) for a 100 x 40 node, and turns it into world
// coordinates before the touch. A node that moves during the tap is not followed.
bool Bot::TapNode(const eng::Node& node) {
    const eng::Size s = node.contentSize();
    const eng::Vec2 p = node.convertToWorldSpace({s.width / 2, s.height / 2});
    return Tap(p.x, p.y);
}

// An estimate from the incomes the game shows, at the profile's tap rate: 4 taps a second at 10
// gold plus a crew earning 25 make 65.
double Bot::GoldPerSecond(GameScene& scene) const {
    return options_.profile.tapsPerSecond * scene.income.ShownTapIncome() +
           scene.income.ShownCrewIncome();
}

// The first call for a name fixes its hour and later ones change nothing, so Observe can repeat
// its calls on every look.
void Bot::Milestone(const std::string& name) {
    if (!milestones_.count(name)) milestones_[name] = Elapsed() / 3600;
}

// What a player would notice on the screen, for the report's first sightings.
void Bot::Observe(GameScene& scene) {
    const eng::Store& store = h().store();
    const int floor = store.getInt("BuildLevel");
    // Passing several marks between two looks records them all at the same hour: a step from floor
    // 9 to 35 notes floors 10 and 30 together.
    for (int f : {10, 30, 100, 500}) {
        if (floor >= f) Milestone("floor " + std::to_string(f));
    }
    // The time is taken in seconds played, not clock time, so a night away does not look like a
    // stall to Shop's retirement rule.
    if (floor > lastFloor_) lastFloor_ = floor, lastFloorAt_ = onlineSeconds_;
    if (floor >= 30) Milestone("retirement offered");
    if (store.getInt("Rob1Level") > 0) Milestone("first hire");
    const int fired = store.getInt("DestFiredIndex");
    if (fired > 0) Milestone("first blacklist target");
    if (fired >= 5) Milestone("blacklist target 5");
    if (fired >= 10) Milestone("blacklist target 10");
    if (store.getInt("EndingCount") > 0) Milestone("ending");
    if (scene.frame.missionRunning) Milestone("first mission");
    // A sighting needs both the right picture and a node the harness says can be seen; being in
    // the scene tree is not enough.
    const auto seen = [&](const std::string& prefix) {
        return h().find([&](eng::Node& n) {
            auto* s = dynamic_cast<eng::Sprite*>(&n);
            return s && StartsWith(s->texturePath(), prefix) && h().canSee(n);
        }) != nullptr;
    };
    // The milestone is looked up first, so the walk over the scene's nodes stops once the sighting
    // has been recorded.
    if (!milestones_.count("first officer") && seen("character/cop_")) Milestone("first officer");
    if (!milestones_.count("first roulette") && seen("ui/event/roulette_table"))
        Milestone("first roulette");
    // The icon in view counts as well as a running mission above; whichever comes first sets the
    // hour.
    if (!milestones_.count("first mission") && scene.missions.icon &&
        h().canSee(*scene.missions.icon))
        Milestone("first mission");
}

void Bot::TakeSample(GameScene* scene, bool online) {
    if (!scene) return;  // the logo or a story: no counters on screen yet
    const eng::Store& store = h().store();
    Sample s{};
    s.hour = Elapsed() / 3600;
    // These three are the game's own money variables, read directly, while the counters below come
    // from the store.
    s.gold = pGold, s.totalGold = pTotalGold, s.allTotalGold = pAllTotalGold;
    s.goldPerSecond = GoldPerSecond(*scene);
    s.floor = store.getInt("BuildLevel");
    s.gems = store.getInt("GlobalGem");
    s.retirements = store.getInt("RetireCount");
    s.endings = store.getInt("EndingCount");
    s.blacklist = store.getInt("DestFiredIndex");
    // False marks the sample taken just after a session, when the game is already in the
    // background.
    s.online = online;
    samples_.push_back(s);
}

// True does not promise an open panel: it is also the answer when the button is hidden. RowButton
// gives null for a closed panel, so callers end up buying nothing. The numbers 0 to 3 must match
// both the panel values of openPanel and Choice::tab.
bool Bot::OpenTab(GameScene& scene, int tab) {
    SceneFrame& f = scene.frame;
    if (f.panelOpen && static_cast<int>(f.openPanel) == tab) return true;
    eng::MenuItemImage* button = nullptr;
    switch (tab) {
        case 0:
            button = f.tabs.tabHack.get();
            break;
        case 1:
            button = f.tabs.tabBankrobber.get();
            break;
        case 2:
            button = f.tabs.tabSafe.get();
            break;
        default:
            button = f.tabs.tabOption.get();
            break;
    }
    if (!button || !h().canSee(*button)) return true;
    ++actions_["open a tab"];
    // The extra frames give the panel time to react before its rows are searched.
    if (!TapNode(*button) || !Frames(6)) return false;
    return true;
}

// An open panel stops the street taps in Act, so it has to be closed once there is nothing left to
// buy.
bool Bot::CloseTab(GameScene& scene) {
    if (!scene.frame.panelOpen) return true;
    eng::MenuItemImage* close = scene.frame.tabs.closeButton.get();
    if (!close || !h().canSee(*close)) return true;
    return TapNode(*close) && Frames(6);
}

// Finds a row by the picture of its icon and scrolls until its button can be pressed. Null means
// either no usable button or a run that failed during the drag, so callers must look at failure_
// to tell them apart.
eng::MenuItemImage* Bot::RowButton(GameScene& scene, const std::string& picture) {
    SceneFrame& f = scene.frame;
    eng::Node* list = f.panelListLayer.get();
    eng::ScrollView* view = f.panelScrollView.get();
    if (!list || !view || !f.panelOpen) return nullptr;
    // Icon and button are looked up again after each drag, because frames have run and the heights
    // have changed. Twelve rounds bound the search if the list will not move far enough.
    for (int attempt = 0; attempt < 12; ++attempt) {
        eng::Node* icon = h().find([&](eng::Node& n) {
            auto* s = dynamic_cast<eng::Sprite*>(&n);
            // Icons are direct children of the list. Without the language folder removed, a row
            // would be missed in a Korean or Japanese game.
            return s && n.parent() == list && StartsWith(Unlocalized(s->texturePath()), picture);
        });
        if (!icon) return nullptr;
        // The row's button: the one on the list whose height is within the row's.
        const float rowY = icon->convertToWorldSpace({0, icon->contentSize().height / 2}).y;
        eng::MenuItemImage* button = nullptr;
        h().find([&](eng::Node& n) {
            auto* b = dynamic_cast<eng::MenuItemImage*>(&n);
            // Buttons sit one level deeper than icons, inside a parent of their own, so a row's
            // icon and button are matched by height and not by a shared parent.
            if (!b || !b->parent() || b->parent()->parent() != list) return false;
            const float y = b->convertToWorldSpace({0, b->contentSize().height / 2}).y;
            if (std::fabs(y - rowY) > 70) return false;
            button = b;
            return true;
        });
        if (!button) return nullptr;
        const eng::Vec2 viewOrigin = view->convertToWorldSpace({0, 0});
        const float low = viewOrigin.y, high = viewOrigin.y + view->viewSize().height;
        const float y = button->convertToWorldSpace({0, button->contentSize().height / 2}).y;
        // The centre must be 60 clear of both edges: in a view from 100 to 700, between 160 and
        // 640. A disabled button in place gives null, as scrolling would not help.
        if (y > low + 60 && y < high - 60 && view->isNodeVisible(button)) {
            return button->isEnabled() && h().canSee(*button) ? button : nullptr;
        }
        // Drag the list so the row comes towards the middle of the view, slowly enough
        // that it does not glide on.
        const float middle = (low + high) / 2;
        // With a view from 100 to 700 the middle is 400. A button at 900 is 500 away, cut to a
        // drag of -300 that starts at 550 and ends at 250; if the list follows the finger, the
        // button arrives at 600 and the next round accepts it.
        const float by = std::clamp(middle - y, -300.f, 300.f);
        const float x = 80;
        const float from = std::clamp(middle - by / 2, low + 20, high - 20);
        eng::InputDispatcher& input = h().director().input();
        input.touchBegan(0, {x, from});
        if (!Frames(1)) return nullptr;
        for (int step = 1; step <= 20; ++step) {
            // Twenty steps of one frame each, so even the longest drag moves at most 15 per frame.
            input.touchMoved(0, {x, from + by * static_cast<float>(step) / 20});
            if (!Frames(1)) return nullptr;
        }
        if (!Frames(10)) return nullptr;  // hold still before lifting: no fling
        input.touchEnded(0, {x, from + by});
        if (!Frames(30)) return nullptr;
        ++actions_["scroll a list"];
    }
    return nullptr;
}

// A row without a button is no failure and gives true. The flag says that a button was pressed,
// not that the game accepted the purchase; PlaySession uses it to sort the time spent.
bool Bot::BuyRow(GameScene& scene, int tab, const std::string& picture) {
    if (!OpenTab(scene, tab)) return false;
    eng::MenuItemImage* button = RowButton(scene, picture);
    if (!failure_.empty()) return false;
    if (!button) return true;
    if (!TapNode(*button) || !Frames(3)) return false;
    boughtThisSecond_ = true;
    return true;
}

// Buys what pays back soonest, then spends gems by simple rules.
bool Bot::Shop(GameScene& scene) {
    const eng::Store& store = h().store();
    const double m = std::max(1.0f, scene.income.companyIncomeMultiplier);
    const double riot = scene.income.riotOn ? 2 : 1;
    const double taps = options_.profile.tapsPerSecond;
    const double gold = pGold;
    struct Choice {
        int tab;
        std::string picture;
        double price, gain;
    };
    std::vector<Choice> choices;
    // The lower bound keeps the first row in play when nothing is stored yet, and the upper one
    // keeps the index inside the table. Store keys and pictures count from 1, the table from 0.
    const int hackRows = std::clamp(store.getInt("HackUnlockIndex"), 1, kHackingCount);
    for (int i = 0; i < hackRows; ++i) {
        const int level = std::max(0, store.getInt("Hack" + std::to_string(i + 1) + "Level"));
        const HackingData& d = g_HackingData[i];
        const double price = GameData::upgradeHack(d.price, level);
        char pic[48];
        std::snprintf(pic, sizeof pic, "hacking/pc_%02d", i + 1);
        // The gold per second one more level adds: income 5 with m at 1, no riot and 4 taps a
        // second gives 5 * 2 * 4 = 40.
        choices.push_back({0, pic, price, d.income * 2 * m * riot * taps});
    }
    const int robRows = std::clamp(store.getInt("RobUnlockIndex"), 1, kRobCount);
    for (int i = 0; i < robRows; ++i) {
        const std::string n = std::to_string(i + 1);
        // A jailed robber is no candidate for gold; the gem rules below may free him.
        if (store.getBool("Rob" + n + "Prison")) continue;
        const int level = std::max(0, store.getInt("Rob" + n + "Level"));
        const RobData& d = g_RobData[i];
        const double price = GameData::upgradeRob(d.price, level);
        // The gain is the difference between the next level and the present one, so a robber
        // already hired is not credited with what he earns now.
        const double gain = (GameData::RobGPS(d.income, level + 1, d.speed) -
                             GameData::RobGPS(d.income, level, d.speed)) *
                            2 * m * riot * (1 + 0.5 / 3);
        char pic[48];
        std::snprintf(pic, sizeof pic, "bankjob/mob_%02d", i + 1);
        choices.push_back({1, pic, price, gain});
    }
    const Choice* best = nullptr;
    for (const Choice& c : choices) {
        // Skips a gain of zero, which would divide by zero below, and prices that have grown
        // beyond a double.
        if (c.gain <= 0 || !std::isfinite(c.price)) continue;
        // Price over gain is the seconds until a purchase has paid for itself: 1000 for 10 a
        // second takes 100 and beats 300 for 2, which takes 150. Gold on hand plays no part, so
        // the bot saves for the best choice instead of taking a worse one it can afford.
        if (!best || c.price / c.gain < best->price / best->gain) best = &c;
    }
    const double income = std::max(1e-6, GoldPerSecond(scene));
    // The safe box pays while away: worth it while it costs a few minutes of income.
    const double box = GameData::boxPrice(std::max(1, store.getInt("SafeLevel")));
    // 180 seconds of income: at 50 gold a second the box is bought up to a price of 9000, ahead of
    // any PC or robber.
    if (gold >= box && box <= income * 180) {
        ++actions_["upgrade the safe box"];
        return BuyRow(scene, 2, "safebox/safe");
    }
    if (best && gold >= best->price) {
        ++actions_[best->tab == 0 ? "buy a PC level" : "hire or level a robber"];
        return BuyRow(scene, best->tab, best->picture);
    }

    // Gems: the company upgrade first (it lasts for good), then prisoners, the riot, packs.
    const int gems = store.getInt("GlobalGem");
    const int upgradePrice = GameData::UpgradePrice(static_cast<float>(store.getInt("UpgradeLv")));
    if (gems >= upgradePrice) {
        // Counted apart from the line below, so the report shows how often the gems sufficed but
        // the row offered no button. In that case the rules further down still get their turn.
        ++actions_["company upgrade (try)"];
        if (!OpenTab(scene, 2)) return false;
        if (eng::MenuItemImage* b = RowButton(scene, "etc/rnd")) {
            ++actions_["company upgrade"];
            boughtThisSecond_ = true;
            return TapNode(*b) && Frames(3);
        }
        if (!failure_.empty()) return false;
    }
    const int reserve = upgradePrice;
    // Keeps at least half the next upgrade's price after one gem is taken off: with a price of 10
    // this starts at 6 gems. The first prisoner found ends the call, so one is tried per decision.
    for (int i = 0; i < robRows && gems - 1 >= reserve / 2; ++i) {
        if (!store.getBool("Rob" + std::to_string(i + 1) + "Prison")) continue;
        char pic[48];
        std::snprintf(pic, sizeof pic, "bankjob/mob_%02d", i + 1);
        ++actions_["free a prisoner"];
        return BuyRow(scene, 1, pic);
    }
    // Gems above the reserve also pass the company upgrade's test, so this rule and the gold pack
    // are reached when that row gave no button.
    if (!scene.income.riotOn && gems >= 5 + reserve) {
        ++actions_["riot"];
        return BuyRow(scene, 2, "etc/riot");
    }
    // A pack is worth gems when the best purchase is still out of reach.
    if (gems >= 10 + reserve && best && best->price > gold) {
        ++actions_["gold pack"];
        return BuyRow(scene, 3, "etc/gold");
    }
    // Retire once floors stop coming and the floor allows it.
    const int floor = store.getInt("BuildLevel");
    // Worth it: floors have stopped coming and the bonus pays at least the next company
    // upgrade (so the next run earns faster than this one).
    const int bonus = RetireBonus(floor);
    // All three must hold. The stall is in seconds played, so a profile with 15 minutes waits for
    // more than 900 of them without a new floor.
    if (floor >= 30 && bonus >= std::max(2, upgradePrice) &&
        onlineSeconds_ - lastFloorAt_ > options_.profile.retireAfterStallMinutes * 60) {
        ++actions_["retire (try)"];
        if (!OpenTab(scene, 2)) return false;
        if (eng::MenuItemImage* b = RowButton(scene, "etc/retirement")) {
            // Tells AnswerPopup to press yes on the question that follows; without it that popup
            // would be declined.
            retiring_ = true;
            return TapNode(*b) && Frames(6);
        }
        if (!failure_.empty()) return false;
    }
    // Nothing was worth buying, so the panel is closed and street taps can go on.
    return CloseTab(scene);
}

// The popup on top: the button a player would press.
bool Bot::AnswerPopup(GameScene& scene) {
    eng::Node* layer = scene.frame.popupLayer.get();
    std::vector<eng::MenuItemImage*> buttons;
    // The search serves as a walk over the whole tree: the function returns false throughout, so
    // it is not stopped at the first match, and buttons below the popup layer are collected on the
    // way.
    h().find([&](eng::Node& n) {
        auto* b = dynamic_cast<eng::MenuItemImage*>(&n);
        if (!b || !b->isEnabled() || !h().canSee(n)) return false;
        for (eng::Node* p = n.parent(); p; p = p->parent()) {
            if (p == layer) {
                buttons.push_back(b);
                break;
            }
        }
        return false;
    });
    const int gems = h().store().getInt("GlobalGem");
    // The lowest rank is pressed, and ranks of 90 and more are left alone. Yes and no trade places
    // with retiring_: normally no has 5 and yes 98, during a retirement yes has 3 and no 97.
    const auto rank = [&](const std::string& pic) {
        if (pic.find("button_stop") != std::string::npos) return 0;
        // A bribe only when gems are plenty: the company upgrade needs them more.
        if (pic.find("corruptgem") != std::string::npos) return gems >= 30 ? 1 : 99;
        if (pic.find("corruptok") != std::string::npos) return 2;
        if (pic.find("button_yes") != std::string::npos) return retiring_ ? 3 : 98;
        if (pic.find("button_ok") != std::string::npos) return 4;
        if (pic.find("button_no") != std::string::npos) return retiring_ ? 97 : 5;
        if (pic.find("button_exit") != std::string::npos) return 6;
        if (pic.find("corruptad") != std::string::npos) return 90;
        return 50;
    };
    eng::MenuItemImage* pick = nullptr;
    for (eng::MenuItemImage* b : buttons) {
        // On equal ranks the button found first stays.
        if (!pick || rank(Unlocalized(b->normalImage())) < rank(Unlocalized(pick->normalImage())))
            pick = b;
    }
    if (pick && rank(Unlocalized(pick->normalImage())) < 90) {
        const std::string what = Unlocalized(pick->normalImage());
        // Keeps the file name alone: "popup/button_ok.png" is counted as "popup: button_ok.png".
        ++actions_["popup: " + what.substr(what.rfind('/') + 1)];
        if (what.find("button_yes") != std::string::npos && retiring_) {
            const eng::Store& s = h().store();
            const int floor = s.getInt("BuildLevel");
            // Read before the tap, because the difference afterwards is what the retirement paid:
            // 12 gems before and 15 after record 3.
            const int before = s.getInt("GlobalGem");
            if (!TapNode(*pick) || !Frames(3)) return false;
            retirements_.push_back({Elapsed() / 3600, floor, s.getInt("GlobalGem") - before});
            retiring_ = false;
            // The floor count starts over, so the next run's floors register as new ones and its
            // stall is measured from this moment.
            lastFloor_ = 0;
            lastFloorAt_ = onlineSeconds_;
            return true;
        }
        // A declined question ends the retirement attempt, so later yes buttons are refused again.
        if (what.find("button_no") != std::string::npos) retiring_ = false;
        return TapNode(*pick) && Frames(3);
    }
    // A popup without a button to press (one any tap closes, a spinning roulette): wait,
    // then tap its middle.
    if (Elapsed() - popupSince_ > 3) {
        ++actions_["popup: tap"];
        const eng::Size seen = h().director().visibleSize();
        return Tap(seen.width / 2, seen.height / 2);
    }
    return Frames(kFramesPerLook);
}

// Shown whole and not shrunk away: what a finger can aim at.
bool Bot::FullyOnScreen(const eng::Node& node) {
    if (!h().canSee(node)) return false;
    const eng::Size s = node.contentSize();
    const eng::Vec2 a = node.convertToWorldSpace({0, 0});
    const eng::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    const eng::Size seen = h().director().visibleSize();
    // The absolute value allows for a mirrored node, whose far corner lies left of or below its
    // origin.
    const float w = std::fabs(b.x - a.x), hi = std::fabs(b.y - a.y);
    const float cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    // At least 16 wide and high, with the centre inside the screen and 10 clear of its top edge,
    // because TapNode aims at the centre.
    return w >= 16 && hi >= 16 && cx > 0 && cx < seen.width && cy > 0 && cy < seen.height - 10;
}

bool Bot::TapSomethingOnTheStreet() {
    // Mission icons, officers and buff or debuff icons: a player taps what blinks.
    eng::Node* target = h().find([&](eng::Node& n) {
        auto* s = dynamic_cast<eng::Sprite*>(&n);
        if (!s) return false;
        const std::string& p = s->texturePath();
        const bool wanted = StartsWith(p, "ui/mission/button_") ||
                            StartsWith(p, "character/cop_") || StartsWith(p, "character/buff_") ||
                            StartsWith(p, "character/debuff_");
        return wanted && FullyOnScreen(n);
    });
    if (!target) return true;
    // The cast holds because the search accepted nothing but sprites. The path is read before the
    // tap, which may make the node go away.
    const std::string p = static_cast<eng::Sprite*>(target)->texturePath();
    ++actions_[StartsWith(p, "ui/mission")      ? "tap a mission"
               : StartsWith(p, "character/cop") ? "tap an officer"
                                                : "tap a buff or debuff"];
    return TapNode(*target);
}

// Taps a random spot in a band of the street: on a screen 1334 high, y from 634 to 914.
bool Bot::TapStreet(GameScene& scene) {
    const eng::Size seen = h().director().visibleSize();
    for (int tries = 0; tries < 8; ++tries) {
        const float x = static_cast<float>(Uniform(60, seen.width - 60));
        const float y = static_cast<float>(Uniform(seen.height - 700, seen.height - 420));
        // The game is asked first whether the spot pays, and another is drawn if not, up to eight
        // times.
        if (!scene.hacking.TapEarnsGold({x, y})) continue;
        ++actions_["street tap"];
        return Tap(x, y);
    }
    // Waits as long as a tap takes, so a look without a paying spot lasts the same.
    return Frames(2);
}

// One look, in order of urgency: the title, a popup, something to tap on the street, shopping,
// then plain taps. The first two end the look, since they cover the game.
bool Bot::Act(GameScene& scene) {
    SceneFrame& f = scene.frame;
    if (f.titleShowing) {
        ++actions_["dismiss the title"];
        return Tap(f.visibleWidth / 2, f.visibleHeight / 2) && Frames(30);
    }
    // Hidden children may remain in the layer, so a visible one is needed to count as a popup.
    const bool popup = f.popupLayer && !f.popupLayer->children().empty() &&
                       std::any_of(f.popupLayer->children().begin(), f.popupLayer->children().end(),
                                   [&](const auto& c) { return c->isVisible(); });
    if (popup) {
        // A negative value means no popup is open. The start is noted once, so the patience runs
        // over the whole time popups follow one another without a gap.
        if (popupSince_ < 0) popupSince_ = Elapsed();
        if (Elapsed() - popupSince_ > kPopupPatience) {
            failure_ = "bot: a popup could not be answered for " + Fixed(kPopupPatience, 0) +
                       " s at " + Fixed(Elapsed() / 3600, 3) + " h";
            return false;
        }
        return AnswerPopup(scene);
    }
    popupSince_ = -1;
    if (!TapSomethingOnTheStreet()) return false;
    if (!f.missionRunning && Elapsed() >= nextDecision_) {
        // Set before shopping, so the pause runs from the start of the decision and holds when
        // nothing was bought too.
        nextDecision_ = Elapsed() + kSecondsBetweenPurchases;
        if (!Shop(scene)) return false;
    }
    // Street taps at the profile's rate (a challenge doubles it), spread over the look.
    const double rate = options_.profile.tapsPerSecond * (f.missionRunning ? 2 : 1);
    // At 4 taps a second a look of 15 frames expects exactly 1 tap. At 6 it expects 1.5: one tap,
    // and a second in about half the looks, so the average rate comes out right.
    const double expected = rate * kFramesPerLook / kFps;
    int taps = static_cast<int>(expected);
    if (Uniform(0, 1) < expected - taps) ++taps;
    int used = 0;
    for (int t = 0; t < taps; ++t) {
        // Taps would land on the panel instead of the street.
        if (f.panelOpen) break;
        // Frames are counted rather than assumed, and the remainder fills the look: one tap uses 2
        // and leaves 13 to wait.
        const long before = frames_;
        if (!TapStreet(scene)) return false;
        used += static_cast<int>(frames_ - before);
    }
    // At least one frame runs, so the clock moves on even when taps used up the look.
    return Frames(std::max(1, kFramesPerLook - used));
}

bool Bot::PlaySession(double seconds) {
    sessionEnd_ = Elapsed() + seconds;
    // The first session starts with the game already in front; later ones find it where the
    // previous session left it.
    if (inBackground_) h().foreground();
    inBackground_ = false;
    while (Elapsed() < sessionEnd_) {
        const double before = Elapsed();
        boughtThisSecond_ = false;
        GameScene* scene = Scene();
        if (!scene) {
            // The logo, the intro or the ending: a tap moves a story on.
            ++actions_["story tap"];
            if (!Tap(375, 600) || !Frames(30)) return false;
        } else {
            Observe(*scene);
            if (!Act(*scene)) return false;
        }
        // Measured on the clock, since a look can last much longer than 15 frames, as when Shop
        // drags a list.
        const double spent = Elapsed() - before;
        onlineSeconds_ += spent;
        const bool busy =
            scene && (!scene->frame.popupLayer->children().empty() || scene->frame.missionRunning);
        // A look goes whole into one bucket: events win over buying, and buying over waiting.
        spent_[busy                ? "events"
               : boughtThisSecond_ ? "buying"
                                   : "tapping and waiting for money"] += spent;
        if (Elapsed() >= nextSample_) {
            nextSample_ = Elapsed() + kSampleEvery;
            // The scene is fetched again, because the look just played may have changed it.
            TakeSample(Scene(), true);
        }
    }
    // Away: the game goes to the background as a phone puts it there.
    if (GameScene* scene = Scene()) {
        if (!CloseTab(*scene)) return false;
    }
    h().background();
    inBackground_ = true;
    return Frames(1);
}

// Returns an empty string when the hours were played through, otherwise the reason for stopping.
std::string Bot::Play() {
    startClock_ = h().now();
    nextSample_ = 0;
    const std::vector<BotSession>& day = options_.profile.day;
    if (day.empty()) return "bot: the profile has no play session";
    // Today, local time: sessions from the clock's current day on.
    const std::time_t now = static_cast<std::time_t>(startClock_);
    std::tm local{};
    localtime_r(&now, &local);
    // Local midnight on the harness clock, so 07:30 in a profile means 07:30 in the machine's time
    // zone.
    const double midnight = startClock_ - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const double end = options_.hours * 3600;
    bool first = true;
    for (int d = 0;; ++d) {
        for (const BotSession& s : day) {
            // Seconds from the start of the run to the session, negative if it began earlier: a
            // run started at 10:00 has its 12:30 session at 9000 and its 07:30 one at -9000.
            const double at = midnight + d * kDay + s.startMinute * 60.0 - startClock_;
            // Sessions already over are skipped, except at the very start: a run begun at 10:00
            // plays the 07:30 session at once, until 10:15, and then waits for 12:30.
            if (at + s.minutes * 60.0 <= Elapsed() && !first) continue;
            if (at >= end) goto done;
            const double wait = at - Elapsed();
            if (wait > 0) {
                if (!first) {
                    // Time before the first session is jumped too but not booked as away, since
                    // nothing has been played yet.
                    spent_["away"] += wait;
                    // Whole seconds are jumped, so a session can begin a fraction of a second
                    // early.
                    h().jumpClock(std::floor(wait));
                } else {
                    h().jumpClock(std::floor(wait));
                }
            }
            first = false;
            // The last session is cut at the end of the run: with 5 minutes left, a session of 15
            // lasts 300 seconds.
            const double length = std::min(s.minutes * 60.0, end - Elapsed());
            if (length <= 0) goto done;
            if (!PlaySession(length)) return failure_;
            TakeSample(Scene(), false);
        }
    }
done:
    // The run closes with a return to the game, so what was earned while away is in the last
    // sample.
    if (Elapsed() < end) {
        spent_["away"] += end - Elapsed();
        h().jumpClock(std::floor(end - Elapsed()));
        if (inBackground_) h().foreground();
        inBackground_ = false;
        // Any 60 frames in a row contain one state check, so the state after the return is checked
        // before success is reported.
        if (!Frames(kFps)) return failure_;
        TakeSample(Scene(), true);
    }
    return "";
}

// Begins with a comma and a key, so it has to be appended inside a JSON object that already holds
// a field.
std::string Bot::Report() const {
    std::string out = ",\"bot\":{\"profile\":{\"name\":" + JsonString(options_.profile.name) +
                      ",\"tapsPerSecond\":" + Number(options_.profile.tapsPerSecond) +
                      ",\"sessions\":[";
    for (size_t i = 0; i < options_.profile.day.size(); ++i) {
        const BotSession& s = options_.profile.day[i];
        char buf[64];
        // Turns the start back into a clock time: 750 is printed as "12:30".
        std::snprintf(buf, sizeof buf, "%s{\"start\":\"%02d:%02d\",\"minutes\":%d}", i ? "," : "",
                      s.startMinute / 60, s.startMinute % 60, s.minutes);
        out += buf;
    }
    out += "]},\"seed\":" + std::to_string(options_.seed) + ",\"hours\":" + Number(options_.hours) +
           ",\"checks\":" + std::to_string(checks_) + ",\"milestones\":{";
    bool firstField = true;
    for (const auto& [name, hour] : milestones_) {
        out += std::string(firstField ? "" : ",") + JsonString(name) + ":" + Fixed(hour, 4);
        firstField = false;
    }
    out += "},\"timeSpent\":{";
    firstField = true;
    for (const auto& [name, seconds] : spent_) {
        out += std::string(firstField ? "" : ",") + JsonString(name) + ":" + Fixed(seconds, 0);
        firstField = false;
    }
    out += "},\"actions\":{";
    firstField = true;
    for (const auto& [name, n] : actions_) {
        out += std::string(firstField ? "" : ",") + JsonString(name) + ":" + std::to_string(n);
        firstField = false;
    }
    out += "},\"retirements\":[";
    for (size_t i = 0; i < retirements_.size(); ++i) {
        const Retirement& r = retirements_[i];
        out += std::string(i ? "," : "") + "{\"hour\":" + Fixed(r.hour, 4) +
               ",\"floor\":" + std::to_string(r.floor) + ",\"gems\":" + std::to_string(r.gems) +
               "}";
    }
    out += "],\"samples\":[";
    for (size_t i = 0; i < samples_.size(); ++i) {
        const Sample& s = samples_[i];
        // Samples are plain arrays without keys to keep long runs small. The order here must match
        // sampleFields below, or readers will take one column for another.
        out += std::string(i ? "," : "") + "[" + Fixed(s.hour, 4) + "," + Number(s.gold) + "," +
               Number(s.totalGold) + "," + Number(s.allTotalGold) + "," + Number(s.goldPerSecond) +
               "," + std::to_string(s.floor) + "," + std::to_string(s.gems) + "," +
               std::to_string(s.retirements) + "," + std::to_string(s.endings) + "," +
               std::to_string(s.blacklist) + "," + (s.online ? "1" : "0") + "]";
    }
    out +=
        "],\"sampleFields\":[\"hour\",\"gold\",\"totalGold\",\"allTotalGold\",\"goldPerSecond\","
        "\"floor\",\"gems\",\"retirements\",\"endings\",\"blacklist\",\"online\"]}";
    return out;
}
