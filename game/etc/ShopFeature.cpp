/*
 * Builds the shop's list, keeps its buttons in step with the gems and the scrolling, and sells the
 * packs. LoadOptionInfo fixes the amounts and fills the button references; OptionUIRefrash and
 * ApplyEtc work on what it left and skip a button that is gone. A purchase moves gems and gold
 * through the frame and the store, then refreshes the buttons.
 */
#include "game/etc/ShopFeature.h"

#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/crew/CrewFeature.h"
#include "game/frame/PanelRows.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/hacking/HackingFeature.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"

namespace {

// A buy button's tap counts only while it lies clear of the tab bar: this much above its
// position, over a button-sized square.
constexpr float kGuardLift = 50;
constexpr eng::Size kGuardSize{240, 120};

}  // namespace

void ShopFeature::LoadOptionInfo() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    f.Unschedule(timer::PrisonTimeTick);
    // This tick serves the riot row of the ETC list, and the list layer is emptied below.
    // RiotEndTick is left running, so a riot still ends on time.
    f.Unschedule(timer::RiotTimeTick);
    eng::Node& list = *f.panelListLayer;
    list.removeAllChildren();
    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = f.tabs.Offset(PanelId::Shop);
    f.panelScrollView->setContentSize({f.visibleWidth, kListHeight});
    f.panelScrollView->setContentOffset({0, offset}, false);
    f.panelScrollView->setTouchEnabled(true);

    const float base = ShopBaseIncome(hacking_.hackManager, hacking_.hackUnlockIndex,
                                      *crew_.robManager, crew_.robUnlockIndex);
    packAmounts = PackAmounts(etcInfo, base);
    const int lang = static_cast<int>(f.language);
    for (int i = 0; i < EtcInfo::kPacks; ++i) {
        const ShopEntry& e = etcInfo.at(i);
        const eng::Vec2 o{6, kTopRowY - kPanelRowHeight * static_cast<float>(i)};
        AddRowPicture(ctx, list, "ui/ui_smalltable.png", o, 0, 2);
        AddRowPicture(ctx, list, e.icon, o + eng::Vec2{10, 10}, 1, 2);
        AddRowPicture(ctx, list, e.name[lang], o + eng::Vec2{140, 66}, 1);
        auto button =
            AddRowButton(ctx, list, {e.button[lang], e.buttonDown[lang], e.buttonOff[lang]},
                         o + eng::Vec2{484, 10}, 1, [this, i](eng::Node* s) { ApplyEtc(s, i); });
        // Only the gems count here; whether the button lies in view is left to OptionUIRefrash.
        button->setEnabled(f.gems >= e.gems);
        buttons[i] = button;
        AddRowLabel(ctx, list, DisplayGold(packAmounts[i], true), o + eng::Vec2{144, 22}, 2, 2);
        AddRowLabel(ctx, list, e.priceText, o + eng::Vec2{604, 34}, 2, 2, eng::Color3::White,
                    {0.5f, 0});
    }
}

void ShopFeature::OptionUIRefrash() {
    SceneFrame& f = frame_;
    for (int i = 0; i < EtcInfo::kPacks; ++i) {
        auto button = buttons[i].lock();
        if (!button) continue;
        const bool inView = f.panelScrollView->isNodeVisible(button.get());
        // For whole gem counts this is the same test as in LoadOptionInfo: a price of 10 needs
        // more than 9.
        button->setEnabled(f.gems > etcInfo.at(i).gems - 1 && inView);
    }
    f.ShowGems();
    f.panelScrollView->setTouchEnabled(true);
}

void ShopFeature::ApplyEtc(eng::Node*, int tag) {
    SceneFrame& f = frame_;
    if (tag < 0 || tag >= EtcInfo::kPacks) return;
    auto button = buttons[tag].lock();
    if (!button || f.ModalOpen()) return;
    const eng::Vec2 at = button->position();
    // The button's position is in list coordinates, so the scroll offset brings it to the view's.
    // At y 1520 with an offset of -1400 the guard runs from 1520 + 50 - 1400 = 170 up to 290.
    const eng::Rect guard{at.x, at.y + kGuardLift + f.panelScrollView->contentOffset().y,
                          kGuardSize.width, kGuardSize.height};
    if (guard.intersects(f.tabs.secondCloseButton->boundingBox())) return;
    // The click sounds before the gems are checked, so a press with too few gems is heard but buys
    // nothing.
    f.PlayEffect("sound/button1.wav");
    const ShopEntry& e = etcInfo.at(tag);
    if (f.gems < e.gems) return;
    f.gems -= e.gems;
    DataManager::shared().SetGem(f.gems);
    f.ShowGems();
    // Pays the amount fixed when the list was built, which is the figure the row shows, even if
    // the income has changed since.
    AddGold(f.ctx.store(), packAmounts[tag]);
    f.SaveGold();
    f.ShowGold();
    // The gems have just fallen, so a pack that is now too dear must have its button disabled.
    OptionUIRefrash();
}
