#pragma once
// The riot: a day of doubled income bought for 5 gems from the ETC panel's riot row. The
// row shows the countdown while the panel is open; the riot ends at its time whatever is
// open, and one whose time ran out while the game was closed or in the background ends
// at the start or within the second of coming back.
#include <cstdint>
#include <functional>

#include "engine/base/Types.h"
#include "game/frame/PanelRows.h"

namespace eng {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng
class Income;
class SceneFrame;

// The riot's row of the ETC list, as built (weak: the list layer owns them).
struct RiotRow {
    eng::WeakRef<eng::Sprite> icon;
    eng::WeakRef<eng::Label> priceLabel;      // "@5", or the countdown
    eng::WeakRef<eng::MenuItemImage> button;  // the "use" button, if the row has one
    eng::Vec2 origin;                         // the row's lower-left corner on the list layer
};

class RiotFeature final : public ListRow {
  public:
    RiotFeature(SceneFrame& frame, Income& income) : frame_(frame), income_(income) {}

    // Start-up: stored "isRiot" and, while it is set, "unRiotTime" (a day at most); a
    // riot already over ends now.
    void LoadRiotState();
    bool riotOn() const;
    // The row's "use" button: with 5 gems or more, the riot starts for a day.
    void LoadRiot();
    // The riot's row of the ETC list: the price and the "use" button (with gems enough),
    // or the not-enough picture; while a riot runs its locked look, with the countdown
    // every second.
    void BuildRow(eng::Node& list, eng::Vec2 origin) override;
    // The "use" button, while it stands and no riot runs: enabled while it lies in the
    // list's window and the gems pay for it (it is not touched with fewer: a purchase
    // then does nothing).
    void RefreshRow() override;
    const RiotRow& row() const { return row_; }
    // Every 1 s while the ETC panel is open and a riot runs: the countdown, and the end.
    void RiotTimeTick(float dt);
    // Every 1 s while a riot runs, whatever is open: the end.
    void RiotEndTick(float dt);
    // Rebuilds the ETC panel when a riot ends (the panel sets it).
    std::function<void()> rebuildPanel;

  private:
    // Whole seconds of the riot left now.
    int64_t Remaining() const;
    // The riot is over: single income, stored, the ticks stopped, and the ETC panel, if it
    // shows, built afresh.
    void EndRiot();
    void ScheduleEnd();
    // The badge beside the counters while the riot runs, its time left every second.
    void ShowBadge();
    void RemoveBadge();
    // A riot bought from the row: the row takes its riot look, the locked icon and button
    // picture in place of the button.
    void LockRow();

    SceneFrame& frame_;
    Income& income_;
    RiotRow row_;
    eng::WeakRef<eng::Sprite> lockedButton_;
    eng::WeakRef<eng::Sprite> badge_;
    eng::WeakRef<eng::Label> badgeTime_;
};
