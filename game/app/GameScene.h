#pragma once
// The one scene the whole game runs in: a composition of the frame every feature shares,
// the income chains, and one object per feature, built in this order (a feature holds
// references only to the frame, the income and the features declared before it). The
// scene itself answers the engine's calls and keeps the hubs that list the steps crossing
// features, in the game's order: StartUp.cpp (init), Touches.cpp (touches and scrolling),
// Ticker.cpp (the per-second ticker), BackKey.cpp (the back key and the exit prompt's
// answers), Retirement.cpp (what a retirement resets) and Leaving.cpp (the leaving
// steps).
//
// Every callback (touches, keys, timers, actions) runs on the main thread. Callbacks
// capture `this` or a feature: they belong to nodes the scene owns, so they never outlive
// it.
#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "engine/node/Layer.h"
#include "engine/ui/ScrollView.h"
#include "game/app/ExitPrompt.h"
#include "game/app/OnlineRow.h"
#include "game/app/Session.h"
#include "game/app/Title.h"
#include "game/city/CityFeature.h"
#include "game/crew/CrewFeature.h"
#include "game/etc/EtcFeature.h"
#include "game/etc/RetireFeature.h"
#include "game/etc/RiotFeature.h"
#include "game/etc/ShopFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/guidance/GuidanceFeature.h"
#include "game/hacking/HackingFeature.h"
#include "game/missions/MissionsFeature.h"
#include "game/police/PoliceFeature.h"
#include "game/safe/SafeFeature.h"
#include "game/state/Income.h"

namespace eng {
class Scene;
struct Touch;
enum class KeyCode;
}  // namespace eng

class GameScene : public eng::Layer, public eng::ScrollViewListener {
  public:
    // A new engine scene holding one initialised GameScene; nullptr if initialisation failed.
    static eng::Ref<eng::Scene> createScene(eng::Context& ctx, Session& session);
    // Construct and initialise (the start-up sequence); nullptr if initialisation failed.
    static eng::Ref<GameScene> create(eng::Context& ctx, Session& session);

    // `shared` (with the application and the other scenes) outlives the scene.
    GameScene(eng::Context& ctx, Session& shared);
    ~GameScene() override;

    // ---- engine calls ----
    bool init();              // the start-up sequence, in its fixed order (StartUp.cpp)
    void onEnter() override;  // registers the touch listener (Touches.cpp)
    void onExit() override;   // the leaving steps (Leaving.cpp)
    // Both scroll views: the panel list's remembered offset, the city's parallax and slide.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // ---- hubs ----
    // Touch began: the title, the street, then the panel's drag guard and the popup any
    // tap closes. The scene claims every touch that reaches it.
    bool onTouchBegan(eng::Touch& touch);
    // Touch ended: the hold ends, the swipe that closes the panel, the city's touches.
    void onTouchEnded(eng::Touch& touch);
    // A touch taken away (focus lost): counted as lifted, but it swipes and taps nothing.
    void onTouchCancelled(eng::Touch& touch);
    // The one-second heartbeat: info labels, tap hint, coming back, the tutorial steps,
    // affordable marks, slide hint, the first roulette.
    void SaveGoldTick(float dt);
    // The back key: closes the panel and saves, then closes every popup or asks whether
    // to quit (the exit prompt), or closes the prompt.
    void onKeyReleased(eng::KeyCode key);
    void ApplyExitNo(eng::Node* sender);
    void ApplyExitYes(eng::Node* sender);
    // The leaving steps, also run before quitting through the prompt. Safe to run twice.
    void LeaveScene();
    // The application is about to quit (the window closed, a signal): what lives only in
    // memory is kept first (Leaving.cpp).
    void Quitting();
    // The retirement's "yes": every feature's run starts over (Retirement.cpp).
    void ApplyRetireYes(eng::Node* sender);

    // ---- the composition, in build order ----
    Session& session;
    SceneFrame frame;
    Tabs tabs;  // on the frame, which hands them to the features as frame.tabs
    Income income;
    CityFeature city;
    HackingFeature hacking;
    CrewFeature crew;
    SafeFeature safe;
    EtcFeature etc;
    PoliceFeature police;
    MissionsFeature missions;
    ShopFeature shop;
    RiotFeature riot;
    RetireFeature retire;
    GuidanceFeature guidance;
    Title title;
    ExitPrompt exitPrompt;
    OnlineRow onlineRow;  // the ETC list's online row

    // ---- the touch hub's own state ----
    int touchesBegun = 0;          // since the last touch ended; a touch counts while < 3
    bool cityTouchesHeld = false;  // this touch stopped the city view from scrolling

  private:
    // Dragging the panel's rows must not scroll the city behind them.
    void GuardPanelDrag(eng::Vec2 p);
    // The city view takes touches again if a touch on the panel stopped it.
    void ReleaseCityTouches();

    bool left_ = false;  // the leaving steps have run
};
