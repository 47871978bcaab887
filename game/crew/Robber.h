#pragma once
// One of the 28 bank robbers: its pictures, its economy (level, price, gold per second) and
// its life on the street. A hired robber crosses the city layer from the hideout (x = 0)
// to the bank (its right edge) and back, for ever, and pays gold each time it brings a money
// pack home; what it pays works out to its gold per second.
//
// Times are seconds of game time, positions design units on the city layer. The robber
// owns its figure (shared with the city layer once it is on the street); every action the
// figure runs dies with it, so retiring the crew (destroying the robbers) stops them all.
#include <cstdint>
#include <string>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/frame/Language.h"
#include "game/frame/Layout.h"

namespace eng {
class Action;
class FiniteTimeAction;
class Label;
class Node;
class Speed;
class Sprite;
}  // namespace eng
class Income;
class LegRelay;

// Values 3 and 4 are not used.
enum class RobberState { Idle = 0, Outbound = 1, Homebound = 2, Jailed = 5 };

// How a robber crosses the street.
enum class MoveStyle {
    Walker,       // one straight move per crossing
    Glider,       // flies down from high up, whatever its walk line
    Hopper,       // up-and-over hops
    Skipper,      // two low jumps per hop
    Dasher,       // dash, then a short stop
    FastSkipper,  // the skipper, quicker
    Teleporter,   // a spell of frames, then a jump in a puff of dust
    Leaper,       // crouch, then one long leap
};

// What a robber on the street works with: the city layer the coin flies over and the
// top-bar gold label (weak: the scene owns both), the income whose night, riot and
// company terms a haul takes, and the sound effects switch. The scene's income and
// switch outlive its robbers. Handed to SetState and kept for the legs that follow.
struct RobberStreet {
    eng::WeakRef<eng::Node> cityLayer;
    eng::WeakRef<eng::Label> goldLabel;
    const Income* income = nullptr;  // none: a haul has no night, riot or company terms
    const bool* soundOn = nullptr;   // none: the robber makes no sound
};

class Robber {
  public:
    static constexpr int kCount = 28;                      // robbers are numbered 1..kCount
    static constexpr float kBankX = kCityLayerSize.width;  // the right edge of the city: the bank
    static constexpr float kHideoutX = 0;                  // the left edge: the company's hideout
    static constexpr int kPrisonSeconds = 43200;           // twelve hours

    Robber() = default;
    ~Robber();
    // Its actions point back at it: a robber stays where it was made.
    Robber(const Robber&) = delete;
    Robber& operator=(const Robber&) = delete;

    std::string lockedImage;  // ui/bankjob/mob_NN_locked.png
    std::string image;        // ui/bankjob/mob_NN.png
    int number = 0;           // 1..28
    float level = 0;          // hires and level-ups; 0 = not hired
    float speed = 0;          // trips per minute (g_RobData)
    RobberState state = RobberState::Idle;
    RobberState previousState = RobberState::Idle;
    bool hired = false;
    bool buffOffered = false;
    bool buffed = false;
    bool debuffOffered = false;
    bool debuffed = false;
    bool inPrison = false;
    bool notified = false;        // hired, or its affordable mark has been shown
    float basePrice = 0;          // the hiring price
    float goldPerSecond = 0;      // now; 0 before hiring
    float nextGoldPerSecond = 0;  // one level higher
    float price = 0;              // of the next hire or level-up
    float income = 0;             // gold per trip and level (g_RobData)
    int64_t releaseTime = 0;      // end of the prison term, Unix seconds

    // Whole seconds of the term still to serve at `now`, toward zero: what the countdown
    // shows, and 0 (or less) is the release. A clock turned back would make the term longer
    // than twelve hours: the release then moves to twelve hours from now.
    int64_t PrisonSecondsLeft(double now);

    eng::Ref<eng::Sprite> figure;    // on the street, scale 2
    eng::Ref<eng::Sprite> buffIcon;  // over the figure while a buff is offered
    eng::Ref<eng::Sprite> debuffIcon;
    eng::Ref<eng::Sprite> moneyPack;     // "character/moneypack.png", carried home
    eng::Ref<eng::Speed> outboundLeg;    // the way to the bank, while under way
    eng::Ref<eng::Speed> returnLeg;      // the way home, while under way
    eng::Ref<eng::Speed> walkAnimation;  // the figure's repeating frames

    // ---- catalogue and economy (Robber.cpp) ----
    // Sets level 0 and both states to Idle; for a number in 1..28 also the pictures, the
    // figure with its walk animation, the economy from g_RobData, gold per second 0, the
    // base price as price and UpGps as the next rate. Flags are left as they are.
    void CreateRobber(eng::Context& ctx, int number);
    // The gold per second one level adds: income * speed / 60, single. The arguments are
    // not used.
    float UpGps(float, float, float) const;
    // One hire or level-up. The caller pays, keeps the crew total in step and puts a newly
    // hired robber on the street.
    void Upgrade();
    // The state `levels` Upgrade() calls leave a created robber in, at a cost that does not
    // depend on the level (loading a save). levels <= 0 leaves it unhired. Like repeated
    // calls, the level stops growing at 2^24, where a float's whole numbers end.
    void SetLevel(int levels);

