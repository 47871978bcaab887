#pragma once
// Every timer of the game scene, once: its name and its interval. Timers are scheduled on
// the scene node, at most one of each name (scheduling a running one only sets its
// interval again). Intervals are seconds; 0 runs every frame.
namespace timer {

struct Timer {
    const char* name;
    float interval;
};

// For the scene's whole life, from the start-up.
inline constexpr Timer BGTick{"BGTick", 60};             // day and night
inline constexpr Timer BuffTick{"BuffTick", 20};         // a buff offer on a robber
inline constexpr Timer DebuffTick{"DebuffTick", 20};     // a debuff on a robber
inline constexpr Timer CopTick{"CopTick", 120};          // a police officer
inline constexpr Timer RouletTick{"RouletTick", 60};     // the first roulette; starts RouletTick2
inline constexpr Timer RouletTick2{"RouletTick2", 180};  // every later roulette
inline constexpr Timer SaveGoldTick{"SaveGoldTick", 1};  // the per-second ticker
inline constexpr Timer BuildLvTick{"BuildLvTick", 2};    // the company building's floors
inline constexpr Timer CutsceneTick{"CutsceneTick", 1};  // the hacking cut-in

// Started and ended by the events they belong to.
inline constexpr Timer RouletDelay{"RouletDelay", 1};
// On the robber's figure, once for each buff taken: every robber's buff ends on its own.
inline constexpr Timer EndBuffTick{"EndBuffTick", 120};
inline constexpr Timer EndGold10Tick{"EndGold10Tick", 5};
inline constexpr Timer PrisonRob{"PrisonRob", 10};
inline constexpr Timer PrisonTick{"PrisonTick", 1};
inline constexpr Timer PrisonTimeTick{"PrisonTimeTick", 1};  // the prison countdown
// Terms that end while no countdown shows (whatever panel is open, or none).
inline constexpr Timer PrisonReleaseTick{"PrisonReleaseTick", 1};
inline constexpr Timer RiotTimeTick{"RiotTimeTick", 1};  // the riot row's countdown
inline constexpr Timer RiotEndTick{"RiotEndTick", 1};    // a riot ends, whatever panel is open
inline constexpr Timer QuestTimeTick{"QuestTimeTick", 0};
inline constexpr Timer EndAllBuffTick{"EndAllBuffTick", 30};

// While a panel is open (the tabs start and stop them).
inline constexpr Timer AutoUpgrade{"AutoUpgrade", 0};     // hold-to-repeat buying
inline constexpr Timer UIRefrash{"UIRefrash", 0};         // the open panel's button states
inline constexpr Timer HackHelpTick{"HackHelpTick", 10};  // the help captions
inline constexpr Timer RobHelpTick{"RobHelpTick", 10};
inline constexpr Timer SafeHelpTick{"SafeHelpTick", 10};
inline constexpr Timer EtcHelpTick{"EtcHelpTick", 10};

}  // namespace timer
