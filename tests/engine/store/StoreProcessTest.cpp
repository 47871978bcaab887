// Tests that need more than one process: a kill at a random moment, and a second
// running copy of the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::TempDir;

namespace {

// Everything one frame sets is derived from its number, so a reopened save can be
// checked for holding exactly one whole frame.
void setFrame(Store& s, int f) {
    s.setInt("Frame", f);
    for (int i = 0; i < 8; ++i) s.setInt("Hack" + std::to_string(i) + "Level", f * 8 + i);
    s.setDouble("EndTime", f * 0.5);
    s.setFloat("Gold", static_cast<float>(f));
    s.setString("Note", std::to_string(f));
    // A row of a small table goes in the same transaction as the settings.
    s.setRow("frames", "last", std::to_string(f));
    // Keeps the save growing, so kills also land in the middle of checkpoints.
    s.setString("Log" + std::to_string(f % 400), std::string(300, static_cast<char>('a' + f % 26)));
}

void expectWholeFrame(const Store& s, int f) {
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.getInt("Hack" + std::to_string(i) + "Level"), f * 8 + i);
    EXPECT_EQ(s.getDouble("EndTime"), f * 0.5);
    EXPECT_EQ(s.getFloat("Gold"), static_cast<float>(f));
    EXPECT_EQ(s.getString("Note"), std::to_string(f));
    std::string row;
    EXPECT_TRUE(s.getRow("frames", "last", row));
    EXPECT_EQ(row, std::to_string(f));
    EXPECT_EQ(s.getString("Log" + std::to_string(f % 400)),
              std::string(300, static_cast<char>('a' + f % 26)));
}

[[noreturn]] void runFrames(const std::string& path, int reportFd) {
    OpenReport report;
    auto store = Store::open(path, report);
    if (!store) _exit(2);
    for (int f = store->getInt("Frame") + 1;; ++f) {
        setFrame(*store, f);
        if (!store->endFrame()) _exit(3);
        if (write(reportFd, &f, sizeof f) != sizeof f) _exit(4);
    }
}

TEST(StoreProcess, AKillAtAnyMomentKeepsEveryCompletedFrame) {
    TempDir dir;
    std::string path = dir.file("save.sqlite");
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int completed = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runFrames(path, fds[1]);
        }
        close(fds[1]);
        int f = 0;
        // Odd rounds may kill the writer while it is still opening (and backing up) the
        // save; even rounds wait for its first frame, so a slow machine still gets kills
        // in the middle of the frame loop.
        if (round % 2 == 0 && read(fds[0], &f, sizeof f) == sizeof f)
            completed = std::max(completed, f);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(fds[0], &f, sizeof f) == sizeof f) completed = std::max(completed, f);
        close(fds[0]);

        OpenReport report;
        auto store = Store::open(path, report);
        ASSERT_TRUE(store) << report.message;
        EXPECT_TRUE(report.outcome == OpenOutcome::Opened || report.outcome == OpenOutcome::Created)
            << report.message;
        int found = store->getInt("Frame");
        EXPECT_GE(found, completed) << "a completed frame was lost";
        if (found > 0) expectWholeFrame(*store, found);
        store.reset();
        EXPECT_EQ(storetest::integrity(path), "ok");
    }
    EXPECT_GT(completed, 0) << "no round got as far as one frame";
}

struct ChildResult {
    OpenOutcome outcome;
    std::string message;
};

// Opens the save in a child process and reports what it got.
ChildResult openInChild(const std::string& path) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        OpenReport report;
        auto store = Store::open(path, report);
        int outcome = static_cast<int>(report.outcome);
        ssize_t ok = write(fds[1], &outcome, sizeof outcome);
        ok += write(fds[1], report.message.data(), report.message.size());
        _exit(ok > 0 ? 0 : 1);
    }
    close(fds[1]);
    ChildResult r{OpenOutcome::Failed, ""};
    int outcome = -1;
    if (read(fds[0], &outcome, sizeof outcome) == sizeof outcome) r.outcome = OpenOutcome(outcome);
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.message.append(buf, size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return r;
}

