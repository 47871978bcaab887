#pragma once
// The web view's timing: it is offered at the title once its time has come, and when the
// host closes it the next offer waits 40 hours.
namespace eng {
class Clock;
class HostCalls;
class Store;
}  // namespace eng

// Seconds between a closed web view (or the intro) and the next offer.
inline constexpr double kWebviewPause = 144000;

// Offers the web view (GameSharing::LoadWebview) if stored "webviewTime" has passed; an
// absent key offers it at once. Returns whether it was offered.
bool OfferWebview(const eng::Store& store, const eng::Clock& clock, eng::HostCalls& host);

// The native entry the host calls when its web view closes: stores "webviewTime" = the
// current Unix time in whole seconds + 40 hours.
void Java_com_zantorlabs_grimtally_AppActivity_CloseWebView(eng::Store& store,
                                                            const eng::Clock& clock);
