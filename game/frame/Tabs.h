#pragma once
// The four tab buttons along the bottom, the panel they open in the lower half, closing
// it, the help caption that crawls over it, holding a panel's buy button, and where each
// panel's list was left. The panels themselves are their features' (Panel).
#include <array>
#include <string>

#include "engine/base/Types.h"
#include "game/frame/Panel.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class SceneFrame;

class Tabs {
  public:
    explicit Tabs(SceneFrame& frame);
    ~Tabs();
    Tabs(const Tabs&) = delete;
    Tabs& operator=(const Tabs&) = delete;

    // The panel `id`'s tab opens; until a feature sets one, a tab opens an empty list.
    void SetPanel(PanelId id, Panel& panel);

    // Start-up: the panel background, the close button and the four tab buttons on the
    // UI layer.
    void MakePanelFrame();
    // Start-up: the second close button, which stands over the open tab.
    void MakeSecondCloseButton();
    // Start-up: each list starts at its newest row (hacking, bank job) or its top (the ETC
    // list, `etcListHeight` high; the shop).
    void SetFirstOffsets(int hackRows, int crewRows, float etcListHeight);

    // The tab buttons' actions. Nothing while a modal popup is open or a mission runs.
    void ViewUI_hack(eng::Node* sender);
    void ViewUI_bankrobber(eng::Node* sender);
    void ViewUI_safe(eng::Node* sender);
    void ViewUI_option(eng::Node* sender);
    void OpenTab(PanelId id);
    // Closes the open panel (the close buttons, the swipe, the back key, and any feature
    // that shows a popup); nothing when none is open.
    void CloseUI(eng::Node* sender);
    // A touch that began on the panel's top edge and ended 20 or more lower closes it.
    void CloseOnSwipe(float beganY, float endedY);
    eng::MenuItemImage* TabButton(PanelId id) const;
    // AutoUpgrade, UIRefrash, the four help ticks, PrisonTimeTick and RiotTimeTick.
    void StopPanelTimers();

    // The scrolling help caption over the open panel, restarted every 10 s.
    void ShowHelpCaption(PanelId id);
    void RemoveHelpCaption();
    // The caption's text now, if it shows panel `id`'s built text.
    void RenewHelpCaption(PanelId id);

    // Every frame while a panel is open: its buttons.
    void UIRefrash(float dt);
    // Every frame while a panel with buy buttons is open: holding one buys again and again.
    void AutoUpgrade(float dt);
    // One held-button test of a frame: counts the hold while `pressed`, remembers the
    // button in `lastHeld`, and says whether this frame buys. A released button that was
    // the last one held resets the count.
    bool HoldStep(bool pressed, int index, int& lastHeld);
    // Any touch that ends ends the hold.
    void ReleaseHold() { holdCounter = 0; }

    // The panel view moved: the open panel's list is shown there when it opens again.
    void RememberOffset();
    float Offset(PanelId id) const { return panelOffsets.at(static_cast<size_t>(id)); }
    // How many rows the panel's list had when it was last built (0: not built yet).
    int ListRows(PanelId id) const { return listRows_.at(static_cast<size_t>(id)); }
    void SetListRows(PanelId id, int rows) { listRows_.at(static_cast<size_t>(id)) = rows; }

    eng::Ref<eng::Sprite> panelBackground;  // "ui/ui_table.png" at the panel base
    eng::Ref<eng::Sprite> panelUnder;       // the list area below it, seen on tall screens
    eng::Ref<eng::MenuItemImage> closeButton;
    eng::Ref<eng::Menu> closeMenu;
    eng::Ref<eng::MenuItemImage> tabHack, tabBankrobber, tabSafe, tabOption;
    eng::Ref<eng::Menu> tabMenu;
    eng::Ref<eng::MenuItemImage> secondCloseButton;
    eng::Ref<eng::Menu> secondCloseMenu;
    eng::Ref<eng::Label> helpCaption;  // null until a tab opens
    // Frames the held buy button of the open panel has been held.
    int holdCounter = 0;
    std::array<float, kPanelCount> panelOffsets{};  // remembered scroll offset (y) per panel

  private:
    std::array<int, kPanelCount> listRows_{};

    // A panel without rows: the list cleared and open, nothing to show.
    class EmptyPanel final : public Panel {
      public:
        explicit EmptyPanel(SceneFrame& frame) : frame_(frame) {}
        void Build() override;

      private:
        SceneFrame& frame_;
    };
    Panel* PanelOf(PanelId id) const;

    SceneFrame& frame_;
    EmptyPanel empty_;
    std::array<Panel*, kPanelCount> panels_{};
};
