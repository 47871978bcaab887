#pragma once
// The host side of the bridge on the desktop. The desktop has no games service, video or
// web view: it answers "isGPGSupported" with false, and every other host call is looked
// up, logged and skipped by the host-call table.
namespace eng {
class HostCalls;
}

void RegisterDesktopHost(eng::HostCalls& host);
