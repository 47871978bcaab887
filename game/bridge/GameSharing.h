#pragma once
// Calls from the game into the host program around it: leaderboards, achievements, the
// maker's other games, a rewarded video and a web view. Each looks the host's static
// method up by name and signature in the context's host-call table; a method the host
// does not have is skipped (the table logs every call either way). The game relies on no
// result: only IsGPGAvailable answers (false without a games service), and CloseHostScreen.
namespace eng {
class HostCalls;
}

class GameSharing {
  public:
    // The host class every method is looked up in.
    static constexpr const char* kHostClass = "com/zantorlabs/grimtally.AppActivity";

    // "isGPGSupported" "()Z"; false if the host lacks it or answers something else.
    static bool IsGPGAvailable(eng::HostCalls& host);
    // The games-service calls go ahead whatever IsGPGAvailable answers.
    static void SubmitScore(eng::HostCalls& host, int score, int board);
    static void ShowLeaderboards(eng::HostCalls& host, int board);
    static void UnlockAchivement(eng::HostCalls& host, int id);
    static void ShowAchievementsUI(eng::HostCalls& host);
    static void ShowMoreGames(eng::HostCalls& host);
    // Whether the host has the maker's other games to show ("openMoreGames" "()V"): the
    // desktop and the browser have none, and their ETC list offers no button for them.
    static bool OffersMoreGames(const eng::HostCalls& host);
    static void AdMob(eng::HostCalls& host);  // a rewarded video
    static void LoadWebview(eng::HostCalls& host);
    // The back key: closes a screen of the host's shown over the game ("closeHostScreen"
    // "()Z"); true if one closed, and the key goes no further. A phone's host takes the
    // key itself and has no such method.
    static bool CloseHostScreen(eng::HostCalls& host);
};