TEST(StoreProcess, ASecondCopyIsRefusedAndTheLockDiesWithItsProcess) {
    TempDir dir;
    std::string path = dir.file("save.sqlite");
    {
        OpenReport report;
        auto first = Store::open(path, report);
        ASSERT_TRUE(first);
        first->setInt("GlobalGem", 10);
        first->flush();

        ChildResult second = openInChild(path);
        EXPECT_EQ(second.outcome, OpenOutcome::Refused);
        EXPECT_EQ(second.message, "QRN is already running with this save: " + path);

        OpenReport again;
        EXPECT_FALSE(Store::open(path, again)) << "a second open in the same process";
        EXPECT_EQ(again.outcome, OpenOutcome::Refused);
        EXPECT_EQ(first->getInt("GlobalGem"), 10) << "the refused open touched the running one";
    }

    // Any path that reaches the same file meets the same lock; the save is the one
    // thing beside it.
    {
        OpenReport report;
        auto first = Store::open(path, report);
        ASSERT_TRUE(first);
        std::filesystem::create_symlink(path, dir.file("link.sqlite"));
        std::filesystem::create_hard_link(path, dir.file("hard.sqlite"));
        std::filesystem::create_directory(dir.file("sub"));
        for (const std::string& other :
             {dir.file("link.sqlite"), dir.file("hard.sqlite"), dir.file("sub/../save.sqlite")}) {
            SCOPED_TRACE(other);
            EXPECT_EQ(openInChild(other).outcome, OpenOutcome::Refused);
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
    }
    EXPECT_EQ(openInChild(dir.file("link.sqlite")).outcome, OpenOutcome::Opened);

    // A holder killed outright leaves no lock behind.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t holder = fork();
    if (holder == 0) {
        OpenReport report;
        auto store = Store::open(path, report);
        char held = store ? 1 : 0;
        if (write(fds[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(fds[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    EXPECT_EQ(openInChild(path).outcome, OpenOutcome::Refused);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(fds[0]);
    close(fds[1]);

    OpenReport report;
    auto store = Store::open(path, report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_EQ(store->getInt("GlobalGem"), 10);
}

// A game killed while a message box is up (SDL shows each from a forked child) leaves
// the child running; it must not keep the save from the next start.
TEST(StoreProcess, AChildForkedByTheGameDoesNotKeepTheLockAfterTheGameIsKilled) {
    TempDir dir;
    const std::string path = dir.file("save.sqlite");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        OpenReport report;
        auto store = Store::open(path, report);
        if (!store) _exit(2);
        store->setInt("GlobalGem", 12);
        store->flush();
        pid_t box = fork();  // as SDL does for the box: no exec
        if (box == 0) {
            box = getpid();
            if (write(fds[1], &box, sizeof box) != sizeof box) _exit(3);
            pause();
            _exit(0);
        }
        pause();
        _exit(0);
    }
    close(fds[1]);
    pid_t box = 0;
    ASSERT_EQ(read(fds[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    close(fds[0]);
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);

    OpenReport report;
    auto store = Store::open(path, report);
    kill(box, SIGKILL);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    EXPECT_EQ(store->getInt("GlobalGem"), 12);
}

// Another program holding the file is named, with what to do about it.
TEST(StoreProcess, ALockHeldByAnotherProgramIsNamedWithWhatToDo) {
    TempDir dir;
    const std::string path = dir.file("save.sqlite");
    storetest::session(path, 5);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        close(fds[0]);
        const int fd = open(path.c_str(), O_RDONLY);  // kept across exec
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(2);
        char held = 1;
        if (write(fds[1], &held, 1) != 1) _exit(3);
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(4);
    }
    close(fds[1]);
    char held = 0;
    ASSERT_EQ(read(fds[0], &held, 1), 1);
    close(fds[0]);
    // The program it became is what the system reports.
    for (int i = 0; i < 200; ++i) {
        std::ifstream comm("/proc/" + std::to_string(other) + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "sleep") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    OpenReport report;
    EXPECT_FALSE(Store::open(path, report));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(report.outcome, OpenOutcome::Refused);
    const std::string pid = std::to_string(other);
    EXPECT_EQ(report.message, "The save " + path + " is held by another program, sleep (process " +
                                  pid +
                                  "), not by a running copy of QRN. Close that program (or "
                                  "end process " +
                                  pid + ") and start the game again.");

    auto store = Store::open(path, report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(store->getFloat("Gold"), 5.0f);
}

}  // namespace
