// The robber catalogue (each robber's pictures, movement style, voice and line) and a
// robber's economy. Its behaviour on the street is in RobberStreet.cpp, its sounds in
// RobberSound.cpp.
#include "game/crew/Robber.h"

#include <array>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "game/economy/GameData.h"
#include "game/frame/NumberedPath.h"

namespace {

// Keeps a fixed table of how each robber looks, moves and sounds, and works out what a robber
// earns and costs at its level. The small accessors find their table entry through the robber's
// number and fall back to a default when the number is outside the table. CreateRobber has to come
// first, because it sets the number, the base figures from g_RobData and the sprite that the
// animation runs on. After that, Upgrade and loading a save both go through SetLevel, which
// computes everything from the base values and the level.
struct Look {
    int frames;  // walk frames character/mobNN_1.png .. _F.png
    MoveStyle style;
    const char* sound;  // robbery sound when the robber turns at the bank
    bool highLine;      // crosses high above the street
};

constexpr const char* kSlim = "sound/slim_man.wav";
constexpr const char* kMiddle = "sound/middle_man.wav";
constexpr const char* kFat = "sound/fat_man.wav";
constexpr const char* kAlien = "sound/alien.wav";

using S = MoveStyle;
// The position is the robber's number minus 1, so entries must not be reordered. Style and high
// line are independent: robber 14 is a plain walker that crosses up high.
constexpr std::array<Look, Robber::kCount> kLooks{{
    {4, S::Walker, kSlim, false},               // 1
    {4, S::Walker, kMiddle, false},             // 2
    {4, S::Walker, kSlim, false},               // 3
    {4, S::Walker, kFat, false},                // 4
    {4, S::Walker, kMiddle, false},             // 5
    {4, S::Walker, kFat, false},                // 6
    {4, S::Walker, kFat, false},                // 7
    {1, S::Glider, nullptr, false},             // 8: glides by in silence
    {4, S::Walker, kMiddle, false},             // 9: the middle-sized voice, the one there is
    {2, S::Hopper, kMiddle, true},              // 10
    {2, S::Skipper, kSlim, true},               // 11
    {4, S::Walker, kSlim, false},               // 12
    {4, S::Walker, "sound/zombie.wav", false},  // 13
    {2, S::Walker, kSlim, true},                // 14
    {4, S::Walker, kMiddle, false},             // 15
    {4, S::Walker, kFat, false},                // 16
    {4, S::Walker, kSlim, false},               // 17
    {4, S::Walker, kMiddle, false},             // 18
    {4, S::Walker, kFat, false},                // 19
    {2, S::Dasher, kMiddle, true},              // 20
    {3, S::FastSkipper, kAlien, true},          // 21
    {2, S::Walker, kSlim, false},               // 22
    {2, S::Teleporter, kSlim, false},           // 23
    {4, S::Walker, kMiddle, false},             // 24
    {4, S::Leaper, kAlien, false},              // 25
    {2, S::Walker, kSlim, false},               // 26
    {4, S::Walker, "sound/mask.wav", false},    // 27: the one with the chainsaw
    {4, S::Walker, "sound/demon.wav", false},   // 28
}};

// Beyond 2^24 adding 1 to a float gives the same float: repeated Upgrade() calls stop there.
constexpr int kLevelLimit = 1 << 24;

// At rate 1 a four-frame walk cycle takes 0.4 s.
constexpr float kWalkFrameSeconds = 0.1f;

// Number 0, which a robber has until it is created, gives nullptr, so callers must check the
// result.
const Look* LookOf(int number) {
    if (number < 1 || number > Robber::kCount) return nullptr;
    return &kLooks[static_cast<size_t>(number - 1)];
}

}  // namespace

// The city layer can share ownership of the figure, so dropping this reference alone could leave
// it there, running callbacks that hold a dead `this`.
Robber::~Robber() {
    // Its legs call back into this robber: they end with it.
    if (figure) figure->removeFromParent();
}

