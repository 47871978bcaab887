#pragma once
// The desktop's own games service, in place of a phone's: the game's thirteen
// achievements and three leaderboards kept in the save (tables "achievements" and
// "scores", written with the frame's commit), an unlock toast, and the two screens. The
// game never calls it: the host methods registered by RegisterDesktopHost forward here.
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/services/online/OnlineSync.h"

namespace eng {
class Node;
}  // namespace eng

class LocalGames {
  public:
    static constexpr int kBestKept = 5;          // scores kept per board
    static constexpr float kToastSeconds = 3.5;  // each toast, in and out

    explicit LocalGames(eng::Context& ctx);
    ~LocalGames();
    LocalGames(const LocalGames&) = delete;
    LocalGames& operator=(const LocalGames&) = delete;

    // ---- the service ----
    // Unlocks achievement `id` now, once; true if it was locked (the toast shows). An
    // unknown id is logged and ignored.
    bool Unlock(int id);
    // When `id` was unlocked, if it is.
    std::optional<std::time_t> UnlockedAt(int id) const;
    int UnlockedCount() const;

    struct Score {
        int score = 0;
        std::time_t at = 0;  // when it was first reached
    };
    // Keeps `score` among the board's best (the first date of an equal score stays). An
    // unknown board or a negative score is logged and ignored.
    void Submit(int board, int score);
    // The board's best, highest first (at most kBestKept).
    std::vector<Score> Best(int board) const;

    // ---- the screens, over whatever scene runs ----
    void ShowAchievements();
    void ShowLeaderboards(int board);
    // Closes the open screen; false if none was open (the back key goes on to the game).
    bool CloseScreen();
    bool ScreenOpen() const;
    // The toast on screen now, if any (for tests and the contact sheet).
    eng::Node* Toast() const;
    eng::Node* Screen() const;

    // ---- the global boards ----
    // Online play, if the game has it: while it is on, the leaderboards screen asks for
    // the three global boards as it opens and shows them beside the local best scores
    // (the player's rank on each plate, the asked board's top 100 under them).
    OnlineSync* online = nullptr;

    // ---- the host's two-step calls: pick, then act ----
    int pickedAchievement = 0;
    int pickedBoard = 1;

  private:
    void ShowToast(int id);
    void OpenScreen(const eng::Ref<eng::Node>& screen);
    eng::Ref<eng::Node> BuildAchievements();
    eng::Ref<eng::Node> BuildLeaderboards(int board);
    std::string Date(std::time_t at) const;
    void AskWorld(int board);
    // Adds the global board's section under the local ones, from `top` down.
    void AddWorld(eng::Node& list, const OnlineBoard& world, float top);

    std::map<int, OnlineBoard> world_;  // the last answer for each board, this screen's
    int shownBoard_ = 1;

    eng::Context& ctx_;
    eng::WeakRef<eng::Node> screen_;
    eng::WeakRef<eng::Node> toast_;
    int toastsWaiting_ = 0;  // toasts queued behind the one on screen
};
