#include "game/bridge/DesktopHost.h"

#include "engine/device/HostCalls.h"
#include "game/bridge/GameSharing.h"

void RegisterDesktopHost(eng::HostCalls& host) {
    host.registerMethod(GameSharing::kHostClass, "isGPGSupported", "()Z",
                        [](const std::vector<eng::HostValue>&) { return eng::HostValue(false); });
}
