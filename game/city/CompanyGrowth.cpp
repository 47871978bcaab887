// The company building's floors, earned with the run's gold, and the company upgrade
// bought with gems.
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/city/CityFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kShownSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
// The tap guard's rectangle around the upgrade button, in the panel's coordinates.
constexpr float kGuardRise = 50, kGuardWidth = 240, kGuardHeight = 120;

// Waits, fades out and goes.
void ShowBriefly(eng::Node& node) {
    // The callback can hold a plain pointer because the sequence runs on the very node it removes.
    // The node is gone after 1.5 s.
    node.runAction(eng::Sequence::create({
        eng::DelayTime::create(kShownSeconds),
        eng::FadeOut::create(kFadeSeconds),
        eng::CallFunc::create([n = &node] { n->removeFromParent(); }),
    }));
}

}  // namespace

// The level is raised first, and the congratulation, achievement, label, pictures and stored value
// all read the new one. A total far above the threshold is worked off one floor a tick, so each
// floor gets its own congratulation and no achievement is missed.
void CityFeature::BuildLvTick(float) {
    eng::Context& ctx = frame_.ctx;
    if (building.Tick(pTotalGold)) {
        const int level = building.level();
        Congratulate();
        if (int id = FloorAchievement(level)) GameSharing::UnlockAchivement(ctx.host(), id);
        floorLabel->setString(FloorLabelText(level));
    }
    ShowCompanyLevel(building.level());
    SaveKey(ctx.store(), key::BuildLevel, building.level());
    // Calling an empty std::function throws, so the step is skipped until one has been set.
    if (blacklistCheck) blacklistCheck();
}

void CityFeature::Congratulate() {
    eng::Context& ctx = frame_.ctx;
    const float x = frame_.visibleWidth / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%dF", building.level());
    auto label = eng::Label::createWithBMFont(ctx, "font/qrnfont.fnt", text);
    label->setScale(4);
    label->setPosition(x, frame_.visibleHeight - 320);
    frame_.uiLayer->addChild(label, 0);
    ShowBriefly(*label);
    auto picture = eng::Sprite::create(ctx, "ui/congratulations.png");
    picture->setScale(1.5f);
    picture->setPosition(x, frame_.visibleHeight - 250);
    frame_.uiLayer->addChild(picture, 0);
    ShowBriefly(*picture);
}

void CityFeature::LoadCompanyUpgrade() {
    eng::Store& store = frame_.ctx.store();
    upgrade.level = CompanyUpgrade::CheckedLevel(LoadKey(store, key::UpgradeLv));
    upgradeUnlocked = LoadKey(store, key::isUpgrade);
}

// The early return keeps a repeated call from putting a second mark on the tab.
void CityFeature::StartUpgrade() {
    if (upgradeUnlocked) return;
    upgradeUnlocked = true;
    SaveKey(frame_.ctx.store(), key::isUpgrade, true);
    upgradeMark = frame_.AddTabMark(MarkTab::Safe);  // the third tab: the ETC panel's
}

// The weak reference stands in for a flag: it yields null once the mark's node is gone.
bool CityFeature::UpgradeMarkShowing() const {
    return upgradeMark.lock() != nullptr;
}

// The button's position is in the scrolled list, so the content offset is added to compare it with
// the close button. With the button at y 300 and an offset of -100, the guard starts at y 250 and
// reaches up to 370. Without a row or a close button the answer is false and the purchase goes on.
bool CityFeature::UnderCloseButton() const {
    auto button = upgradeRow.button.lock();
    const auto& close = frame_.tabs.closeButton;
    if (!button || !close) return false;
    const float offset = frame_.panelScrollView->contentOffset().y;
    const eng::Rect guard(button->position().x, button->position().y + kGuardRise + offset,
                          kGuardWidth, kGuardHeight);
    return guard.intersects(close->boundingBox());
}

// Checks everything first, then takes the gems, raises the level and refreshes the labels. At
// level 2 with 10 gems the price is 6: 4 gems remain, level 3 multiplies income by 1.6 and unlocks
// achievement 10.
void CityFeature::LoadUpgrade(eng::Node*) {
    if (UnderCloseButton()) return;
    if (frame_.gems < upgrade.Price() || !upgrade.CanGrow()) return;
    eng::Store& store = frame_.ctx.store();
    eng::log("buy upgrade");
    // The price follows from the level, so it must be taken before the level goes up; afterwards
    // Price() would give the next upgrade's.
    frame_.gems -= upgrade.Price();
    DataManager::shared().SetGem(frame_.gems);
    frame_.ShowGems();

    // True only at the first purchase after the mark was set. The hint goes with the mark, since
    // BuildRow adds it only while the mark stands.
    if (auto mark = upgradeMark.lock()) {
        mark->removeFromParent();
        upgradeMark.reset();
        if (auto hint = upgradeHint.lock()) hint->removeFromParent();
        upgradeHint.reset();
    }

    upgrade.level += 1;
    if (int id = upgrade.Achievement()) GameSharing::UnlockAchivement(frame_.ctx.host(), id);
    SaveKey(store, key::UpgradeLv, upgrade.level);
    income_.companyIncomeMultiplier = upgrade.Multiplier();
    SaveKey(store, key::UpgradeApply, income_.companyIncomeMultiplier);

    // The labels are weak references and empty when the list is closed; the purchase counts all
    // the same.
    if (auto l = upgradeRow.current.lock()) l->setString(upgrade.CurrentText());
    if (auto l = upgradeRow.price.lock()) l->setString(upgrade.PriceText());
    if (auto l = upgradeRow.next.lock()) l->setString(upgrade.NextText());
    eng::log("end upgrade");
}
