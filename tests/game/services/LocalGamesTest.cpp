// The desktop's games service in the real game: achievements unlocked once with their
// date and kept in the save, the toast, the best scores, both screens from the ETC panel
// and closing them.
#include "../GameFixture.h"
#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/etc/EtcFeature.h"
#include "game/services/local/LocalGames.h"

namespace {

class LocalGamesTest : public GameTest {
  protected:
    LocalGames& games() { return *app->games(); }
    eng::HostCalls& host() { return h->context().host(); }
    const eng::Node* Find(const eng::Node& root, const std::string& name) {
        const eng::Node* found = nullptr;
        const_cast<eng::Node&>(root).forEachDescendant([&](eng::Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        return found;
    }
};

TEST_F(LocalGamesTest, AnAchievementUnlocksOnceWithItsDateShowsAToastAndIsKept) {
    Start();
    h->setClock(1'790'000'000);
    EXPECT_TRUE(GameSharing::IsGPGAvailable(host()));
    GameSharing::UnlockAchivement(host(), 9);
    ASSERT_TRUE(games().UnlockedAt(9));
    EXPECT_EQ(*games().UnlockedAt(9), 1'790'000'000);
    ASSERT_NE(games().Toast(), nullptr);
    EXPECT_TRUE(games().Toast()->isRunning());
    EXPECT_FALSE(frame().ModalOpen()) << "a toast keeps nothing from the player";

    // Again, later: the first date stays and no second toast comes.
    h->seconds(LocalGames::kToastSeconds + 0.5);
    EXPECT_EQ(games().Toast(), nullptr) << "the toast goes by itself";
    h->jumpClock(86400);
    GameSharing::UnlockAchivement(host(), 9);
    EXPECT_EQ(*games().UnlockedAt(9), 1'790'000'000);
    EXPECT_EQ(games().Toast(), nullptr);

    // Unknown ids change nothing; the unlock survives a restart of the game.
    GameSharing::UnlockAchivement(host(), 0);
    GameSharing::UnlockAchivement(host(), 14);
    EXPECT_EQ(games().UnlockedCount(), 1);
    h->frames(1);  // the frame's commit
    Start();
    EXPECT_EQ(games().UnlockedCount(), 1);
    EXPECT_EQ(*games().UnlockedAt(9), 1'790'000'000);
}

TEST_F(LocalGamesTest, TwoUnlocksAtOnceShowOneToastAfterTheOther) {
    Start();
    games().Unlock(1);
    eng::Node* first = games().Toast();
    games().Unlock(2);
    eng::Node* second = games().Toast();
    ASSERT_NE(first, second);
    const float hidden = second->positionY();
    h->seconds(1);
    EXPECT_LT(first->positionY(), hidden) << "the first is down";
    EXPECT_EQ(second->positionY(), hidden) << "the second waits";
    EXPECT_EQ(Showing("ui/games/toast.png"), 2);
    h->seconds(LocalGames::kToastSeconds);
    EXPECT_EQ(Showing("ui/games/toast.png"), 1) << "the first has gone";
    ASSERT_EQ(games().Toast(), second);
    EXPECT_LT(second->positionY(), hidden);
}

TEST_F(LocalGamesTest, EachBoardKeepsItsBestScoresWithTheDateEachWasFirstReached) {
    Start();
    h->setClock(1'800'000'000);
    games().Submit(1, 7);
    h->jumpClock(100);
    for (int score : {3, 7, 12, 1, 9, 5, 2, -4}) games().Submit(1, score);
    games().Submit(4, 100);  // no such board
    games().Submit(2, 0);
    const auto best = games().Best(1);
    std::vector<int> scores;
    for (const auto& s : best) scores.push_back(s.score);
    EXPECT_EQ(scores, (std::vector<int>{12, 9, 7, 5, 3}));
    EXPECT_EQ(best[2].at, 1'800'000'000) << "7 keeps the date it was first reached";
    EXPECT_EQ(best[0].at, 1'800'000'100);
    EXPECT_EQ(games().Best(2).size(), 1u);
    EXPECT_TRUE(games().Best(3).empty());
    // Only the kept ones are in the save.
    EXPECT_EQ(h->store().rows("scores").size(), 6u);
}

TEST_F(LocalGamesTest, TheEtcButtonsOpenBothScreensAndTheirButtonOrTheBackKeyClosesThem) {
    Start([](eng::Store& s) {
        s.setBool("Build_Check", true);
        s.setInt("BuildLevel", 7);
        s.setInt("UpgradeLv", 2);
        s.setInt("CheckCenter", 1);
        s.setInt("EndingCount", 1);
    });
    games().Unlock(10);
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    EtcFeature& etc = this->etc();
    frame().panelScrollView->setContentOffset({0, -EtcFeature::RowOrigin(6).y + 20}, false);
    h->frames(1);

    ASSERT_TRUE(h->tapNode(*etc.buttons.ranking.lock()));
    ASSERT_TRUE(games().ScreenOpen());
    EXPECT_EQ(games().Best(1).front().score, 7);
    EXPECT_EQ(games().Best(3).front().score, 1);
    // The screen takes every touch: a tap on it earns no gold from the city below.
    const float gold = pGold;
    h->tap(375, 700);
    EXPECT_EQ(pGold, gold);
    EXPECT_TRUE(games().ScreenOpen());
    // Its own button closes it.
    const eng::Node* close = Find(*games().Screen(), "close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(h->tapNode(*close));
    EXPECT_FALSE(games().ScreenOpen());

    ASSERT_TRUE(h->tapNode(*etc.buttons.achievements.lock()));
    ASSERT_TRUE(games().ScreenOpen());
    EXPECT_EQ(Showing("ui/games/row.png"), 1) << "the one unlocked";
    EXPECT_EQ(Showing("ui/games/row_locked.png"), 12);
    // Every row is on screen at once: the list needs no scrolling.
    const auto* list = dynamic_cast<const eng::ScrollView*>(Find(*games().Screen(), "list"));
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->container()->contentSize().height, list->viewSize().height);
    // The back key closes the screen and goes no further: no exit prompt.
    h->back();
    EXPECT_FALSE(games().ScreenOpen());
    EXPECT_FALSE(scene->exitPrompt.showing());
    h->back();
    EXPECT_TRUE(scene->exitPrompt.showing()) << "the next back key is the game's again";
    EXPECT_TRUE(MissingPictures().empty());
}

}  // namespace
