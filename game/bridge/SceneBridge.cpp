// The game scene's side of the bridge.
#include "engine/app/Context.h"
#include "game/app/GameScene.h"
#include "game/bridge/Webview.h"

void GameScene::LoadWebview() {
    OfferWebview(ctx.store(), ctx.clock(), ctx.host());
}
