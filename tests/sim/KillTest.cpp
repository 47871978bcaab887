// The headless game killed (SIGKILL) at random moments while a monkey plays, a hundred
// times on one save: each time the save must still be whole, and hold at least the gold
// the last frame that ended had earned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// What a frame line says (see sim --frame-log) or what the save holds. The counters are
// single precision in the game: compared as such.
struct Counters {
    float gold = 0, total = 0, allTotal = 0;
    long levels = 0;
    int retired = 0;
};

bool ParseLine(const std::string& line, Counters& c) {
    std::istringstream in(line);
    return static_cast<bool>(in >> c.gold >> c.total >> c.allTotal >> c.levels >> c.retired);
}

// The save as the next start will find it; "" or what is wrong with it.
std::string ReadSave(const std::string& path, Counters& c) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string e = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "the save does not open: " + e;
    }
    std::string problem;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (std::string(text ? text : "") != "ok")
            problem = "integrity_check: " + std::string(text);
    } else {
        problem = "integrity_check could not run: " + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    const char* sql =
        "SELECT key, value FROM settings WHERE key IN ('Gold','TotalGold','AllTotalGold',"
        "'RetireCount') OR (key LIKE '%Level' AND type = 'int')";
    if (problem.empty() && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        c = {};
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const double v = sqlite3_column_double(st, 1);
            if (key == "Gold")
                c.gold = static_cast<float>(v);
            else if (key == "TotalGold")
                c.total = static_cast<float>(v);
            else if (key == "AllTotalGold")
                c.allTotal = static_cast<float>(v);
            else if (key == "RetireCount")
                c.retired = static_cast<int>(v);
            else
                c.levels += static_cast<long>(v);
        }
        sqlite3_finalize(st);
    } else if (problem.empty()) {
        problem = "the settings cannot be read: " + std::string(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return problem;
}

// Runs sim on `script` with its frame log on a pipe, kills it with SIGKILL once `killAt`
// lines have come (or earlier, if it ends by itself: that is a failure), and answers the
// last whole line it wrote.
std::string RunAndKill(const std::string& save, const std::string& script, long killAt,
                       std::string& last, long& lines) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        dup2(fds[1], 3);
        close(fds[0]);
        close(fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        const int log = ::open((save + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, 1);
        dup2(log, 2);
        execl(QRN_SIM, QRN_SIM, "--save", save.c_str(), "--frame-log", "/dev/fd/3", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string pending;
    char buf[4096];
    lines = 0;
    bool killed = false;
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            last = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (++lines >= killAt && !killed) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        std::ifstream log(save + ".log");
        std::stringstream said;
        said << log.rdbuf();
        return "the game ended by itself (status " + std::to_string(status) + ") after " +
               std::to_string(lines) + " frames: " + said.str().substr(0, 600);
    }
    return "";
}

TEST(Kill, AHundredKillsDuringMonkeyPlayLoseNoSaveAndNoFinishedFrame) {
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("qrn-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string save = (dir / "save.sqlite").string();
    const uint32_t seed = 20261224;
    std::mt19937 draw(seed);
    for (int kill = 1; kill <= 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " (test seed " + std::to_string(seed) + ")");
        // The first run starts past the story; every later one goes on from the save.
        const std::string script = (dir / "play.scn").string();
        std::ofstream(script) << "seed " << kill << "\n"
                              << (kill == 1 ? "set isIntro bool true\n" : "")
                              << "start\nmonkey 36000 12 " << kill << "\n";
        const long killAt = std::uniform_int_distribution<long>(1, 4000)(draw);
        std::string last;
        long lines = 0;
        const std::string run = RunAndKill(save, script, killAt, last, lines);
        ASSERT_EQ(run, "");
        Counters frame, saved;
        ASSERT_TRUE(ParseLine(last, frame)) << "the last frame line: \"" << last << "\"";
        ASSERT_EQ(ReadSave(save, saved), "");
        const std::string seen =
            "after " + std::to_string(lines) + " frames, the last frame held " + last +
            "; the save holds gold " + std::to_string(saved.gold) + ", total " +
            std::to_string(saved.total) + ", all-time " + std::to_string(saved.allTotal);
        if (saved.retired > frame.retired) continue;  // a retirement in the frame under way
        // Earnings only grow; the frame under way may have earned more, never less.
        EXPECT_GE(saved.allTotal, frame.allTotal) << seen;
        EXPECT_GE(saved.total, frame.total) << seen;
        // Gold falls only by a purchase, which raises a level.
        if (saved.levels == frame.levels) {
            EXPECT_GE(saved.gold, frame.gold) << seen;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