    MoveStyle style() const;
    bool walks() const { return style() == MoveStyle::Walker; }
    // Robbers 10, 11, 14, 20 and 21 cross on the high line.
    bool highLine() const;
    int frameCount() const;  // walk frames: character/mobNN_1.png .. _F.png
    // The name picture for the player's language: <folder>/bankjob/mobname_NN.png.
    std::string NameImage(Language lang) const;

    // ---- behaviour (RobberStreet.cpp, RobberHops.cpp, RobberDelivery.cpp, RobberSound.cpp) ----
    // Enters `next` and starts its actions: Outbound and Homebound start a leg (a walker's
    // crossing, the glider's flight, or one hop), Jailed stops the robber where it is.
    // `walkLine` is the y the robber walks along (ignored by the glider and by Jailed);
    // `street` replaces the one kept for later deliveries unless its city layer is empty.
    // Does nothing for a robber without a number (one that was never created).
    void SetState(RobberState next, float walkLine, const RobberStreet& street);
    // End of a hop: hop again, turn at the bank, or deliver at the hideout.
    void CheckPos();
    // The delivery: the haul, times the income's night, riot and company terms now, to
    // the three counters, with the coin effect.
    void GoldUp();
    // A coin and "+text" rise from `point` on the city layer; the coin flies to the top
    // bar's coin, whatever the scroll, and bumps the gold label when it lands.
    void GoldEffect(const std::string& text, eng::Vec2 point);
    // The robbers' number text: DisplayGold(value, true).
    static std::string DisplayGold(float value);
    // Its robbery sound from the catalogue, if sound effects are on (the street's switch).
    // `number` is its own.
    void SoundRob(int number);
    // The teleporter's jump: dust puffs, then the figure moves at once by 113.6 forward
    // (direction 0, right) or back (1, left). `factor` divides the puffs' time.
    void mob23Ani(eng::Sprite* figure, int direction, float factor);
    static void DeleteDust(eng::Node* dust);
    static void ChangeImage(eng::Sprite* figure, const std::string& picture);

    // ---- buffs and debuffs (BuffRobber.cpp) ----
    // Offers a buff: a glowing icon over the head until the player takes it (ApplyBuff).
    // `number` is this robber's own.
    void Buff(int number);
    // Shows a debuff and puts it in force at once.
    void Debuf(int number);
    // Starts the buff. A walker's frames run 2.5 times as fast and the leg under way runs
    // again from where the robber is, with its whole duration, at rate 4; the other styles
    // take it from their next leg or hop.
    void ApplyBuff(int number);
    // Starts the slow-down. A walker's or the glider's frames and leg under way (again
    // from where it is, whole duration) at 0.34; hoppers from their next hop.
    void ApplyDebuf(int number);
    // Ends them: the leg under way goes on from where it is at the rate the effect left
    // behind gives (1 with none), the frames at their own pace.
    void EndBuff();
    void EndDebuf();
    // Withdraws a buff offer that paid a gem instead.
    void WithdrawBuff();
    // The flash over the figure after a tap: two pictures on `cityLayer` just above it,
    // growing and fading out, then removed.
    void BuffEffect(eng::Node* cityLayer);
    bool AnyEffect() const { return buffOffered || buffed || debuffOffered || debuffed; }

    // The rate a walker's or the glider's leg starts at, from the buff flags.
    float LegRate() const;
    // The factor a hop's times are divided by, from the buff flags.
    float HopFactor() const;
    float walkLine() const { return walkLine_; }

  private:
    // The catalogue's robbery sound (nullptr for the glider), for SoundRob.
    const char* robberySound() const;
    // Enters `direction`'s state facing its way; homebound with the money pack if
    // `takePack`, outbound without it.
    void Face(RobberState direction, bool takePack);
    // A straight move to `to` in `seconds` at the leg rate; at the bank the robber turns,
    // at the hideout it delivers and sets out again.
    void StartStraightLeg(RobberState direction, float seconds, eng::Vec2 to);
    void StartCrossing(RobberState direction);
    // The straight leg under way again from where the robber is, towards the same end,
    // with the duration it began with, at `rate`. Nothing if no straight leg runs.
    void RestartLeg(float rate);
    // The straight legs under way and the frames at the rates the flags give now.
    void ResumeRates();
    eng::Ref<eng::Sprite> MakeIcon(const char* pattern);
    void StartGlide(RobberState direction);
    void StartHop(RobberState direction);
    eng::Ref<eng::FiniteTimeAction> Hop(bool outbound, float f);
    void RunLeg(const eng::Ref<eng::Speed>& leg);
    void Jail();
    void AttachMoneyPack();
    void RemoveMoneyPack();
    // Walk frames from the catalogue, `delay` seconds each, for ever.
    void StartWalkAnimation(float delay);
    void Play(const char* sound);
    bool SoundOn() const;

    eng::Context* ctx_ = nullptr;
    RobberStreet street_;
    float walkLine_ = 0;
    float legSeconds_ = 0;
    eng::Vec2 legEnd_;  // where the straight leg under way ends
    eng::Ref<LegRelay> relay_;
};
