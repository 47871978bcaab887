#pragma once
// The one scene the whole game runs in. The frame (this folder: layers, fixed UI, start-up
// order, title, sound set-up, popups, back key, leaving) is declared first; each subsystem
// then has its own group below: its fields live in a small struct in its own header
// (one member here), and its member functions are implemented in its own .cpp.
//
// Coordinates are design units, origin bottom-left. Every callback (touches, keys, timers,
// actions) runs on the main thread. Menu and action callbacks capture `this`: they belong
// to nodes the scene owns, so they never outlive it.
#include <array>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/node/Layer.h"
#include "engine/ui/ScrollView.h"
#include "game/app/Language.h"
// The subsystems' field groups.
#include "game/city/CityFields.h"
#include "game/crew/CrewFields.h"
#include "game/hacking/HackingFields.h"
#include "game/state/StateFields.h"

namespace eng {
class Context;
class Scene;
class Sprite;
class Label;
class Menu;
class MenuItemImage;
struct Touch;
enum class KeyCode;
}  // namespace eng

class GameScene : public eng::Layer, public eng::ScrollViewListener {
  public:
    // A new engine scene holding one initialised GameScene; nullptr if initialisation failed.
    static eng::Ref<eng::Scene> createScene(eng::Context& ctx);
    // Construct and initialise (the start-up sequence); nullptr if initialisation failed.
    static eng::Ref<GameScene> create(eng::Context& ctx);

    explicit GameScene(eng::Context& ctx);
    ~GameScene() override;

    // ---- frame: engine calls (game/app/GameScene.cpp) ----
    bool init();              // the start-up sequence, in its fixed order
    void onEnter() override;  // registers the touch listener
    void onExit() override;   // the leaving steps
    // Both scroll views: the city's parallax and slide, the panels' remembered offsets
    // (game/city/CityScroll.cpp).
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // ---- frame: title, sound, popups, panel refresh (game/app/GameScene.cpp) ----
    void LoadTitle();
    // Title dismissal: the touch-began handler calls this while `titleShowing` is true.
    // Clears the flag, hides "Tap to Start", lifts the title away and fades its backdrop.
    void DismissTitle();
    void DeleteTitle(eng::Node* sender);
    void LoadSound();
    // Opens a popup: adds `popup` to the popup layer at `z`, appends it to the open-popup
    // list and sets the modal flag.
    void OpenPopup(const eng::Ref<eng::Node>& popup, int z = 0);
    void ClosePopup(eng::Node* sender);
    // Closes every popup at once (the back key): no sound, modal and tap-to-close cleared.
    void CloseAllPopups();
    void UIRefrash(float dt);
    // Rewrites the five info labels from the counters and the income figures.
    void ChangeInfoLabels();
    // Tap income as the info panel shows it: total × 2 (× 2 riot) × company multiplier.
    float ShownTapIncome() const;
    // Crew gold per second as the info panel shows it: crew × 2 (× 2 riot) (× 1.5 night)
    // × company multiplier.
    float ShownCrewIncome() const;
    // The scroll offset (y) that shows the newest row of a list of 150-high rows.
    float NewestRowOffset(int unlockIndex) const {
        return panelBase + 350 - 150 * (unlockIndex - 1) - 5;
    }
    // Plays an effect if sound effects are on (no loop, pitch 1, pan 0, gain 1).
    void PlayEffect(const char* path);
    // The top bar's gold counter shows pGold now.
    void ShowGold();
    // The localized picture `name` in this scene's language ("button_hacking.png").
    std::string Localized(const std::string& name) const { return LocalizedPath(language, name); }
    // An image button with localized pictures, anchor (0,0), running `action` on this scene.
    eng::Ref<eng::MenuItemImage> LocalizedImageButton(const std::string& picture,
                                                      const std::string& pressed,
                                                      void (GameScene::*action)(eng::Node*),
                                                      eng::Vec2 position, float scale = 1);

    // ---- frame: back key and exit prompt (game/app/ExitPrompt.cpp) ----
    void onKeyReleased(eng::KeyCode key);
    void ApplyExitNo(eng::Node* sender);
    void HideExitPrompt();
    void ApplyExitYes(eng::Node* sender);
    // The leaving steps, also run before quitting through the prompt. Safe to run twice.
    void LeaveScene();

    eng::Context& ctx;

