#pragma once
// The host side of the bridge on the desktop: the host methods the game calls, answered by
// the desktop's own games service (achievements, leaderboards and their screens;
// "isGPGSupported" answers true). A rewarded video, the maker's catalogue and a web view
// have no desktop counterpart: those calls are taken and do nothing, and nothing opens a
// browser.
namespace eng {
class HostCalls;
}
class LocalGames;

// `games` must outlive the host's use of these methods.
void RegisterDesktopHost(eng::HostCalls& host, LocalGames& games);
