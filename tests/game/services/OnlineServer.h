/*
 * The constructor forks, and the child becomes the server with its stderr sent to a log file. The
 * parent then polls that log until the server names the port it got, and the destructor ends the
 * child and reaps it.
 */
#pragma once
// A real qrn-server for a test: started on 127.0.0.1 on a free port with a SQLite file of
// its own, stopped with the test.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

class OnlineServer {
  public:
    explicit OnlineServer(const std::filesystem::path& dir) : log_(dir / "server.log") {
        const std::string db = "sqlite:" + (dir / "service.sqlite").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string log = log_.string();
            std::FILE* f = std::freopen(log.c_str(), "w", stderr);
            (void)f;
            ::execl(QRN_SERVER_BIN, QRN_SERVER_BIN, "--database", db.c_str(), "--listen",
                    "127.0.0.1:0", "--rate", "1000", "--burst", "1000",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string mark = "serving on http://127.0.0.1:";
        // Port 0 leaves the choice to the system, so the log is the only source of the address.
        // After 200 waits of 20 ms, about 4 seconds, url_ stays empty.
        for (int i = 0; i < 200 && url_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::string text = Log();
            const size_t at = text.find(mark);
            if (at == std::string::npos) continue;
            // The slash after the port shows the number was written whole; without it the log is
            // read again next round.
            const size_t end = text.find('/', at + mark.size());
            if (end != std::string::npos)
                url_ = "http://127.0.0.1:" + text.substr(at + mark.size(), end - at - mark.size());
        }
    }
    ~OnlineServer() {
        // A failed fork leaves -1 here, and kill(-1) would signal every process this user may
        // signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // "" when it did not start.
    const std::string& url() const { return url_; }
    std::string Log() const {
        std::ifstream in(log_);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::string url_;
};