    // ---- frame fields ----
    float visibleWidth = 0, visibleHeight = 0;  // visible size at construction
    eng::Vec2 visibleOrigin;
    Language language = Language::English;  // read from the device at construction
    float panelBase = 76;                   // B: y of the panel background

    bool soundOn = true;  // sound effects ("BGM")
    bool musicOn = true;  // background music ("Music")
    bool titleShowing = false;
    bool modalPopupOpen = false;     // panels and taps ignore input while set
    bool tapClosePopupOpen = false;  // the open popup closes on any tap (credits)
    bool exitPromptShowing = false;
    bool missionRunning = false;  // set by the missions; the tabs do nothing while set
    int openPanel = 0;            // 0 hacking, 1 bank job, 2 ETC, 3 shop; kept after closing
    bool panelOpen = false;       // set by the panel builders, cleared by CloseUI
    std::array<float, 4> panelOffsets{};  // remembered scroll offset (y) per panel

    // Income figures and modifiers every income formula reads (features set them).
    int buildingLevel = 1;
    float nextFloorThreshold = 1.0f;
    float tapIncomeTotal = 0;              // sum of the PCs' incomes
    float crewGoldPerSecond = 0;           // sum of the hired robbers' gold per second
    float tapGoldThisSecond = 0;           // taps' gold since the per-second ticker last ran
    float companyIncomeMultiplier = 1.0f;  // stored "UpgradeApply"
    bool riotOn = false;
    double riotEndTime = 0;  // Unix seconds, whole
    bool night = false;
    int touchCount = 0;  // earning taps, stored "TouchCount"
    int gems = 0;        // the scene's copy; DataManager stores it

    // Layers and views (the layer stack), with their depths on the scene.
    static constexpr int kBackdropZ = -1, kCityZ = 0, kUiZ = 1, kPopupZ = 2, kTitleZ = 3;
    eng::Ref<eng::Layer> backdropLayer;         // scene, z -1
    eng::Ref<eng::ScrollView> cityScrollView;   // scene, z 0
    eng::Ref<eng::Layer> cityLayer;             // content of the city view, 1136 x 1334
    eng::Ref<eng::Layer> uiLayer;               // scene, z 1
    eng::Ref<eng::Layer> popupLayer;            // scene, z 2
    eng::Ref<eng::Layer> titleLayer;            // scene, z 3; null once the title is deleted
    eng::Ref<eng::ScrollView> panelScrollView;  // UI layer, z 1; hidden until a tab opens
    eng::Ref<eng::Layer> panelListLayer;        // content of the panel view: the open panel's rows
    std::vector<eng::Ref<eng::Node>> openPopups;  // on the popup layer, newest last

    // Fixed UI pieces on the UI layer.
    eng::Ref<eng::Sprite> bottomFrame;
    eng::Ref<eng::Sprite> panelBackground;
    eng::Ref<eng::MenuItemImage> closeButton;
    eng::Ref<eng::Menu> closeMenu;
    eng::Ref<eng::MenuItemImage> tabHack, tabBankrobber, tabSafe, tabOption;
    eng::Ref<eng::Menu> tabMenu;
    eng::Ref<eng::MenuItemImage> secondCloseButton;
    eng::Ref<eng::Menu> secondCloseMenu;
    eng::Ref<eng::Label> helpCaption;  // the scrolling help text; null until a tab opens
    eng::Ref<eng::Label> goldLabel;    // "#" + gold
    eng::Ref<eng::Label> gemLabel;     // "@" + gems
    eng::Ref<eng::Sprite> infoPanel;
    eng::Ref<eng::Label> infoAllTotalGold, infoTouchCount, infoGoldPerTap, infoGoldPerSecond,
        infoGoldPerSecondWithTaps;
    eng::Ref<eng::Sprite> hackCutscene;         // "ui/hcut1.png", scale 0 until used
    std::array<eng::Ref<eng::Sprite>, 4> cars;  // the city's passing cars, empty at start

    // Title screen (title layer).
    eng::Ref<eng::Sprite> titleBackground, titlePicture;
    eng::Ref<eng::Label> tapToStart;

    // Exit prompt (popup layer while shown).
    eng::Ref<eng::Sprite> exitPrompt;

