#pragma once
// Retirement and the ending. From floor 30 the player may retire: the run starts over
// (gold, building, PCs, crew, safe box, blacklist) for a gem bonus, while the gems, the
// company upgrade, all-time gold, the counts, the tutorial and mission state and a running
// riot stay. The ending plays when the blacklist fires its fifteenth target, once a run.
//
// The retirement's steps that reach other features are listed, in the game's order, by
// the scene's hub (GameScene::ApplyRetireYes); this holds the popup and the steps of its
// own. Everything a retirement stores is set within the one press of "yes", so the save
// commits it in one transaction: a game killed at any moment restarts either before it or
// after it.
#include <functional>

#include "engine/base/Types.h"
#include "game/frame/PanelRows.h"

namespace eng {
class MenuItemImage;
class Node;
class Scene;
class Sprite;
}  // namespace eng
class CityFeature;
class SceneFrame;

class RetireFeature final : public ListRow {
  public:
    RetireFeature(SceneFrame& frame, CityFeature& city) : frame_(frame), city_(city) {}

    // The retirement's row of the ETC list: its button opens the question from floor 30
    // on, while it lies in the list's window.
    void BuildRow(eng::Node& list, eng::Vec2 origin) override;
    void RefreshRow() override;
    eng::WeakRef<eng::MenuItemImage> rowButton;

    // The retirement row's button: the panel closes and the question opens with the
    // bonus of the floor reached. "Yes" runs `onYes` (the scene's hub).
    void LoadRetire();
    std::function<void()> onYes;
    // "No" (and the back key, which closes every popup): nothing changes.
    void ApplyRetireNo(eng::Node* sender);

    // ---- the retirement's own steps, in the order the hub calls them ----
    // The bonus of the floor reached, into the gems (stored), with the gem effect.
    void PayBonus();
    // Gold and run total 0 (stored); the tap count 0.
    void ResetGold();
    void ResetTapCount();
    // The ending re-armed, the retirement counted (achievements 12 and 13), the tabs'
    // marks gone, the question closed, and everything stored at once.
    void FinishRetirement();

    // ---- the ending (Ending.cpp) ----
    // The blacklist fired its fifteenth target 2 s ago (once a run: "isEnding"): the
    // ending count (achievements 6 and 7), the counters saved as on leaving, and a 1 s
    // fade to the ending scene, which comes back to a new game scene.
    void Ending();
    // Makes the ending scene (the game scene's hub: it hands the scene what the scenes share).
    std::function<eng::Ref<eng::Scene>()> endingScene;

    eng::WeakRef<eng::Sprite> popup;  // the question, while it is up

  private:
    // Closes the question (with the click), not whatever popup is newest.
    void ClosePopup(eng::Node* sender);

    SceneFrame& frame_;
    CityFeature& city_;
};
