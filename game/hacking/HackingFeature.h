#pragma once
// The PCs and the taps: the twenty hacking PCs and their tap income, a tap on the street,
// the hacking panel (PC 1 at the top, the newest row to buy at the bottom) and the cut-in
// in the corner while taps earn.
#include <array>
#include <string>

#include "engine/base/Types.h"
#include "game/frame/Panel.h"
#include "game/frame/PanelRows.h"
#include "game/hacking/HackManager.h"

namespace eng {
class Action;
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng
class Income;
class SceneFrame;

class HackingFeature final : public Panel, public HoldTarget {
  public:
    HackingFeature(SceneFrame& frame, Income& income) : frame_(frame), income_(income) {}

    // Start-up: the 20 PCs, and either PC 1 bought on a first start or the stored PCs.
    void LoadHacking();
    // Rebuilds the PCs from the stored levels (a negative level counts as 0) and the
    // tap-income total from them. The cost does not depend on the levels.
    void LoadHack();
    // The stored PCs after a retirement: PC 1 at level 1, the others 0, and the current
    // HackUnlockIndex.
    void SaveHack();
    // A retirement: all 20 PCs anew with PC 1 bought once, two rows, the tap-income total
    // PC 1's income, and that stored (SaveHack).
    void ResetForRetirement();

    // Taps. Whether a touch at `p` (screen) is a tap on the street that pays: not under
    // the title or a popup, and above an open panel.
    bool TapEarnsGold(eng::Vec2 p) const;
    // Credits a tap's gold at `point` (screen): counters, coin effect, tap count, sound.
    void EarnTap(eng::Vec2 point);

    // The hacking panel. Rows are rebuilt on opening and after a first purchase; between
    // rebuilds only labels, pictures and enabled states change.
    void LoadHackInfo();
    // Buys (or upgrades) the PC at `index` if gold allows; always refreshes the income
    // figures and flushes the store. `sender` is not used.
    void BuyHack(eng::Node* sender, int index, bool refresh);
    void ChangeHackInfo(int index, bool firstPurchase);
    void HackUIRefrash();  // every frame while the panel shows: button states
    // The pending affordable mark over the hacking tab, from the next PC's price.
    void UpdateAffordableMark();

    // The cut-in in the corner, hidden (scale 0) until taps earn.
    void MakeCutscene();
    // Every 1 s for the scene's life: shows the cut-in while taps earn, hides it when
    // they stop.
    void CutsceneTick(float dt);
    void HackCutScene(bool on);

    // Panel and HoldTarget.
    void Build() override { LoadHackInfo(); }
    void Refresh() override { HackUIRefrash(); }
    HoldTarget* Hold() override { return this; }
    std::string HelpText() const override;  // the hacking caption, with the tap income now
    int HoldRows() const override { return hackUnlockIndex; }
    bool Held(int row) const override;
    void BuyHeld(int row) override { BuyHack(nullptr, row, true); }
    int& LastHeld() override { return lastBoughtHack; }

    HackManager hackManager;  // the 20 PCs; replaced at retirement
    int hackUnlockIndex = 0;  // rows shown = bought PCs + 1, at most 20; stored "HackUnlockIndex"
    int lastBoughtHack = 0;   // index of the PC bought or held last

    std::array<PanelRow, Hacking::kCount> rows;
    ButtonPictures buyButton, upgradeButton;  // in the scene's language
    // Tutorial step 2 (the guidance shows it): a finger on PC 1's button; the first PC
    // upgrade ends it.
    RowTutorial tutorial2;
    void ShowTutorial2();  // the step waits, with its mark over the hacking tab

    eng::Ref<eng::Sprite> hackCutscene;  // "ui/hcut1.png" on the UI layer
    bool cutsceneShowing = false;
    eng::Ref<eng::Action> cutsceneAnimation;
    float tapGoldSinceCutscene = 0;  // tap gold since CutsceneTick last ran

  private:
    SceneFrame& frame_;
    Income& income_;
};