void Robber::CreateRobber(eng::Context& ctx, int n) {
    level = 0;
    state = previousState = RobberState::Idle;
    if (!LookOf(n)) return;
    ctx_ = &ctx;
    number = n;
    lockedImage = NumberedPath("ui/bankjob/mob_%02d_locked.png", n);
    image = NumberedPath("ui/bankjob/mob_%02d.png", n);
    // The LookOf check above has already limited n to 1..28, which keeps this index in range.
    const RobData& data = g_RobData[n - 1];
    speed = data.speed;
    basePrice = data.price;
    income = data.income;
    goldPerSecond = 0;
    price = basePrice;
    // UpGps reads the members and not its arguments, so income and speed must be assigned before
    // this call.
    nextGoldPerSecond = UpGps(income, 1, speed);

    if (figure) figure->removeFromParent();
    figure = eng::Sprite::create(ctx, NumberedPath("character/mob%02d_1.png", n));
    figure->setScale(2);
    // Needs both the number, for the frame paths, and the new figure set above.
    StartWalkAnimation(kWalkFrameSeconds);
}

// Gold per trip times trips per minute, spread over 60 seconds: income 10 at speed 3 gives 0.5.
float Robber::UpGps(float, float, float) const {
    return income * speed / 60.0f;
}

void Robber::Upgrade() {
    // level + 1 in single precision, as the level is kept.
    const float next = level + 1;
    // From level 0 this is SetLevel(1), the hire. At 16777216 the sum rounds back to 16777216, so
    // the level stays put.
    SetLevel(static_cast<int>(next));
}

void Robber::SetLevel(int levels) {
    if (levels <= 0) {
        level = 0;
        goldPerSecond = 0;
        price = basePrice;
        nextGoldPerSecond = UpGps(income, 1, speed);
        return;
    }
    // Up to this limit every whole number fits a float exactly, so the cast below loses nothing.
    const int n = levels < kLevelLimit ? levels : kLevelLimit;
    level = static_cast<float>(n);
    goldPerSecond = GameData::RobGPS(income, n, speed);
    // Starts from the base price and not the current one, so setting the same level twice does not
    // raise the price twice.
    price = GameData::upgradeRob(basePrice, n);
    // The same formula one level on: at level 4 this holds the level 5 rate, which the next
    // Upgrade stores as goldPerSecond.
    nextGoldPerSecond = GameData::RobGPS(income, n + 1, speed);
    hired = true;
    notified = true;
}

MoveStyle Robber::style() const {
    const Look* look = LookOf(number);
    return look ? look->style : MoveStyle::Walker;
}

bool Robber::highLine() const {
    const Look* look = LookOf(number);
    return look && look->highLine;
}

// nullptr means silence, since Play skips a null sound.
const char* Robber::robberySound() const {
    const Look* look = LookOf(number);
    return look ? look->sound : nullptr;
}

int Robber::frameCount() const {
    const Look* look = LookOf(number);
    return look ? look->frames : 0;
}

std::string Robber::NameImage(Language lang) const {
    return LocalizedPath(lang, NumberedPath("bankjob/mobname_%02d.png", number));
}

// The hopping styles that keep walk frames call this at every hop with 0.1 s divided by the hop
// factor, so a buff's factor of 3 shows each frame for about 0.033 s.
void Robber::StartWalkAnimation(float delay) {
    if (!figure) return;
    // Without this the old endless animation would keep running beside the new one, both changing
    // the figure's picture.
    if (walkAnimation) figure->stopAction(walkAnimation);
    std::vector<std::string> frames =
        NumberedFrames("character/mob%02d_%d.png", 1, frameCount(), number);
    // The repeat has no end of its own; the Speed around it lets the frame rate change while it
    // runs.
    walkAnimation = eng::Speed::create(
        eng::RepeatForever::create(eng::Animate::create(std::move(frames), delay)), 1.0f);
    figure->runAction(walkAnimation);
}