    // Pending guidance, read from the store at start-up (the ticker fires them).
    std::array<bool, 7> tutorialPending{};  // [2]..[6]: tutorial N not yet done
    bool slideHintShown = false;            // stored "isSlide"
    bool rouletFirstPending = false;        // not stored "FirstRoulet"
    int endingCount = 0, retireCount = 0;   // stored "EndingCount", "RetireCount"

    // ---- state (game/state): saving and loading, money text and effects, ticker ----
    // The number text (DisplayGold, DisplayGold2) is free, in game/state/MoneyText.h.
    StateFields state;
    // Stored "Gold"; the text is not used. A NaN in the save reads as 0.
    float LoadGold(const std::string& text);
    float LoadGold2();  // stored "TotalGold"
    // Stores the three counters ("Gold", "TotalGold", "AllTotalGold").
    void SaveGold();
    // Rebuilds the PCs from the stored levels (a negative level counts as 0) and the
    // tap-income total from them. The cost does not depend on the levels.
    void LoadHack();
    // The stored PCs after a retirement: PC 1 at level 1, the others 0, and the current
    // HackUnlockIndex.
    void SaveHack();
    // Rebuilds the robbers from the stored levels (set directly, a negative level counts
    // as 0), puts every hired one on the street, jails the stored prisoners with their
    // release times, and sums the crew gold per second.
    void LoadRob();
    // The stored robbers after a retirement: every level 0, each prison flag as it is now,
    // and the current RobUnlockIndex.
    void SaveRob();
    // The one-second heartbeat: info labels, tap hint, coming back, affordable marks,
    // slide hint.
    void SaveGoldTick(float dt);
    // A coin flies from `position` to the top bar under a rising "+" `text`; the gold
    // label catches up when it lands. The caller credits the gold first.
    void GoldEffect(const std::string& text, eng::Vec2 position);
    void DeleteEffect(eng::Node* node);   // end of the rising text
    void DeleteEffect2(eng::Node* node);  // the coin has landed
    // A gem flies from the screen centre to the gem counter (both arguments are ignored;
    // the caller sets the gem label's text).
    void GemEffect(eng::Vec2 position, const std::string& text);
    void DeleteGemEffect(eng::Node* node);
    // Shows or removes the pulsing mark over a tab; either does nothing if already so.
    void ShowAffordableMark(MarkTab tab);
    void RemoveAffordableMark(MarkTab tab);

    // ---- bridge (game/bridge): host calls ----
    void LoadWebview();  // declared by the frame (the title calls it); bridge implements it

    // ---- hacking (game/hacking): PCs, taps, hacking panel ----
    HackingFields hacking;
    // Touch dispatch: the title, the street, robbers, the officer, the panel's drag guard
    // and the tap-to-close popup; on release, the hold counter, the swipe that closes the
    // panel and the mission icon. The scene claims every touch that reaches it.
    bool onTouchBegan(eng::Touch& touch);
    void onTouchEnded(eng::Touch& touch);
    // A touch taken away (focus lost): counted as lifted, but it swipes and taps nothing.
    void onTouchCancelled(eng::Touch& touch);

    // The gold one tap on the street earns now (runs a mission's tap effects: call once
    // per earning tap).
    float TapAmount();
    // Credits a tap's gold at `point` (screen): counters, coin effect, tap count, sound.
    void EarnTap(eng::Vec2 point);
    // Whether a touch at `p` (screen) is a tap on the street that pays.
    bool TapEarnsGold(eng::Vec2 p) const;
    // A screen point in the scrolling city's coordinates.
    eng::Vec2 CityPoint(eng::Vec2 screen) const;
    // The 200 x 200 square around a city point that robbers and officers are hit by.
    static eng::Rect HitSquare(eng::Vec2 cityPoint);
    // The city view takes touches again if a touch on the panel stopped it.
    void ReleaseCityTouches();

    // Hacking panel (game/hacking/HackPanel.cpp). Rows are rebuilt on opening and after a
    // first purchase; between rebuilds only labels, pictures and enabled states change.
    void LoadHackInfo();
    // Buys (or upgrades) the PC at `index` if gold allows; always refreshes the income
    // figures and flushes the store. `sender` is not used.
    void BuyHack(eng::Node* sender, int index, bool refresh);
    void ChangeHackInfo(int index, bool firstPurchase);
    void HackUIRefrash();   // every frame while the panel shows: button states
    void ChangeTuto2Img();  // the tutorial finger's two pictures, 0.2 s each
    void ChangeTuto2Img2();

