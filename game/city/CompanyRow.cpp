// The company upgrade's row of the ETC list.
#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "game/city/CityFeature.h"
#include "game/frame/SceneFrame.h"

// Fills the row from the upgrade's present level and keeps weak references to the parts that
// change. LoadUpgrade later rewrites the three labels through them, and RefreshRow the button's
// state, so neither has to rebuild the row.
void CityFeature::BuildRow(eng::Node& list, eng::Vec2 o) {
    using namespace listrow;
    eng::Context& ctx = frame_.ctx;
    AddRowPicture(ctx, list, frame_.Localized("etc/rnd.png"), o + kIcon, 1, 2);
    upgradeRow.current =
        AddRowLabel(ctx, list, upgrade.CurrentText(), o + eng::Vec2{150, 40}, 1, 3, kAmountColor);
    upgradeRow.price = AddRowLabel(ctx, list, upgrade.PriceText(), o + kPrice, 2, 1.5f,
                                   eng::Color3::White, {0.5f, 0});
    upgradeRow.next =
        AddRowLabel(ctx, list, upgrade.NextText(), o + kGives, 2, 1.5f, kNextColor, {0.5f, 0});
    auto button = AddRowButton(ctx, list, LocalizedButton(frame_.language, "hacking/button_buy"),
                               o + kButton, 1, [this](eng::Node* s) { LoadUpgrade(s); });
    // The button is passed in directly because upgradeRow.button does not refer to it yet.
    button->setEnabled(UpgradeButtonEnabled(*button));
    upgradeRow.button = button;

    // The finger that shows where to tap while the upgrade's mark stands over the tab.
    if (UpgradeMarkShowing()) {
        const eng::Vec2 price = o + kPrice;
        upgradeHint = AddTapHint(ctx, list, {price.x, price.y - 50});
    }
}

// Gems equal to the price are enough, so the free first upgrade needs none. upgradeUnlocked is
// tested here and not in LoadUpgrade: the button's state is what holds the purchase back until
// StartUpgrade has run.
bool CityFeature::UpgradeButtonEnabled(const eng::MenuItemImage& button) const {
    return frame_.gems >= upgrade.Price() && InListView(frame_, button) && upgradeUnlocked;
}

void CityFeature::RefreshRow() {
    if (auto button = upgradeRow.button.lock()) button->setEnabled(UpgradeButtonEnabled(*button));
}
