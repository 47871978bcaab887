/*
 * Checks the calls the game makes on its host app without a device: a HostCalls object records
 * each request, and the tests compare those records, rendered as text, with expected lists.
 * Requests go through GameSharing or the webview functions, all taking the host as a parameter.
 * The webview test adds an in-memory store, which carries the next due time from closing to the
 * next offer, and a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/device/HostCalls.h"
#include "engine/store/Store.h"
#include "game/bridge/GameSharing.h"
#include "game/bridge/Webview.h"

namespace {

// "method signature(args)" for each call the host was asked for, in order.
std::vector<std::string> asked(const eng::HostCalls& host) {
    std::vector<std::string> out;
    for (const eng::HostCallRecord& r : host.calls()) {
        EXPECT_EQ(r.cls, "com/zantorlabs/grimtally.AppActivity");
        std::string s = r.method + " " + r.signature + "(";
        // The comma goes before each argument but the first, so a call with no arguments ends in
        // "()" and a score of 42 gives "submitScoreToLeaderboard (I)V(42)".
        for (size_t i = 0; i < r.args.size(); ++i) s += (i ? "," : "") + eng::describe(r.args[i]);
        out.push_back(s + ")");
    }
    return out;
}

class Bridge : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink's lambda holds this fixture's address, so it must be removed before the fixture is
    // destroyed, or a later log line would write into a dead vector.
    void TearDown() override { eng::setLogSink(nullptr); }
    eng::HostCalls host;
    std::vector<std::string> log;
};

TEST_F(Bridge, EachOperationAsksTheHostInOrderEvenWithoutAGamesService) {
    struct Case {
        const char* what;
        std::function<void(eng::HostCalls&)> run;
        std::vector<std::string> calls;
    };
    // No method is registered on the host here, so isGPGSupported cannot answer true, yet the
    // calls after it are still expected. SubmitScore(h, 42, 3) opens board 3 first and then sends
    // 42.
    const std::vector<Case> cases = {
        {"SubmitScore",
         [](eng::HostCalls& h) { GameSharing::SubmitScore(h, 42, 3); },
         {"isGPGSupported ()Z()", "openLeaderboard (I)V(3)", "submitScoreToLeaderboard (I)V(42)"}},
        {"ShowLeaderboards",
         [](eng::HostCalls& h) { GameSharing::ShowLeaderboards(h, 1); },
         {"isGPGSupported ()Z()", "openLeaderboard (I)V(1)", "openLeaderboardUI ()V()"}},
        {"UnlockAchivement",
         [](eng::HostCalls& h) { GameSharing::UnlockAchivement(h, 8); },
         {"isGPGSupported ()Z()", "openAchievement (I)V(8)", "updateAchievement (I)V(100)"}},
        {"ShowAchievementsUI",
         [](eng::HostCalls& h) { GameSharing::ShowAchievementsUI(h); },
         {"isGPGSupported ()Z()", "showAchievements ()V()"}},
        {"ShowMoreGames",
         [](eng::HostCalls& h) { GameSharing::ShowMoreGames(h); },
         {"openMoreGames ()V()"}},
        {"AdMob", [](eng::HostCalls& h) { GameSharing::AdMob(h); }, {"JniopenAdmob ()V()"}},
        {"LoadWebview",
         [](eng::HostCalls& h) { GameSharing::LoadWebview(h); },
         {"loadWebview ()V()"}},
    };
    for (const Case& c : cases) {
        // All cases share one host and one log; without clearing, a case would also see the calls
        // of those before it.
        host.clearCalls();
        log.clear();
        c.run(host);
        EXPECT_EQ(asked(host), c.calls) << c.what;
        EXPECT_GE(log.size(), c.calls.size()) << c.what << ": every call is logged";
    }
}

TEST_F(Bridge, AHostMethodGetsItsArgumentsAndAnswers) {
    EXPECT_FALSE(GameSharing::IsGPGAvailable(host)) << "missing method";

    std::vector<int> unlocked;
    host.registerMethod(GameSharing::kHostClass, "isGPGSupported", "()Z",
                        [](const std::vector<eng::HostValue>&) { return eng::HostValue(true); });
    host.registerMethod(GameSharing::kHostClass, "openAchievement", "(I)V",
                        [&](const std::vector<eng::HostValue>& args) {
                            unlocked.push_back(std::get<int>(args.at(0)));
                            return eng::HostValue();
                        });
    EXPECT_TRUE(GameSharing::IsGPGAvailable(host));
    GameSharing::UnlockAchivement(host, 12);
    // UnlockAchivement also asks for updateAchievement, which has no handler here; that must not
    // disturb the one that has.
    EXPECT_EQ(unlocked, std::vector<int>{12});
}

TEST_F(Bridge, WebviewIsOfferedOnceItsTimeHasComeAndWaitsFortyHoursAfterClosing) {
    auto store = eng::Store::inMemory();
    // The fraction shows the rounding: closing at .75 stores 1,700,000,000 + 40 × 3600 =
    // 1,700,144,000.
    eng::ManualClock clock(1'700'000'000.75);

    EXPECT_TRUE(OfferWebview(*store, clock, host)) << "never offered before";
    EXPECT_EQ(asked(host), std::vector<std::string>{"loadWebview ()V()"});

    Java_com_zantorlabs_grimtally_AppActivity_CloseWebView(*store, clock);
    EXPECT_EQ(store->getDouble("webviewTime"), 1'700'000'000.0 + 144000) << "whole seconds";

    host.clearCalls();
    // The clock now reads 1,700,143,999.75, a quarter of a second before the stored time, so
    // nothing may be asked of the host.
    clock.advance(143999);
    EXPECT_FALSE(OfferWebview(*store, clock, host));
    EXPECT_TRUE(host.calls().empty());
    clock.set(1'700'000'000.0 + 144000);
    EXPECT_TRUE(OfferWebview(*store, clock, host)) << "due exactly at the stored time";
}

}  // namespace