    // Hold-to-repeat, shared by every panel (game/hacking/HoldAndCutscene.cpp).
    // One held-button test of a frame: counts the hold while `pressed`, remembers the
    // button in `lastHeld`, and says whether this frame buys. A released button that was
    // the last one held resets the count.
    bool HoldStep(bool pressed, int index, int& lastHeld);
    void AutoUpgrade(float dt);  // every frame while a panel with buy buttons is open
    // The cut-in in the corner: every 1 s for the scene's life.
    void CutsceneTick(float dt);
    void HackCutScene(bool on);

    // ---- tabs (game/app/Tabs.cpp) ----
    // The four tab buttons (tabHack .. tabOption) in their menu on the UI layer.
    void MakeTabs();
    // The tab buttons' and the back key's actions.
    void ViewUI_hack(eng::Node* sender);
    void ViewUI_bankrobber(eng::Node* sender);
    void ViewUI_safe(eng::Node* sender);
    void ViewUI_option(eng::Node* sender);
    void CloseUI(eng::Node* sender);
    // Opens panel 0..3 as its tab does (nothing while a popup or a mission runs).
    void OpenTab(int panel);
    eng::MenuItemImage* TabButton(int panel) const;
    // A panel whose rows are not built yet: cleared, open, nothing to show.
    void OpenEmptyPanel();
    // AutoUpgrade, UIRefrash, the four help ticks, PrisonTimeTick and RiotTimeTick.
    void StopPanelTimers();
    // The scrolling help caption over the open panel, restarted every 10 s.
    void ShowHelpCaption(int panel);
    void RemoveHelpCaption();
    std::string HackHelpText() const;  // the hacking caption, with the tap income now

    // ---- crew (game/crew): robbers, buffs, bank-job panel ----
    CrewFields crew;
    Robber& robber(int index) { return crew.robManager->at(index); }
    // What a robber's delivery pays into and shows on: the city layer and the gold label.
    RobberStreet Street() const;
    // Start-up: the 28 robbers, and either the first RobUnlockIndex or the stored crew.
    void LoadCrew();

    // Bank-job panel (game/crew/BankJobPanel.cpp). Rows are rebuilt on opening and after a
    // hire; between rebuilds only labels, pictures and enabled states change.
    void LoadRobberInfo();
    // Hires robber `index` (0-based) if it is not hired, else levels it up, if gold
    // allows; with `refresh` ends with RobUIRefrash. `sender` is not used.
    void BuyRobber(eng::Node* sender, int index, bool refresh);
    // Buys robber `index` out of prison for one gem; nothing without a gem or a prisoner.
    void ReleaseRob(eng::Node* sender, int index);
    // Rewrites row `index`'s labels; with `rebuild` (and a row left to unlock) rebuilds
    // the panel so that the new row shows.
    void ChangeRobInfo(int index, bool rebuild);
    // Puts hired robber `index` on the street at the hideout, on a lane drawn at random.
    void RunRobber(int index);
    void RobUIRefrash();    // every frame while the panel shows: button states
    void ChangeTuto3Img();  // the tutorial finger taps: two pictures, 0.2 s each

    // Prison (game/crew/Prison.cpp): jailing, the countdown and the release.
    // Jails robber `index`: hidden, stopped, twelve hours; stored "Rob%dPrison".
    void Prison(int index);
    // Every 1 s while a robber is in prison: the countdown labels, and the release of
    // every robber whose term is over.
    void PrisonTimeTick(float dt);
    // A robber out of prison (by time or for a gem): stored free, back on the street, and
    // its row, if the panel shows it, a level-up row again.
    void FreeRobber(int index);

    // ---- city (game/city): backdrop, day and night, company building ----
    CityFields city;
    // Builds the street, the bank, the company building, the far backdrop and the
    // night-work notice, day or night by the clock; reads (first start: stores) BuildLevel.
    void LoadBGInfo();
    // The company building's pictures and floor label for a building level.
    void ShowCompanyLevel(int level);
    // A picture at scale 2, anchor (0,0), added to `parent` (the city layer if null).
    eng::Ref<eng::Sprite> AddCityPicture(const std::string& path, eng::Vec2 position, int z,
                                         eng::Node* parent = nullptr);

  private:
    bool left_ = false;  // the leaving steps have run
};
