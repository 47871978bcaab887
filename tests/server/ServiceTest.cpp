// The online service over real HTTP on loopback, on the embedded SQLite file and (when
// QRN_TEST_POSTGRES names a throwaway cluster) on PostgreSQL: the same calls, the same
// answers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "Database.h"
#include "Http.h"
#include "SaveMaker.h"
#include "Secrets.h"
#include "Service.h"
#include "engine/store/Store.h"
#include "game/economy/GameData.h"

namespace {

using json = nlohmann::json;
using server::MakeSave;

// Dropped before each PostgreSQL test, schema_migrations included, so that migrate builds the
// schema from nothing. CASCADE removes dependent constraints, so the order is free. A table added
// to the schema belongs here too, or its rows reach the next test.
const char* const kTables[] = {"transfer_codes", "achievements", "scores",
                               "save_backups",   "saves",        "devices",
                               "refused",        "players",      "schema_migrations"};

// Runs every test once per store name, against a real HTTP server on its own thread. Tests talk to
// it through the client and look into the database directly where an answer cannot show what was
// kept.
class Service : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        std::string where;
        // A parameterised test's name ends in "/" and the store name, so this path is two levels
        // deep; create_directories makes both. The process id keeps parallel runs apart.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("qrn-server-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "site" / "sub");
        if (GetParam() == "postgresql") {
            const char* url = std::getenv("QRN_TEST_POSTGRES");
            if (!url || !server::Database::hasPostgres())
                GTEST_SKIP() << "no PostgreSQL cluster (tests/server/with-postgres.sh starts one)";
            where = url;
            // This local db hides the member and closes with the block, before the member is
            // opened on the same cluster.
            auto db = server::Database::open(where, 1);
            db->transaction([](server::Tx& tx) {
                for (const char* t : kTables)
                    tx.query(std::string("DROP TABLE IF EXISTS ") + t + " CASCADE");
            });
        } else {
            where = "sqlite:" + (dir_ / "service.sqlite").string();
        }
        db = server::Database::open(where, 4);
        db->migrate();
        // High enough that ordinary tests are not answered 429. Both must be set before Serve,
        // which hands the limits to the service.
        limits.requestsPerSecond = 1000;
        limits.burst = 1000;
        Serve();
    }
    // Builds the service and server from the current limits and connects a new client. It can be
    // called again, but only after Stop and join: assigning to a std::thread that is still
    // joinable ends the program. The clock is read through the lambda at each call, so a test can
    // move it while the server runs.
    void Serve() {
        service = std::make_unique<server::Service>(*db, limits, [this] { return clock; });
        server::HttpOptions o;
        // Port 0 lets the system choose a free one, so the client has to ask for the number after
        // Bind.
        o.port = 0;
        o.staticRoot = (dir_ / "site").string();
        o.threads = 8;
        http = std::make_unique<server::HttpServer>(*service, o);
        std::string error;
        ASSERT_TRUE(http->Bind(error)) << error;
        thread = std::thread([this] { http->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", http->port());
    }
    // Also runs when SetUp skipped or failed halfway, hence the null and joinable checks. The
    // order matters: Run must have returned before the server goes, the server uses the service,
    // and the service uses the database.
    void TearDown() override {
        if (http) http->Stop();
        if (thread.joinable()) thread.join();
        http.reset();
        service.reset();
        db.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // auth is the complete header value, "Bearer <device>.<token>", ready to send.
    struct Device {
        std::string player, auth;
    };
    // Registers with an empty body and takes the credentials from the answer. The check is EXPECT
    // because gtest's fatal ASSERT cannot be used in a function that returns a value.
    Device NewPlayer() {
        auto res = client->Post("/v1/players", "", "application/json");
        EXPECT_TRUE(res && res->status == 201);
        const json j = json::parse(res->body);
        return {j["player"],
                "Bearer " + j["device"].get<std::string>() + "." + j["token"].get<std::string>()};
    }
    httplib::Headers As(const Device& d) { return {{"Authorization", d.auth}}; }
    // base is the version this save builds on: 0 when the player has none, then the number of the
    // last accepted one. more is appended to the query as it stands, so it starts with "&".
    httplib::Result Put(const Device& d, const std::string& body, int64_t base,
                        const std::string& more = "") {
        return client->Put(("/v1/save?base=" + std::to_string(base) + more).c_str(), As(d), body,
                           "text/plain");
    }
    // The table name is joined into the SQL text, since a name cannot be a bound parameter; pass
    // fixed names only.
    int64_t Count(const std::string& table) {
        int64_t n = 0;
        db->transaction([&](server::Tx& tx) {
            n = std::stoll(*tx.query("SELECT COUNT(*) FROM " + table)[0][0]);
        });
        return n;
    }

    std::filesystem::path dir_;
    std::unique_ptr<server::Database> db;
    server::ServiceLimits limits;
    // The service's time in seconds. It stands still unless a test moves it, so expiry can be
    // tested without waiting.
    int64_t clock = 1800000000;
    std::unique_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
};

// Follows one account through its life: a device registers and saves, a second one joins by code
// and reads that save, and deletion by the first ends both.
TEST_P(Service, DevicesLinkByAOneTimeCodeAndAnAccountCanBeDeleted) {
    const Device a = NewPlayer();
    auto me = client->Get("/v1/me", As(a));
    ASSERT_EQ(me->status, 200);
    EXPECT_EQ(json::parse(me->body)["player"], a.player);
    // Only the token's hash is kept.
    db->transaction([&](server::Tx& tx) {
        const auto rows = tx.query("SELECT token_hash FROM devices WHERE player = $1", {a.player});
        ASSERT_EQ(rows.size(), 1u);
        // The stored value is 64 characters long and does not occur in the header the client
        // sends.
        EXPECT_EQ(rows[0][0]->size(), 64u);
        EXPECT_EQ(a.auth.find(*rows[0][0]), std::string::npos);
    });
    // A wrong or guessed token gets nothing.
    for (const std::string& bad : std::vector<std::string>{
             a.auth + "x", a.auth.substr(0, a.auth.size() - 1) + (a.auth.back() == 'A' ? "B" : "A"),
             "Bearer " + server::RandomToken(12) + "." + server::RandomToken(32), "Bearer",
             "Basic abc", ""})
        EXPECT_EQ(client->Get("/v1/me", httplib::Headers{{"Authorization", bad}})->status, 401)
            << bad;

    ASSERT_EQ(Put(a, MakeSave(12), 0)->status, 200);
    auto code = client->Post("/v1/transfer", As(a), "", "application/json");
    ASSERT_EQ(code->status, 201);
    const std::string shown = json::parse(code->body)["code"];
    // One character more than the eight NewTransferCode makes; the claim has to accept the code in
    // this shown form as well as typed differently.
    ASSERT_EQ(shown.size(), 9u);
    // Typed in lower case with spaces: the same code.
    std::string typed = shown;
    for (char& c : typed) c = static_cast<char>(std::tolower(c));
    auto claim =
        client->Post("/v1/transfer/claim", json{{"code", " " + typed}}.dump(), "application/json");
    ASSERT_EQ(claim->status, 200) << claim->body;
    const json b = json::parse(claim->body);
    // The claim answers in the form of a registration: the same player, with credentials for the
    // new device.
    const Device second{b["player"], "Bearer " + b["device"].get<std::string>() + "." +
                                         b["token"].get<std::string>()};
    EXPECT_EQ(second.player, a.player);
    auto save = client->Get("/v1/save?raw=1", As(second));
    EXPECT_EQ(save->status, 200);
    // With raw=1 the body is the save text exactly as it was put, so whole strings can be
    // compared.
    EXPECT_EQ(save->body, MakeSave(12));
    // Used once; a new one expires.
    EXPECT_EQ(client->Post("/v1/transfer/claim", json{{"code", shown}}.dump(), "application/json")
                  ->status,
              404);
    const std::string later =
        json::parse(client->Post("/v1/transfer", As(a), "", "application/json")->body)["code"];
    // One second past the code's life. An expired code is answered 404, like a used one, so the
    // reply does not tell them apart.
    clock += limits.codeSeconds + 1;
    EXPECT_EQ(client->Post("/v1/transfer/claim", json{{"code", later}}.dump(), "application/json")
                  ->status,
              404);

    // Deletion is for the account, not the device: the second device's token, never revoked by
    // itself, stops working too.
    ASSERT_EQ(client->Delete("/v1/me", As(a))->status, 204);
    EXPECT_EQ(client->Get("/v1/me", As(a))->status, 401);
    EXPECT_EQ(client->Get("/v1/me", As(second))->status, 401);
    for (const char* t : {"players", "devices", "saves", "scores", "transfer_codes"})
        EXPECT_EQ(Count(t), 0) << t;
}

// Each accepted save raises the version by one, and a put has to name the current version as its
// base. The sequence is 10 (version 1), 20 (version 2), a stale 14 refused, then 14 accepted as
// version 3.
TEST_P(Service, ASaveHasVersionsAConflictShowsBothAndTheReplacedOneIsKept) {
    const Device d = NewPlayer();
    EXPECT_EQ(client->Get("/v1/save", As(d))->status, 404);
    ASSERT_EQ(Put(d, MakeSave(10), 0)->status, 200);
    auto second = Put(d, MakeSave(20), 1);
    ASSERT_EQ(second->status, 200);
    EXPECT_EQ(json::parse(second->body)["version"], 2);
    // Another device saved meanwhile: this one, still on version 1, is told what the
    // cloud holds (floor, gold, date) and nothing changes.
    auto stale = Put(d, MakeSave(14), 1);
    ASSERT_EQ(stale->status, 409);
    const json cloud = json::parse(stale->body)["cloud"];
    EXPECT_EQ(cloud["version"], 2);
    EXPECT_EQ(cloud["floor"], 20);
    EXPECT_NEAR(cloud["gold"].get<double>(), GameData::UpgradeBuild(19) + 1, 1);
    // The clock has not moved since version 2 was stored, so its date equals the present time.
    EXPECT_EQ(cloud["saved"], clock);
    // The player keeps this device's (an older floor: by their choice); the cloud's is kept.
    auto chosen = Put(d, MakeSave(14), 2, "&resolve=device");
    // The base is now 2, the version the conflict reported: resolve=device permits the older
    // floor, yet the put still names what it replaces.
    ASSERT_EQ(chosen->status, 200) << chosen->body;
    EXPECT_EQ(client->Get("/v1/save?raw=1", As(d))->body, MakeSave(14));
    db->transaction([&](server::Tx& tx) {
        const auto rows =
            tx.query("SELECT version, floor FROM save_backups WHERE player = $1 ORDER BY version",
                     {d.player});
        // One row for each replaced save, versions 1 and 2. The refused put left none, and version
        // 3 is current, so it is not here.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(*rows[1][0], "2");
        EXPECT_EQ(*rows[1][1], "20");
    });
    // Without the choice, a run that goes back is refused.
    EXPECT_EQ(Put(d, MakeSave(12), 3)->status, 422);
    // An empty body is refused for its content, with 422 rather than 409, since base 3 is current.
    EXPECT_EQ(Put(d, "", 3)->status, 422);
    // Base 3 still fits because the two refusals made no version; floor 16 is above the stored 14,
    // so no choice is needed.
    EXPECT_EQ(Put(d, MakeSave(16), 3)->status, 200);
}

TEST_P(Service, BoardsComeFromConsistentSavesAndAForgedScoreIsRefusedAndLogged) {
    std::vector<Device> players;
    // Saved out of order on purpose, so a board listing players by arrival would fail: players[2],
    // with floor 20, has to come second.
    for (int floor : {30, 10, 20}) {
        players.push_back(NewPlayer());
        ASSERT_EQ(Put(players.back(), MakeSave(floor), 0)->status, 200);
        clock += 5;
    }
    ASSERT_EQ(client
                  ->Put("/v1/me/name", As(players[0]), json{{"name", "  Kim 김 "}}.dump(),
                        "application/json")
                  ->status,
              200);
    auto board = client->Get("/v1/boards/1", As(players[2]));
    ASSERT_EQ(board->status, 200);
    const json b = json::parse(board->body);
    ASSERT_EQ(b["top"].size(), 3u);
    EXPECT_EQ(b["top"][0]["score"], 30);
    // The name was sent with spaces at both ends; they are trimmed and the one inside stays.
    EXPECT_EQ(b["top"][0]["name"], "Kim 김");
    EXPECT_EQ(b["top"][1]["score"], 20);
    EXPECT_EQ(b["me"]["rank"], 2);
    EXPECT_TRUE(b["top"][1]["me"].get<bool>());
    EXPECT_EQ(json::parse(client->Get("/v1/boards/1")->body)["me"], nullptr);  // no caller: no rank
    EXPECT_EQ(client->Get("/v1/boards/4")->status, 404);

    const Device cheat = NewPlayer();
    // Each case changes one value in an otherwise consistent save of floor 10, so a refusal can be
    // put down to that value. what names the case when a check fails.
    struct Forged {
        const char* what;
        std::function<void(eng::Store&)> fill;
    } forged[] = {
        {"floor without gold", [](eng::Store& s) { s.setInt("BuildLevel", 900); }},
        {"a kept score beyond the gold",
         [](eng::Store& s) { s.setRow("scores", "1/0000000999", "1790000000"); }},
        {"company levels without gems", [](eng::Store& s) { s.setInt("UpgradeLv", 500); }},
        {"more run gold than all time", [](eng::Store& s) { s.setFloat("AllTotalGold", 1); }},
        {"PCs bought with no gold", [](eng::Store& s) { s.setInt("Hack20Level", 3); }},
        {"endings without runs", [](eng::Store& s) { s.setInt("EndingCount", 5); }},
        {"an infinite gold", [](eng::Store& s) { s.setFloat("TotalGold", INFINITY); }},
    };
    for (const Forged& f : forged) {
        // The base stays 0 throughout, because a refused save does not become a version.
        auto res = Put(cheat, MakeSave(10, f.fill), 0);
        ASSERT_EQ(res->status, 422) << f.what;
        EXPECT_NE(res->body.find("refused"), std::string::npos);
    }
    // Seven forgeries, seven rows. The board still has its three entries, so nothing of them was
    // scored.
    EXPECT_EQ(Count("refused"), static_cast<int64_t>(std::size(forged)));
    EXPECT_EQ(json::parse(client->Get("/v1/boards/1")->body)["top"].size(), 3u);
    // Counts never fall without a retirement.
    ASSERT_EQ(
        Put(cheat, MakeSave(10, [](eng::Store& s) { s.setInt("RetireCount", 2); }), 0)->status,
        200);
    // The save with two retirements was accepted as version 1, so base 1 is right and the higher
    // floor is no obstacle; the count going from 2 to 1 is what gets it refused.
    EXPECT_EQ(
        Put(cheat, MakeSave(40, [](eng::Store& s) { s.setInt("RetireCount", 1); }), 1)->status,
        422);
    // The same floor with the count unchanged passes, which shows that the floor was not the
    // cause.
    EXPECT_EQ(
        Put(cheat, MakeSave(40, [](eng::Store& s) { s.setInt("RetireCount", 2); }), 1)->status,
        200);
}

// Sends malformed names, bodies and paths, and checks the status along with what was stored or
// returned.
TEST_P(Service, HostileRequestsGetNothing) {
    const Device d = NewPlayer();
    // Names: escaped JSON out, SQL stays text, controls and lengths refused.
    const std::string sql = "';DROP TABLE players";
    // This name is exactly 20 characters and is accepted, while the 21 letters below are refused,
    // so the pair also marks the length limit.
    auto named = client->Put("/v1/me/name", As(d), json{{"name", sql}}.dump(), "application/json");
    ASSERT_EQ(named->status, 200);
    EXPECT_EQ(json::parse(client->Get("/v1/me", As(d))->body)["name"], sql);
    // Succeeds only if the table still exists with its one row.
    EXPECT_EQ(Count("players"), 1);
    // The third literal is split because a hex escape takes every hex digit that follows: the "e"
    // of "evil" would become part of it.
    for (const std::string& bad : {std::string("a\nb"), std::string("bell\x07"),
                                   std::string("\xe2\x80\xae"
                                               "evil"),
                                   std::string(21, 'n'), std::string("   ")})
        EXPECT_EQ(client->Put("/v1/me/name", As(d), json{{"name", bad}}.dump(), "application/json")
                      ->status,
                  422)
            << bad;
    // Bytes that are not UTF-8, sent as they are.
    EXPECT_NE(
        client->Put("/v1/me/name", As(d), "{\"name\":\"\xff\xfe\"}", "application/json")->status,
        200);
    // Empty, cut off, the wrong type at the top or in the field, and 5000 nested openings. Only
    // success is ruled out, so the exact error code may change.
    for (const std::string& bad :
         std::vector<std::string>{"", "{", "[]", "{\"name\":3}", std::string(5000, '{')})
        EXPECT_NE(client->Put("/v1/me/name", As(d), bad, "application/json")->status, 200)
            << bad.substr(0, 10);
    // Bodies past the bound are refused unread.
    EXPECT_EQ(Put(d, std::string(3u << 20, 'a'), 0)->status, 413);
    EXPECT_EQ(Put(d, MakeSave(5), 0, "")->status, 200);
    EXPECT_EQ(client->Put("/v1/save", As(d), MakeSave(5), "text/plain")->status, 400);  // no base
    // A missing or negative base is a malformed request, 400, and is told apart from a save
    // refused for its content, 422.
    EXPECT_EQ(client->Put("/v1/save?base=-1", As(d), MakeSave(5), "text/plain")->status, 400);

    // Static files: only inside the folder.
    std::ofstream(dir_ / "site" / "index.html") << "<!doctype html>game";
    // Lies next to the site folder, one level above what may be served, so reaching it means
    // having left the root.
    std::ofstream(dir_ / "secret.txt") << "secret";
    {
        // The link's own path is inside the site and only its target is outside, so comparing the
        // requested path with the root is not enough to refuse it.
        std::filesystem::create_symlink(dir_ / "secret.txt", dir_ / "site" / "sub" / "link.txt");
        auto page = client->Get("/");
        ASSERT_EQ(page->status, 200);
        EXPECT_EQ(page->body, "<!doctype html>game");
        for (const char* path :
             {"/../secret.txt", "/%2e%2e/secret.txt", "/sub/../../secret.txt", "/sub/link.txt",
              "/.hidden", "/sub/", "//etc/passwd", "/index.html%00.png"}) {
            auto res = client->Get(path);
            // A connection closed without an answer counts as refused too; a 200 fails whatever
            // its body.
            EXPECT_TRUE(!res || res->status == 404 || res->status == 400) << path;
            if (res) {
                EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
            }
        }
    }
}

TEST_P(Service, GuessingIsSlowedDown) {
    // Slow enough refills that a loaded machine still sends the 40 within them.
    limits.requestsPerSecond = 0.5;
    // With 10 at once and one more every two seconds, all 40 requests could pass only if the loop
    // took a minute: 10 + 0.5 * 60 = 40.
    limits.burst = 10;
    limits.claimsPerMinute = 6;
    // The running service was built with the old limits, so it is stopped and its thread joined
    // before Serve makes another.
    http->Stop();
    thread.join();
    Serve();
    int unauthorized = 0, slowed = 0;
    for (int i = 0; i < 40; ++i) {
        // A fresh random token each time, so the slowing cannot depend on the same credentials
        // being repeated.
        const auto res = client->Get(
            "/v1/me", httplib::Headers{{"Authorization", "Bearer " + server::RandomToken(12) + "." +
                                                             server::RandomToken(32)}});
        unauthorized += res->status == 401;
        slowed += res->status == 429;
    }
    EXPECT_GT(unauthorized, 0);
    EXPECT_GT(slowed, 0);
    int wrong = 0, waited = 0;
    for (int i = 0; i < 12; ++i) {
        const auto res =
            client->Post("/v1/transfer/claim", json{{"code", server::NewTransferCode()}}.dump(),
                         "application/json");
        wrong += res->status == 404;
        waited += res->status == 429;
    }
    // Six claims a minute, plus one that may be refilled while the loop runs. There is no lower
    // bound, as the general limit, largely used up above, may answer 429 first.
    EXPECT_LE(wrong, 7);
    EXPECT_GT(waited, 0);
}

// The value becomes the end of the test's name. SetUp compares it with "postgresql" and takes
// anything else as SQLite.
INSTANTIATE_TEST_SUITE_P(Stores, Service, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Codes are drawn at random, so fifty are tried. The plain form has eight characters, and the
// dashed form must lead back to it.
TEST(TransferCode, TypedFormsAndWrongOnes) {
    for (int i = 0; i < 50; ++i) {
        const std::string code = server::NewTransferCode();
        ASSERT_EQ(code.size(), 8u);
        EXPECT_EQ(server::CanonicalTransferCode(code.substr(0, 4) + "-" + code.substr(4)), code);
    }
    for (const char* bad :
         {"", "ABCD-EFG", "ABCD-EFGHJ", "ABCD-EFG0", "ABCD-EFGI", "ABCD'EFGH", "ABCD-EFG\xff"})
        EXPECT_EQ(server::CanonicalTransferCode(bad), "") << bad;
}

}  // namespace
