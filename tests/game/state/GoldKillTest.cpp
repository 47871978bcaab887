// The real game killed outright while the player taps: the save it leaves holds every tap
// of every frame that ended, and its tap count and gold agree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/store/Store.h"
#include "engine/testing/Harness.h"
#include "game/app/QrnApplication.h"
#include "game/state/Money.h"

namespace {

struct Report {
    int taps;
    float gold;
};

// Plays in this (forked) process, tapping the street every other frame; after each tap's
// frame has ended, writes what the game holds to `fd`.
[[noreturn]] void TapUntilKilled(const std::string& save, int fd) {
    pGold = pTotalGold = pAllTotalGold = 0;
    eng::HarnessOptions options;
    options.savePath = save;
    QrnApplication app;
    eng::Harness h(options);
    if (!h.ok()) _exit(2);
    h.store().setBool("isIntro", true);
    if (!h.start(app)) _exit(3);
    h.seconds(2.6);    // the logo
    h.tap(375, 1000);  // the title goes; this tap earns nothing
    h.seconds(0.6);
    for (;;) {
        h.tap(375, 1000);
        const Report r{h.store().getInt("TouchCount"), pGold};
        if (write(fd, &r, sizeof r) != sizeof r) _exit(4);
    }
}

TEST(GoldKill, AKilledGameKeepsEveryTapOfTheFramesThatEnded) {
    const std::string dir = ::testing::TempDir() + "qrn-goldkill-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string save = dir + "/save.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Report last{0, 0};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            TapUntilKilled(save, fds[1]);
        }
        close(fds[1]);
        Report r{};
        for (int n = std::uniform_int_distribution<int>(3, 40)(rng); n > 0; --n)
            if (read(fds[0], &r, sizeof r) == sizeof r) last = r;
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        while (read(fds[0], &r, sizeof r) == sizeof r) last = r;
        close(fds[0]);

        eng::OpenReport report;
        auto store = eng::Store::open(save, report);
        ASSERT_TRUE(store) << report.message;
        EXPECT_EQ(report.outcome, eng::OpenOutcome::Opened) << report.message;
        const int taps = store->getInt("TouchCount");
        const float gold = store->getFloat("Gold");
        EXPECT_GE(taps, last.taps) << "a tap of an ended frame was lost";
        EXPECT_GE(gold, last.gold) << "gold of an ended frame was lost";
        EXPECT_LE(taps, last.taps + 1) << "at most the frame under way is missing";
        EXPECT_EQ(gold, 2.0f * static_cast<float>(taps)) << "the tap count and the gold disagree";
        EXPECT_EQ(store->getFloat("AllTotalGold"), gold);
        last = {taps, gold};
    }
    EXPECT_GT(last.taps, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
