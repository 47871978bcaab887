// qrn-server-load: many simulated players against a running service on this machine:
// each makes an account, then saves, downloads, reads boards and its own page in a mix.
// Reports throughput and latencies; fails (status 1) on any error or a save not kept.
//
//   qrn-server-load --url http://127.0.0.1:8787 [--players 1000] [--requests 10000]
//                   [--threads 16] [--json FILE]
//   ... --ack-log FILE --tolerate-errors     for a fault test: every acknowledged save is
//                                            logged; a dead server is waited out
//   qrn-server-load --url URL --verify FILE  every save the log acknowledged is in the
//                                            cloud whole (that version or a newer one)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "SaveMaker.h"
#include "Secrets.h"
#include "engine/store/Portable.h"

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// One simulated account. version is the base the next upload names, and 0 means no upload has been
// accepted yet; uploads picks the next body from the prepared saves. An empty auth marks an
// account whose creation failed, and the later steps pass over it.
struct Player {
    std::string auth;
    int64_t version = 0;
    std::string last;  // the body of the newest accepted save
    int uploads = 0;
};

// Takes its samples by value because it sorts them. The rank is p times the count, cut to a whole
// number and held to the last index: with 10 samples, 0.5 gives index 5 (the sixth smallest) and
// 0.99 gives index 9, the largest. No samples give 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    std::string url = "http://127.0.0.1:8787", jsonOut, ackLog, verify;
    bool tolerate = false;
    int players = 1000, requests = 10000, threads = 16;
    // Options come in name and value pairs, so the loop moves two arguments at a time.
    for (int i = 1; i < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--tolerate-errors") {
            tolerate = true;
            // This flag has no value. Stepping back one makes the loop's += 2 land on the next
            // argument: from 3 to 2, then 4.
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "qrn-server-load: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[i + 1];
        if (a == "--url")
            url = v;
        else if (a == "--ack-log")
            ackLog = v;
        else if (a == "--verify")
            verify = v;
        else if (a == "--players")
            players = std::stoi(v);
        else if (a == "--requests")
            requests = std::stoi(v);
        else if (a == "--threads")
            threads = std::stoi(v);
        else if (a == "--json")
            jsonOut = v;
        else {
            std::fprintf(stderr, "qrn-server-load: bad option %s\n", a.c_str());
            return 2;
        }
    }
    // Verifying is a run of its own: it reads the log, asks the server about each player in it and
    // returns before any load is made.
    if (!verify.empty()) {
        // The newest acknowledged version of each player, and the hash of what it held.
        std::ifstream in(verify);
        std::map<std::string, std::pair<int64_t, std::string>> acked;
        std::string auth, hash;
        int64_t version = 0;
        // The log holds the credentials without their "Bearer " prefix, which is put back here so
        // that the map key can be sent as the header.
        while (in >> auth >> version >> hash) {
            auth.insert(0, "Bearer ");
            // A player has one line per acknowledged save. A first lookup creates an entry at
            // version 0, so a version from 1 up replaces it, and after that the highest one wins.
            if (version > acked[auth].first) acked[auth] = {version, hash};
        }
        httplib::Client client(url);
        int bad = 0;
        for (const auto& [who, ack] : acked) {
            auto res = client.Get("/v1/save", httplib::Headers{{"Authorization", who}});
            eng::PortableSave save;
            // A null result is a request that got no answer at all; it counts as lost just like a
            // wrong status.
            if (!res || res->status != 200) {
                ++bad;
                std::fprintf(stderr, "lost: a save acknowledged as version %lld is not there\n",
                             static_cast<long long>(ack.first));
                continue;
            }
            const json j = json::parse(res->body);
            const std::string body = j["body"];
            const int64_t have = j["version"];
            // The hash can be compared only at the acknowledged version. With 7 acknowledged, a
            // cloud at 6 is bad, a cloud at 7 must hash the same, and a cloud at 8 need only be a
            // readable save, since its content was never logged.
            if (have < ack.first || !eng::readPortable(body, save).empty() ||
                (have == ack.first && server::Sha256Hex(body) != ack.second)) {
                ++bad;
                std::fprintf(stderr, "damaged or older: version %lld where %lld was acknowledged\n",
                             static_cast<long long>(have), static_cast<long long>(ack.first));
            }
        }
        std::printf("{\"verified\": %zu, \"lostOrDamaged\": %d}\n", acked.size(), bad);
        // A log with no entries fails too, because then nothing was verified.
        return bad == 0 && !acked.empty() ? 0 : 1;
    }
    std::ofstream acks;
    // Appending keeps the acknowledgements of earlier runs, so one --verify can cover a server
    // stopped and started several times.
    if (!ackLog.empty()) acks.open(ackLog, std::ios::app);
    std::mutex acksMutex;

    // Each player's saves climb floor by floor, as a game's do.
    std::vector<std::string> saves;
    // Twenty bodies, for floors 2, 4 and so on to 40. They are made before the threads start and
    // only read afterwards, so the workers share them without a lock.
    for (int floor = 2; floor <= 40; floor += 2) saves.push_back(server::MakeSave(floor));

    // Sized once, before the workers start: they hold references into it and write their own
    // elements without a lock, so it must not grow while they run.
    std::vector<Player> all(static_cast<size_t>(players));
    // Guards latency and firstErrors, which all workers add to through note().
    std::mutex statsMutex;
    std::map<std::string, std::vector<double>> latency;  // kind -> milliseconds
    std::atomic<int> errors{0}, conflicts{0};
    std::vector<std::string> firstErrors;
    // Failed calls leave their time in the latencies as well. Under --tolerate-errors a failure
    // stops there; otherwise it is counted, and the first five are kept as text for the report.
    const auto note = [&](const std::string& kind, double ms, bool ok, const std::string& what) {
        std::lock_guard<std::mutex> lock(statsMutex);
        latency[kind].push_back(ms);
        if (!ok && tolerate) return;
        if (!ok) {
            ++errors;
            if (firstErrors.size() < 5) firstErrors.push_back(kind + ": " + what);
        }
    };
    // Times the whole call as the client sees it, connecting included, and hands back the result
    // with its milliseconds.
    const auto timed = [&](auto&& call) {
        const auto t0 = Clock::now();
        auto res = call();
        return std::make_pair(std::move(res),
                              std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    // The body of one worker thread. While creating, from and to are the indexes of the players it
    // fills in; in the mixed phase they merely set how many turns it takes, and the player of each
    // turn is drawn at random from those it owns.
    const auto run = [&](int worker, int from, int to, bool creating) {
        httplib::Client client(url);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(30, 0);
        // Seeded from the worker's number, so each worker draws the same number sequence on every
        // run with the same settings.
        std::mt19937 rng(static_cast<unsigned>(worker * 7919 + 1));
        for (int i = from; i < to; ++i) {
            if (creating) {
                auto [res, ms] =
                    timed([&] { return client.Post("/v1/players", "", "application/json"); });
                const bool ok = res && res->status == 201;
                note("create", ms, ok,
                     res ? std::to_string(res->status) : httplib::to_string(res.error()));
                if (ok) {
                    const json body = json::parse(res->body);
                    all[static_cast<size_t>(i)].auth = "Bearer " +
                                                       body["device"].get<std::string>() + "." +
                                                       body["token"].get<std::string>();
                }
                continue;
            }
            // Each worker owns the players p with p % threads == worker: one device each.
            const int owned = (players - worker + threads - 1) / threads;
            // With 10 players and 4 threads, worker 1 owns (10 - 1 + 3) / 4 = 3 players: 1, 5 and
            // 9. Worker 3 owns 2: players 3 and 7. No two workers share a player, so a player's
            // version and last need no lock.
            Player& p = all[static_cast<size_t>(
                worker + threads * static_cast<int>(rng() % static_cast<unsigned>(owned)))];
            if (p.auth.empty()) continue;
            httplib::Headers h{{"Authorization", p.auth}};
            // The mix, out of ten: 0 to 3 save, 4 and 5 download, 6 to 8 read a board, 9 reads the
            // player's own page.
            const int pick = static_cast<int>(rng() % 10);
            if (pick < 4) {
                // After the twentieth accepted upload the last body is sent again and again.
                const std::string& body =
                    saves[std::min(saves.size() - 1, static_cast<size_t>(p.uploads))];
                const std::string path = "/v1/save?base=" + std::to_string(p.version);
                auto [res, ms] =
                    timed([&] { return client.Put(path.c_str(), h, body, "text/plain"); });
                const bool ok = res && res->status == 200;
                note("save", ms, ok,
                     res ? std::to_string(res->status) + " " + res->body
                         : httplib::to_string(res.error()));
                // The player moves on only when the server has accepted the save, so last is the
                // body the final check expects to find.
                if (ok) {
                    p.version = json::parse(res->body)["version"].get<int64_t>();
                    p.last = body;
                    ++p.uploads;
                    if (acks.is_open()) {
                        // The line is written after the server's answer and flushed by endl, so
                        // the log names acknowledged saves only. substr(7) drops "Bearer ", and
                        // the lock keeps lines of different workers from mixing.
                        std::lock_guard<std::mutex> lock(acksMutex);
                        acks << p.auth.substr(7) << " " << p.version << " "
                             << server::Sha256Hex(body) << std::endl;
                    }
                } else if (res && res->status == 409 && tolerate) {
                    // The ack of an upload was lost with the server: carry on from the cloud's.
                    p.version = json::parse(res->body)["cloud"]["version"].get<int64_t>();
                }
            } else if (pick < 6) {
                auto [res, ms] = timed([&] { return client.Get("/v1/save?raw=1", h); });
                // 404 is the right answer for a player who has not saved yet.
                const bool ok =
                    res && (res->status == 200 || (res->status == 404 && p.version == 0));
                note("download", ms, ok,
                     res ? std::to_string(res->status) : httplib::to_string(res.error()));
            } else if (pick < 9) {
                const std::string path = "/v1/boards/" + std::to_string(1 + rng() % 3);
                auto [res, ms] = timed([&] { return client.Get(path.c_str(), h); });
                note("board", ms, res && res->status == 200,
                     res ? std::to_string(res->status) : httplib::to_string(res.error()));
            } else {
                auto [res, ms] = timed([&] { return client.Get("/v1/me", h); });
                note("me", ms, res && res->status == 200,
                     res ? std::to_string(res->status) : httplib::to_string(res.error()));
            }
        }
    };
    // Splits count into ranges that meet without gaps: 10 over 4 threads gives 0-2, 2-5, 5-7 and
    // 7-10, ends excluded. It returns after joining all workers, so the mixed phase sees every
    // token the creating phase stored.
    const auto phase = [&](int count, bool creating) {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<size_t>(threads));
        for (int w = 0; w < threads; ++w)
            pool.emplace_back(run, w, count * w / threads, count * (w + 1) / threads, creating);
        for (auto& t : pool) t.join();
    };
    const auto t0 = Clock::now();
    phase(players, true);
    const auto t1 = Clock::now();
    phase(requests, false);
    const auto t2 = Clock::now();

    // Every acknowledged save is there, whole.
    int lost = 0;
    httplib::Client client(url);
    for (const Player& p : all) {
        if (p.auth.empty() || p.version == 0) continue;
        auto res = client.Get("/v1/save?raw=1", httplib::Headers{{"Authorization", p.auth}});
        // Under --tolerate-errors the body is not compared: an upload whose answer was lost may
        // have left the cloud ahead of last.
        if (!res || res->status != 200 || (res->body != p.last && !tolerate)) ++lost;
    }
    const double seconds = std::chrono::duration<double>(t2 - t1).count();
    json report{{"players", players},
                {"requests", requests},
                {"threads", threads},
                {"accountsPerSecond", players / std::chrono::duration<double>(t1 - t0).count()},
                {"requestsPerSecond", requests / seconds},
                {"errors", errors.load()},
                {"conflicts", conflicts.load()},
                {"lostSaves", lost}};
    std::vector<double> mixed;
    for (const auto& [kind, ms] : latency) {
        report["latencyMs"][kind] = {
            {"n", ms.size()}, {"p50", Percentile(ms, 0.5)}, {"p99", Percentile(ms, 0.99)}};
        // The mixed percentiles are taken over the pooled samples, not averaged from the kinds.
        // Creating accounts is a phase of its own and stays out.
        if (kind != "create") mixed.insert(mixed.end(), ms.begin(), ms.end());
    }
    report["latencyMs"]["mixed"] = {{"p50", Percentile(mixed, 0.5)},
                                    {"p99", Percentile(mixed, 0.99)}};
    for (const auto& e : firstErrors) report["firstErrors"].push_back(e);
    std::printf("%s\n", report.dump(2).c_str());
    if (!jsonOut.empty()) std::ofstream(jsonOut) << report.dump(2) << "\n";
    // With --tolerate-errors the status is 0 whatever was counted; the verdict then comes from a
    // --verify run over the log.
    return (errors == 0 || tolerate) && (lost == 0 || tolerate) ? 0 : 1;
}
