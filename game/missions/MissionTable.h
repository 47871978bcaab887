#pragma once
// The agent's eleven kinds of mission: which roll picks each, how long its icon waits
// before it shows, the task and what it pays. Data and arithmetic only, no nodes.
//
// Kinds 1 to 4 are presents (tapping the icon pays at once), 5 to 7 timed boosts (every
// tap earns more, or the crew runs faster, for a while), 8 to 11 tap challenges (so many
// taps within so many frames; kind 11 has no time limit).

enum class MissionFamily { None, Present, TimedBoost, TapChallenge };

struct MissionKindInfo {
    int kind;            // 1..11
    int firstRoll;       // the roll (1..200) picks this kind when firstRoll <= roll <= lastRoll
    int lastRoll;        //
    float delaySeconds;  // how long the icon waits before it shows
    MissionFamily family;
    int frames;        // frames the task lasts (999 and never counted for kind 11); 0 for presents
    int taps;          // taps a challenge needs; 0 for the others
    float goldFactor;  // presents 1-3: x (T + G); challenges: x P; kind 7: x G on the label
    float tapBoost;    // kinds 5 and 6: a tap earns this many times its gold; 1 otherwise
    int coins;         // falling coins of a gold present; 0 for the others
    bool gemPresent;   // kind 4: one gem
};

inline constexpr int kMissionKinds = 11;
inline constexpr int kMissionRollMax = 200;  // the roll is uniform in 1..kMissionRollMax
// Frames left of kind 11, which is never counted down.
inline constexpr int kUntimedFrames = 999;

// The kind a roll picks, 0 for a roll outside 1..200.
int MissionKindForRoll(int roll);
// The row of kind 1..11; for any other kind a row of family None that pays nothing.
const MissionKindInfo& MissionInfo(int kind);
