// The safe box's row of the ETC list: what the box holds now and what its next upgrade
// costs and gives.
#include "engine/base/Log.h"
#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "game/crew/CrewText.h"
#include "game/frame/SceneFrame.h"
#include "game/safe/SafeFeature.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"

// Keeps weak references to the labels and the button, through which ChangeSafeInfo and RefreshRow
// later update the row without building it again.
void SafeFeature::BuildRow(eng::Node& list, eng::Vec2 o) {
    using namespace listrow;
    eng::Context& ctx = frame_.ctx;
    AddRowPicture(ctx, list, "ui/safebox/safe.png", o + kIcon, 1, 2);
    AddRowPicture(ctx, list, frame_.Localized("safebox/safename_01.png"), o + kTitle, 1);
    labels.level =
        AddRowLabel(ctx, list, LevelText(box.level), o + eng::Vec2{7, 112}, 2, 1.5f, kLevelColor);
    labels.capacity = AddRowLabel(ctx, list, DisplayGold(box.capacity, true),
                                  o + eng::Vec2{144, 22}, 1, 2, kAmountColor);
    labels.price = AddRowLabel(ctx, list, "#" + DisplayGold2(box.price, true), o + kPrice, 2, 1.5f,
                               eng::Color3::White, {0.5f, 0});
    labels.nextCapacity = AddRowLabel(ctx, list, DisplayGold(box.nextCapacity, true), o + kGives, 2,
                                      1.5f, kNextColor, {0.5f, 0});
    upgradePictures_ = LocalizedButton(frame_.language, "hacking/button_upgrade");
    auto button = AddRowButton(ctx, list, upgradePictures_, o + kButton, 1,
                               [this](eng::Node* s) { BuySafeBox(s, true); });
    // Only the gold counts here; RefreshRow adds the test for the list's window.
    button->setEnabled(box.price <= pGold);
    rowButton = button;
}

void SafeFeature::RefreshRow() {
    auto button = rowButton.lock();
    if (!button) return;
    // A finger holding the button keeps its pressed look.
    const bool enabled = box.price <= pGold && InListView(frame_, *button);
    // Only a button that is both enabled and pressed is left alone. If the gold runs out under the
    // finger, the normal picture returns although the button is still held.
    if (!enabled || !button->isSelected()) KeepNormalPicture(*button, upgradePictures_.normal);
    button->setEnabled(enabled);
}

// The row number is ignored, since HoldRows reports a single row.
bool SafeFeature::Held(int) const {
    auto button = rowButton.lock();
    const bool held = button && button->isSelected();
    if (held) eng::verbose("button select");
    return held;
}

void SafeFeature::BuyHeld(int) {
    // BuySafeBox ignores its sender, so null will do, and it checks the gold itself: a repeat past
    // the last affordable level buys nothing.
    BuySafeBox(nullptr, true);
}
