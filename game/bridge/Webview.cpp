/*
 * Compares the stored time of the next offer with the clock, and moves that time on when the web
 * view closes.
 */
#include "game/bridge/Webview.h"

#include <cmath>

#include "engine/device/Clock.h"
#include "game/bridge/GameSharing.h"
#include "game/state/StoredKeys.h"

bool OfferWebview(const eng::Store& store, const eng::Clock& clock, eng::HostCalls& host) {
    // At exactly the stored time the difference is 0 and the offer is made.
    if (LoadKey(store, key::webviewTime) - clock.now() > 0) return false;
    GameSharing::LoadWebview(host);
    return true;
}

void Java_com_zantorlabs_grimtally_AppActivity_CloseWebView(eng::Store& store,
                                                            const eng::Clock& clock) {
    SaveKey(store, key::webviewTime, std::floor(clock.now()) + kWebviewPause);
}
