#pragma once
// The shop under the fourth tab: three gold packs for 10, 100 and 1000 gems. The packs'
// gold follows the income at the moment the list is built and stays until it is built
// again (every time the tab opens).
#include <array>

#include "engine/base/Types.h"
#include "game/etc/Shop.h"
#include "game/frame/Panel.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
}  // namespace eng
class CrewFeature;
class HackingFeature;
class SceneFrame;

class ShopFeature final : public Panel {
  public:
    ShopFeature(SceneFrame& frame, HackingFeature& hacking, CrewFeature& crew)
        : frame_(frame), hacking_(hacking), crew_(crew) {}

    // Builds the list: the packs' gold from the raw incomes now, a buy button each.
    void LoadOptionInfo();
    // Every frame while the shop shows, and after a purchase: the buttons, the gems.
    void OptionUIRefrash();
    // Row `tag`'s buy button: the pack for its gems, unless the button lies under the
    // tab bar or a popup is open.
    void ApplyEtc(eng::Node* sender, int tag);

    void Build() override { LoadOptionInfo(); }
    void Refresh() override { OptionUIRefrash(); }

    // The list's size and where its rows start (row i at kTopRowY - kPanelRowHeight i).
    static constexpr float kListHeight = 1660;
    static constexpr float kTopRowY = 1510;

    EtcInfo etcInfo;
    std::array<float, EtcInfo::kPacks> packAmounts{};  // at the last build
    std::array<eng::WeakRef<eng::MenuItemImage>, EtcInfo::kPacks> buttons;

  private:
    SceneFrame& frame_;
    HackingFeature& hacking_;
    CrewFeature& crew_;
};
