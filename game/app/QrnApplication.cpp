#include "game/app/QrnApplication.h"

#include <cmath>

#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/node/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/app/LogoScene.h"
#include "game/app/OnlinePlay.h"
#include "game/bridge/DesktopHost.h"
#include "game/services/local/LocalGames.h"
#include "game/state/DataManager.h"
#include "game/state/FirstRun.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

QrnApplication::QrnApplication() = default;

QrnApplication::~QrnApplication() {
    online_.reset();  // what it still sends goes before the store is let go
    if (!ctx_) return;
    DataManager::shared().detach();
}

bool QrnApplication::onLaunched(eng::Context& ctx) {
    ctx_ = &ctx;
    DataManager::shared().attach(ctx.store());
    MendFirstRunMarkers(ctx.store());
    games_ = std::make_unique<LocalGames>(ctx);
    RegisterDesktopHost(ctx.host(), *games_);
    online_ = std::make_unique<OnlinePlay>(ctx, session_, [this] { SaveForLeaving(); });
    session_.online = online_.get();
    games_->online = &online_->sync();
    // In the browser the page's own address is the service the switch offers.
    online_->sync().OfferServer(eng::HttpClient::PageOrigin());
    if (!onlineUrl_.empty()) {
        if (const std::string why = online_->UseServer(onlineUrl_); !why.empty())
            eng::log("qrn: --server %s cannot be used: %s", onlineUrl_.c_str(), why.c_str());
    }
    if (!linkCode_.empty()) online_->LinkAtStart(linkCode_);
    if (!playerName_.empty()) {
        if (const std::string why = online_->sync().SetName(playerName_); !why.empty())
            eng::log("qrn: --name cannot be used: %s", why.c_str());
    }
    eng::Director& director = ctx.director();
    // Fixed width on a screen at least as tall as the design's proportions; a wider one
    // (landscape, 4:3) fixes the height and shows the design upright between side bars.
    // The scenes place everything once from the visible size: a window resized later shows
    // the same area scaled to fit rather than a layout that no longer matches it.
    director.fitDesignResolution(kDesignWidth, kDesignHeight);
    director.setAnimationInterval(1.0 / 60);
    auto logo = LogoScene::createScene(ctx, session_);
    if (!logo) return false;
    director.runWithScene(logo);
    return true;
}

void QrnApplication::SaveForLeaving() {
    if (!ctx_ || !session_.countersLoaded) return;
    eng::Store& store = ctx_->store();
    SaveKey(store, key::EndTime, std::floor(ctx_->clock().now()));
    WriteMoneyCounters(store, kSavedMoney);
    WriteMoneyCounters(store, kStopMoney);
    store.flush();
}

void QrnApplication::onEnterBackground() {
    if (!ctx_) return;
    ctx_->director().stopAnimation();
    ctx_->director().pause();
    SaveForLeaving();
    if (online_) online_->Background();
    ctx_->audio().pauseMusic();
}

void QrnApplication::onEnterForeground() {
    if (!ctx_) return;
    ctx_->director().startAnimation();
    ctx_->director().resume();
    if (session_.countersLoaded) {
        eng::Store& store = ctx_->store();
        ReadMoneyCounters(store, kStopMoney);
        SaveKey(store, key::isEnter, true);
    }
    if (LoadKey(ctx_->store(), key::Music)) ctx_->audio().resumeMusic();
}

void QrnApplication::onQuit() {
    if (!ctx_) return;
    // The game scene of the running scene only (not one fading out).
    GameScene* game = session_.game;
    if (game && game->parent() && game->parent() == ctx_->director().runningScene()) {
        game->Quitting();
    }
    SaveForLeaving();
    if (online_) online_->Background();
}

std::string QrnApplication::onPageRequest(const std::string& what, const std::string& value) {
    if (!online_) return "no the game has not started";
    OnlineSync& sync = online_->sync();
    if (what == "name") {
        if (value.empty()) return "ok " + sync.name();
        const std::string why = sync.SetName(value);
        return why.empty() ? "ok " + sync.name() : "no " + why;
    }
    if (what == "code") {
        const std::string why = online_->Link(value);
        return why.empty() ? "ok" : "no " + why;
    }
    if (what == "linked") return "ok " + online_->linkOutcome();
    return "no the game does not answer " + what;
}
