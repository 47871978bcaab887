#pragma once
// The ETC panel, under the third tab: one list of ten rows, from the top: the safe box,
// the company upgrade, the riot, retirement, the sound-effect and music switches, the
// ranking and achievements, credits and more games, the tutorial replay, the blacklist
// and online play. The list is rebuilt whole each time it opens; every frame only the buttons'
// enabled states follow (a button scrolled out of the viewport is disabled).
//
// The first four rows and the last are their features' own (ListRow: each builds its row where the
// list puts it and keeps it current); the tutorial and blacklist rows call later
// features through the slots below (a row whose slot is empty shows no button). The
// switches are in EtcSwitches.cpp.
#include <array>
#include <functional>

#include "engine/base/Types.h"
#include "game/frame/Panel.h"
#include "game/frame/PanelRows.h"

namespace eng {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class CityFeature;
class SafeFeature;
class SceneFrame;

class EtcFeature final : public Panel {
  public:
    static constexpr int kRows = 10;
    static constexpr float kListHeight = 1660;
    // Row 0's background; each row lies kPanelRowHeight below the one before.
    static constexpr eng::Vec2 kFirstRow{6, 1510};
    enum Row {
        kSafeRow,
        kUpgradeRow,
        kRiotRow,
        kRetireRow,
        kSoundRow,
        kRankingRow,
        kCreditRow,
        kTutorialRow,
        kBlacklistRow,
        kOnlineRow
    };
    // The rows that features build: kSafeRow to kRetireRow.
    static constexpr int kFeatureRows = 4;

    EtcFeature(SceneFrame& frame, SafeFeature& safe, CityFeature& city);

    // Row `row` (kSafeRow to kRetireRow, or kOnlineRow) is `owner`'s; set at start-up.
    void SetRow(Row row, ListRow& owner);

    // Builds (or rebuilds) the list where it was left and starts its per-frame timers.
    void LoadSafeInfo();
    // Every frame while the list shows.
    void SafeUIRefrash();

    // ---- the switches (EtcSwitches.cpp) ----
    // `on` is 0 from the "on" switch (turn off), 1 from the "off" switch.
    void SetBGM(eng::Node* sender, int on);
    void SetMusic(eng::Node* sender, int on);
    // The mute key: both switches off if either is on, else both on; stored like them.
    void MuteKey();

    void LoadReder(eng::Node* sender);  // scores, then the leaderboards
    void LoadAchi(eng::Node* sender);
    void LoadCredit(eng::Node* sender);  // the credits, closed by any tap
    void LoadZantor(eng::Node* sender);  // the maker's other games

    // Panel: the safe box's button repeats while held.
    void Build() override { LoadSafeInfo(); }
    void Refresh() override { SafeUIRefrash(); }
    HoldTarget* Hold() override;

    // What the rows of later features call; set by them at start-up.
    std::function<void()> loadTutorial, loadBlacklist;

    // Row `i`'s lower-left corner on the list.
    static eng::Vec2 RowOrigin(int i) {
        return {kFirstRow.x, kFirstRow.y - kPanelRowHeight * static_cast<float>(i)};
    }

    // The list's own buttons while it shows (weak: the list owns them).
    struct Buttons {
        eng::WeakRef<eng::MenuItemImage> soundOn, soundOff, musicOn, musicOff;
        eng::WeakRef<eng::MenuItemImage> ranking, achievements, credit, moreGames;
        eng::WeakRef<eng::MenuItemImage> tutorial, blacklist;
    };
    Buttons buttons;
    eng::WeakRef<eng::Sprite> soundIcon, musicIcon;

  private:
    void BuildSoundRow(eng::Node& list);
    void BuildServiceRows(eng::Node& list);
    // A button with a normal and a pressed picture (and a disabled one, if given) at
    // `at` on row `row`, running `action`.
    eng::Ref<eng::MenuItemImage> RowButton(eng::Node& list, int row, eng::Vec2 at,
                                           const ButtonPictures& pictures,
                                           std::function<void(eng::Node*)> action);
    // A picture on row `row` at `at` (scale 2 unless given).
    eng::Ref<eng::Sprite> RowPicture(eng::Node& list, int row, const std::string& path,
                                     eng::Vec2 at, float scale = 2);
    // The sound row's icons and switches as the two switches stand now.
    void ShowSwitches();
    // Enabled exactly while inside the list's viewport (and, with `available`, while the
    // feature it calls is there).
    void EnableIfVisible(const eng::WeakRef<eng::MenuItemImage>& button,
                         bool available = true) const;

    SceneFrame& frame_;
    SafeFeature& safe_;
    CityFeature& city_;
    std::array<ListRow*, kFeatureRows> featureRows_{};
    ListRow* onlineRow_ = nullptr;
};
