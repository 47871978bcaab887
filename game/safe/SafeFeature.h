#pragma once
// The safe box in the game scene: buying its upgrades, the settlement of the time away at
// start and on coming back, the popup that shows what waits in the box, and collecting
// it. What waits is stored ("SafeWaiting") from the settlement until it is collected, and
// every way of closing the popup (its OK, the back key, quitting, the ending) collects it.
#include <functional>

#include "engine/base/Types.h"
#include "game/frame/PanelRows.h"
#include "game/safe/SafeBox.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class CrewFeature;
class SceneFrame;

// The safe box's row of the ETC list (weak: the list owns them).
struct SafeRowLabels {
    eng::WeakRef<eng::Label> level, capacity, price, nextCapacity;
};

// The box's row of the ETC list (SafeRow.cpp): its level, capacity, price and next
// capacity, and the upgrade button that repeats while it is held.
class SafeFeature final : public ListRow, public HoldTarget {
  public:
    SafeFeature(SceneFrame& frame, CrewFeature& crew) : frame_(frame), crew_(crew) {}

    // Start-up: a new box; on the first start one upgrade, stored, otherwise the stored
    // level and the settlement of the time away.
    void LoadSafeBoxAtStart();
    // The stored level, in constant time. A level below 1 is a damaged save: the box the
    // game starts with (level 1) instead.
    void LoadSafe();
    void SaveSafe();  // "SafeLevel"
    // A retirement: the box anew, upgraded once (level 1, empty), and that stored.
    void ResetForRetirement();

    // Buys one upgrade if gold allows; with `refresh` the ETC panel's buttons follow.
    void BuySafeBox(eng::Node* sender, bool refresh);
    // The ETC panel's safe-box labels from the box now.
    void ChangeSafeInfo();
    // Settles the time since stored "EndTime" into the box and shows the popup.
    void LoadSafeBox();
    // The popup's OK: collects what waits in the box (nothing while the title shows).
    void ApplySafe(eng::Node* sender);
    // Coming back: the time away is settled; the popup of an earlier settlement that
    // still shows goes before the new one shows.
    void SettleComingBack();
    void RemovePopup();
    // The back key is about to remove every popup: what waits in the box is collected as
    // its OK would, so that quitting next loses nothing. Returns whether it collected.
    bool CollectBeforeBackKey();
    // The game quits with the popup up: what waits is collected, not lost with the
    // process (no effect, nothing resumed).
    void CollectBeforeQuitting();
    // What collecting resumes (after the back key has closed every popup).
    void ResumeAfterCollect();
    // The mark over the safe tab follows whether the next upgrade can be paid.
    void UpdateAffordableMark();

    // ---- the row of the ETC list (SafeRow.cpp) ----
    void BuildRow(eng::Node& list, eng::Vec2 origin) override;
    // The button: enabled while the upgrade can be paid and it lies in the list's window.
    void RefreshRow() override;
    int HoldRows() const override { return 1; }
    bool Held(int row) const override;
    void BuyHeld(int row) override;
    int& LastHeld() override { return lastHeld_; }
    eng::WeakRef<eng::MenuItemImage> rowButton;

    bool PopupShowing() const { return popup_.lock() != nullptr; }

    SafeBox box;
    SafeRowLabels labels;
    // The ETC panel's per-frame refresh, run after a purchase with `refresh`.
    std::function<void()> refreshPanel;
    // What collecting resumes: a roulette the leaving interrupted (the police set it).
    std::function<void()> afterCollect;

  private:
    // Stored "SafeWaiting": what a settlement left in the box and no OK collected (a
    // damaged value is nothing, logged).
    float StoredWaiting() const;
    // Moves what waits into the counters, with the coin effect if `shown`, and settles
    // "EndTime".
    void Collect(bool shown = true);

    SceneFrame& frame_;
    CrewFeature& crew_;
    ButtonPictures upgradePictures_;
    int lastHeld_ = 0;
    eng::WeakRef<eng::Sprite> popup_;  // the table, on the popup layer
};
