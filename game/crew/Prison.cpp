// Robbers in prison: jailing, the countdown to release, and coming out.
#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/crew/CrewText.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr int kBankJobPanel = 1;

}  // namespace

void GameScene::Prison(int i) {
    if (i < 0 || i >= Robber::kCount) return;
    Robber& r = robber(i);
    crew.lastBoughtRob = i;
    if (r.figure) r.figure->setVisible(false);
    r.SetState(RobberState::Jailed, 0, {});
    SaveKey(ctx.store(), key::RobPrison(i + 1), true);
    schedule(
        "PrisonTimeTick", [this](float dt) { PrisonTimeTick(dt); }, 1.0f);
    unschedule("PrisonTick");
}

void GameScene::PrisonTimeTick(float) {
    const int64_t now = static_cast<int64_t>(ctx.clock().now());
    const bool panelShows = panelOpen && openPanel == kBankJobPanel;
    bool anyLeft = false;
    for (int i = 0; i < Robber::kCount; ++i) {
        Robber& r = robber(i);
        if (!r.inPrison) continue;
        const int64_t left = r.releaseTime - now;
        if (panelShows) {
            if (auto label = crew.rows[i].second.lock()) label->setString(PrisonCountdown(left));
        }
        if (left <= 0) {
            FreeRobber(i);
        } else {
            anyLeft = true;
        }
    }
    if (!anyLeft) unschedule("PrisonTimeTick");
}

void GameScene::FreeRobber(int i) {
    Robber& r = robber(i);
    r.inPrison = false;
    SaveKey(ctx.store(), key::RobPrison(i + 1), false);
    if (r.figure) r.figure->setVisible(true);
    RunRobber(i);

    // The row, if the panel shows it, becomes the level-up row a rebuild would make.
    RobRow& row = crew.rows[i];
    auto button = row.button.lock();
    if (!button) return;
    if (auto cage = row.cage.lock()) cage->removeFromParent();
    row.cage.reset();
    button->setNormalImage(crew.lvupButton.normal);
    button->setSelectedImage(crew.lvupButton.pressed);
    button->setDisabledImage(crew.lvupButton.disabled);
    button->setCallback([this, i](eng::Node* s) { BuyRobber(s, i, true); });
    button->setEnabled(r.price <= pGold);
    if (auto l = row.price.lock()) l->setString("#" + DisplayGold(r.price, true));
    if (auto l = row.second.lock()) l->setString(NextRateText(r.nextGoldPerSecond));
}
