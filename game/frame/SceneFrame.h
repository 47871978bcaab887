#pragma once
// What every feature of the game scene shares: the context, the visible size and the
// language, the layer stack, the fixed UI with the tabs and the money labels, the popups,
// sound, and the few flags read by many and written by one (each says who writes it).
// The game scene builds it first; every feature holds a reference to it.
//
// Coordinates are design units, origin bottom-left. Everything runs on the main thread.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/frame/InfoPanel.h"
#include "game/frame/Language.h"
#include "game/frame/Layout.h"
#include "game/frame/Panel.h"
#include "game/frame/PopupStack.h"
#include "game/frame/Timers.h"
#include "game/state/GameTime.h"

namespace eng {
class Label;
class Layer;
class MenuItemImage;
class Node;
class ScrollView;
class ScrollViewListener;
class Sprite;
}  // namespace eng
class Income;
class Tabs;

// The tabs an affordable mark can stand over.
enum class MarkTab { Hacking = 0, BankJob = 1, Safe = 2 };

class SceneFrame {
  public:
    // `scene` is the game scene's node: timers run on it and the layers go on it. `tabs`
    // are the game scene's, built on the frame right after it: kept here, not used before
    // the start-up.
    SceneFrame(eng::Context& ctx, eng::Layer& scene, Tabs* tabs);
    ~SceneFrame();
    SceneFrame(const SceneFrame&) = delete;
    SceneFrame& operator=(const SceneFrame&) = delete;

    // ---- start-up steps ----
    // The layers of the stack, on the scene (the city layer waits for its view).
    void MakeLayers();
    // The horizontal city view around the city layer; `listener` hears it scroll.
    void MakeCityView(eng::ScrollViewListener* listener);
    // The bottom frame (the tabs' panel frame goes over it next).
    void MakeBottomUi();
    // The vertical panel view around the panel list layer, hidden until a tab opens.
    void MakePanelView(eng::ScrollViewListener* listener);
    // The three money counters and the touch count, then the gold label.
    void LoadMoney();
    // The gems (10 on a first start) and the gem label.
    void LoadGems();
    // Stored "EndingCount" and "RetireCount" (both 0, stored, on a first start).
    void LoadCounters();
    // Reads the sound switches, preloads every sound and starts `music` (the city's track
    // for day or night), paused while music is off.
    void LoadSound(const char* music);

    // ---- shared operations ----
    eng::Context& ctx;
    eng::Layer& scene;
    void Schedule(const timer::Timer& t, std::function<void(float)> tick);
    void Unschedule(const timer::Timer& t);
    bool IsScheduled(const timer::Timer& t) const;

    // Where every popup is centred: the middle of the visible area.
    eng::Vec2 PopupCentre() const {
        return {visibleOrigin.x + visibleWidth / 2, visibleOrigin.y + visibleHeight / 2};
    }
    // Plays an effect if sound effects are on (no loop, pitch 1, pan 0, gain 1).
    void PlayEffect(const char* path);
    // The localized picture `name` in this scene's language ("button_hacking.png").
    std::string Localized(const std::string& name) const { return LocalizedPath(language, name); }
    // An image button with localized pictures, anchor (0,0), running `action`.
    eng::Ref<eng::MenuItemImage> LocalizedImageButton(const std::string& picture,
                                                      const std::string& pressed,
                                                      std::function<void(eng::Node*)> action,
                                                      eng::Vec2 position, float scale = 1);
    // Opens a popup on the popup layer at `z`, on top of the popup stack (see PopupStack).
    void OpenPopup(const eng::Ref<eng::Node>& popup, int z = 0, PopupRole role = PopupRole::Listed,
                   std::function<void()> onClosed = {});
    // Closes the newest listed popup, with the click (the close and OK buttons of most
    // popups).
    void ClosePopup(eng::Node* sender);
    // Closes `popup` itself, whatever opened over it since; no sound. Whether it was open.
    bool ClosePopupOf(const eng::Node* popup);
    // Closes every popup at once (the back key): no sound.
    void CloseAllPopups();
    // The popup that any tap closes, if one is open: the touch closes it.
    void CloseTapClosePopup();
    // A popup that keeps the panels and taps away is on screen (the safe box's and the
    // roulette's count).
    bool ModalOpen() const { return popups.Modal(); }

    // Stores the three counters ("Gold", "TotalGold", "AllTotalGold").
    void SaveGold();
    // The top bar's counters show pGold and the gems now.
    void ShowGold();
    void ShowGems();
    // A coin flies from `position` to the top bar under a rising "+" `text`; the gold
    // label catches up when it lands. The caller credits the gold first.
    void GoldEffect(const std::string& text, eng::Vec2 position);
    // A gem flies from the screen centre to the gem counter (the caller sets the gem
    // label's text).
    void GemEffect();
    // The info panel's picture, then its five labels with the figures of `income` now.
    void MakeInfoPicture();
    void MakeInfoLabels(const Income& income);
    // The five info labels from the counters and `income` now.
    void ChangeInfoLabels(const Income& income);

