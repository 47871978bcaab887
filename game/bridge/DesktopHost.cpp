/*
 * Fills the host-call table with functions found by class, name and signature, most of which act
 * on the one `LocalGames` they hold by reference. Achievements and scores take two calls: the
 * first stores the id in `pickedAchievement` or `pickedBoard`, and the second acts on whatever was
 * stored last.
 */
#include "game/bridge/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/device/HostCalls.h"
#include "game/bridge/GameSharing.h"
#include "game/services/local/LocalGames.h"

namespace {

// Reads the first argument as an int. An empty list or a value of another type gives 0, so a
// handler runs with 0 and does not fail.
int IntArg(const std::vector<eng::HostValue>& args) {
    const int* n = args.empty() ? nullptr : std::get_if<int>(&args.front());
    return n ? *n : 0;
}

}  // namespace

void RegisterDesktopHost(eng::HostCalls& host, LocalGames& games) {
    const std::string cls = GameSharing::kHostClass;
    using Args = const std::vector<eng::HostValue>&;
    auto none = [](Args) { return eng::HostValue(); };
    host.registerMethod(cls, "isGPGSupported", "()Z", [](Args) { return eng::HostValue(true); });
    host.registerMethod(cls, "openAchievement", "(I)V", [&games](Args a) {
        games.pickedAchievement = IntArg(a);
        return eng::HostValue();
    });
    // A phone's service takes a percentage; the game only ever sends 100.
    host.registerMethod(cls, "updateAchievement", "(I)V", [&games](Args a) {
        // 100 or more unlocks the achievement picked before; 99 changes nothing.
        if (IntArg(a) >= 100) games.Unlock(games.pickedAchievement);
        return eng::HostValue();
    });
    host.registerMethod(cls, "showAchievements", "()V", [&games](Args) {
        games.ShowAchievements();
        return eng::HostValue();
    });
    host.registerMethod(cls, "openLeaderboard", "(I)V", [&games](Args a) {
        games.pickedBoard = IntArg(a);
        return eng::HostValue();
    });
    host.registerMethod(cls, "submitScoreToLeaderboard", "(I)V", [&games](Args a) {
        // The call carries only the score; the board comes from the `openLeaderboard` call before
        // it.
        games.Submit(games.pickedBoard, IntArg(a));
        return eng::HostValue();
    });
    host.registerMethod(cls, "openLeaderboardUI", "()V", [&games](Args) {
        games.ShowLeaderboards(games.pickedBoard);
        return eng::HostValue();
    });
    host.registerMethod(cls, "closeHostScreen", "()Z",
                        [&games](Args) { return eng::HostValue(games.CloseScreen()); });
    // No "openMoreGames": there is no catalogue of other games here, and a button that
    // does nothing is worse than none.
    host.registerMethod(cls, "JniopenAdmob", "()V", none);
    host.registerMethod(cls, "loadWebview", "()V", none);
}
