// qrn-server: the game's online service (accounts, cloud saves, global boards), on one
// SQLite file by default or on PostgreSQL.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Database.h"
#include "Http.h"
#include "Service.h"

namespace {

void Help() {
    std::printf(
        "Usage: qrn-server [--listen HOST:PORT] [--database sqlite:PATH|postgresql://...]\n"
        "                  [--static DIR] [--rate N] [--burst N] [--connections N]\n"
        "The game's online service: device accounts, transfer codes, cloud saves, boards.\n"
        "\n"
        "  --listen HOST:PORT   where to listen (default 127.0.0.1:8787; TLS belongs to a\n"
        "                       reverse proxy in front)\n"
        "  --database WHERE     sqlite:PATH (default sqlite:qrn-server.sqlite) or a\n"
        "                       postgresql:// URL%s\n"
        "  --static DIR         also serve the files of DIR (the browser build)\n"
        "  --rate N, --burst N  requests a second each device (or address) may make, and\n"
        "                       how many at once (default 20 and 60)\n"
        "  --connections N      PostgreSQL connections (default 8)\n",
        server::Database::hasPostgres() ? "" : " (not in this build)");
}

// The whole text must be a number within lo and hi, both included: "8x" is refused for its tail,
// and "nan" fails the range comparisons. out is written even when the answer is false, so callers
// use it only after true.
bool Number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    std::string where = "sqlite:qrn-server.sqlite", listen = "127.0.0.1:8787";
    server::HttpOptions http;
    server::ServiceLimits limits;
    int connections = 8;
    for (int i = 1; i < argc; ++i) {
        // A copy of the option's name: value() moves i on, and the messages must still name the
        // option, not its value.
        const std::string a = argv[i];
        // Takes the next argument and steps past it, so a branch may call it once. The numeric
        // branches test the name first, and && keeps value() from running for another option. A
        // number out of range falls through to the "bad option" message.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "qrn-server: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        double n = 0;
        if (a == "--help" || a == "-h") {
            Help();
            return 0;
        } else if (a == "--version") {
            std::printf("qrn-server 1\n");
            return 0;
        } else if (a == "--database") {
            where = value();
        } else if (a == "--listen") {
            listen = value();
        } else if (a == "--static") {
            http.staticRoot = value();
        } else if (a == "--rate" && Number(value(), 0.1, 1e6, n)) {
            limits.requestsPerSecond = n;
        } else if (a == "--burst" && Number(value(), 1, 1e7, n)) {
            limits.burst = n;
        } else if (a == "--connections" && Number(value(), 1, 64, n)) {
            // A fraction is cut off: 2.5 becomes 2.
            connections = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "qrn-server: bad option \"%s\" (see --help)\n", a.c_str());
            return 2;
        }
    }
    // The last colon divides host from port, so a host with colons of its own stays whole:
    // "::1:8787" gives "::1" and 8787.
    const size_t colon = listen.rfind(':');
    double port = 0;
    if (colon == std::string::npos || !Number(listen.c_str() + colon + 1, 0, 65535, port)) {
        std::fprintf(stderr, "qrn-server: --listen HOST:PORT (got \"%s\")\n", listen.c_str());
        return 2;
    }
    http.host = listen.substr(0, colon);
    http.port = static_cast<int>(port);

    // Signals are waited for on a thread of their own; every other thread blocks them.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // A new thread inherits the mask of the one that starts it, so this must come before anything
    // that may start threads. sigwait below also needs these signals blocked, or they would end
    // the process by default.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<server::Database> db;
    // The schema is brought up to date before the service exists or a port is bound, so a store
    // that can't be used ends the program before it takes requests.
    try {
        db = server::Database::open(where, connections);
        db->migrate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qrn-server: %s\n", e.what());
        return 1;
    }
    // The service keeps a reference to the database, so db is declared first and destroyed after
    // it.
    server::Service service(*db, limits);
    server::HttpServer httpServer(service, http);
    std::string error;
    // Bound before the watcher starts: a failure can simply return here, with no thread left to
    // join.
    if (!httpServer.Bind(error)) {
        std::fprintf(stderr, "qrn-server: %s\n", error.c_str());
        return 1;
    }
    std::atomic<bool> stoppedBySignal{false};
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&stopping, &sig);
        // Set before Stop(), so that when Run() returns because of it, the main thread sees the
        // flag and sends no signal of its own.
        stoppedBySignal = true;
        httpServer.Stop();
    });
    // The store is named by kind only: a URL may carry a password.
    std::fprintf(stderr, "qrn-server: serving on http://%s:%d/ with %s%s%s\n", http.host.c_str(),
                 httpServer.port(), db->dialect(), http.staticRoot.empty() ? "" : ", files from ",
                 http.staticRoot.c_str());
    httpServer.Run();
    // Stopped some other way: the watcher's wait ends with a signal of our own.
    if (!stoppedBySignal) kill(getpid(), SIGTERM);
    // The signal just sent is blocked in this thread too, so it wakes sigwait rather than ending
    // the process. The join is required: destroying a thread that is still joinable terminates the
    // program.
    watcher.join();
    std::fprintf(stderr, "qrn-server: stopped\n");
    return 0;
}