    // A new pulsing "!" over `tab` ("ui/tutorial/texcl.png" on the UI layer): the
    // affordable marks, the tutorial's and the company upgrade's; the caller keeps it.
    eng::Ref<eng::Sprite> AddTabMark(MarkTab tab);
    // Shows or removes the pulsing mark over a tab; either does nothing if already so.
    void ShowAffordableMark(MarkTab tab);
    void RemoveAffordableMark(MarkTab tab);
    // The mark over `tab` follows whether its next purchase is `affordable`; `shown` is
    // the subject's own flag. Showing the mark takes the tab's tutorial mark away.
    void UpdateAffordableMark(bool& shown, bool affordable, MarkTab tab,
                              eng::WeakRef<eng::Sprite>& tutorialMark);

    // The scroll offset (y) that shows the newest row of a list.
    float NewestRowOffset(int rows) const {
        return panelBase + 350 - kPanelRowHeight * static_cast<float>(rows - 1) - 5;
    }

    // Back from the background (stored "isEnter"), and the shop is not open: the time
    // away is settled now. SettledComingBack() clears it.
    bool BackFromAway() const;
    void SettledComingBack();

    // ---- what the frame is ----
    float visibleWidth = 0, visibleHeight = 0;  // visible size at construction
    eng::Vec2 visibleOrigin;
    Language language = Language::English;  // read from the device at construction
    float panelBase = 76;                   // B: y of the panel background
    std::optional<GameTime> gameTime;       // the scene's clock object, from the start-up

    bool soundOn = true;  // sound effects ("BGM"); the ETC panel switches it
    bool musicOn = true;  // background music ("Music"); the ETC panel switches it

    // ---- flags read by many, each written by one ----
    bool titleShowing = false;             // the title: set when built, cleared when dismissed
    PanelId openPanel = PanelId::Hacking;  // the tabs; kept after closing
    bool panelOpen = false;                // the tabs
    bool missionRunning = false;           // the missions; the tabs do nothing while set
    bool rouletteArmed = false;  // the roulette: its stop button acts (1 s after it shows)
    // [2]..[6]: tutorial N not yet done. Read from the store at start-up by the guidance;
    // cleared where its gesture is made (hacking 2, crew 3, guidance 4 to 6). The random
    // buff, debuff and officer stay away until 4, 5 and 6 are done.
    std::array<bool, 7> tutorialPending{};
    eng::Vec2 touchStart;  // the touch hub: where the last counted touch began (screen)

    // ---- money, shared ----
    int gems = 0;                          // the scene's copy; DataManager stores it
    int touchCount = 0;                    // earning taps, stored "TouchCount"; the taps count them
    int endingCount = 0, retireCount = 0;  // stored "EndingCount", "RetireCount"

    // ---- the layer stack, with their depths on the scene ----
    static constexpr int kBackdropZ = -1, kCityZ = 0, kUiZ = 1, kPopupZ = 2, kTitleZ = 3;
    static constexpr float kCityViewHeight = 944;
    eng::Ref<eng::Layer> backdropLayer;         // scene, z -1
    eng::Ref<eng::ScrollView> cityScrollView;   // scene, z 0
    eng::Ref<eng::Layer> cityLayer;             // content of the city view, kCityLayerSize
    eng::Ref<eng::Layer> uiLayer;               // scene, z 1
    eng::Ref<eng::Layer> popupLayer;            // scene, z 2
    eng::Ref<eng::Layer> titleLayer;            // scene, z 3; null once the title is deleted
    eng::Ref<eng::ScrollView> panelScrollView;  // UI layer, z 1; hidden until a tab opens
    eng::Ref<eng::Layer> panelListLayer;        // content of the panel view: the open panel's rows
    PopupStack popups{popupLayer};              // what is open on the popup layer

    // ---- fixed UI on the UI layer ----
    eng::Ref<eng::Sprite> bottomFrame;
    eng::Ref<eng::Label> goldLabel;  // "#" + gold
    eng::Ref<eng::Label> gemLabel;   // "@" + gems
    InfoPanel info;
    Tabs& tabs;

  private:
    // A figure in the game's bitmap font, at scale 2, anchored at its lower-left corner.
    eng::Ref<eng::Label> NumberLabel(const std::string& text, eng::Vec2 position);
    // The pulsing marks over the tabs whose next purchase is affordable, by MarkTab.
    std::array<eng::WeakRef<eng::Sprite>, 3> affordableMarks_;
};
