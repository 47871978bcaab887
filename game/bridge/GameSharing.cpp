/*
 * Translates the game's requests into host calls by name and signature. The signatures are in JNI
 * form: "(I)V" takes an int and returns nothing, "()Z" returns a boolean. Each pair must match
 * what the host registers, letter for letter.
 */
#include "game/bridge/GameSharing.h"

#include <variant>

#include "engine/device/HostCalls.h"

namespace {

void callVoid(eng::HostCalls& host, const char* method, const char* signature,
              const std::vector<eng::HostValue>& args = {}) {
    host.call(GameSharing::kHostClass, method, signature, args);
}

}  // namespace

bool GameSharing::IsGPGAvailable(eng::HostCalls& host) {
    const eng::HostValue answer = host.call(kHostClass, "isGPGSupported", "()Z");
    // `get_if` gives null when the answer holds no bool, so such an answer counts as unsupported.
    const bool* supported = std::get_if<bool>(&answer);
    return supported && *supported;
}

void GameSharing::SubmitScore(eng::HostCalls& host, int score, int board) {
    IsGPGAvailable(host);
    // The board must be picked first, because the score call does not say which board it is for.
    callVoid(host, "openLeaderboard", "(I)V", {board});
    callVoid(host, "submitScoreToLeaderboard", "(I)V", {score});
}

void GameSharing::ShowLeaderboards(eng::HostCalls& host, int board) {
    IsGPGAvailable(host);
    callVoid(host, "openLeaderboard", "(I)V", {board});
    callVoid(host, "openLeaderboardUI", "()V");
}

void GameSharing::UnlockAchivement(eng::HostCalls& host, int id) {
    IsGPGAvailable(host);
    callVoid(host, "openAchievement", "(I)V", {id});
    // Sends 100 for the achievement picked by the call above, so it is completed in one step.
    callVoid(host, "updateAchievement", "(I)V", {100});
}

void GameSharing::ShowAchievementsUI(eng::HostCalls& host) {
    IsGPGAvailable(host);
    callVoid(host, "showAchievements", "()V");
}

void GameSharing::ShowMoreGames(eng::HostCalls& host) {
    callVoid(host, "openMoreGames", "()V");
}

bool GameSharing::OffersMoreGames(const eng::HostCalls& host) {
    // Only looks the method up and does not call it, so asking opens nothing.
    return host.has(kHostClass, "openMoreGames", "()V");
}

void GameSharing::AdMob(eng::HostCalls& host) {
    callVoid(host, "JniopenAdmob", "()V");
}

void GameSharing::LoadWebview(eng::HostCalls& host) {
    callVoid(host, "loadWebview", "()V");
}

bool GameSharing::CloseHostScreen(eng::HostCalls& host) {
    const eng::HostValue answer = host.call(kHostClass, "closeHostScreen", "()Z");
    const bool* closed = std::get_if<bool>(&answer);
    return closed && *closed;
}
