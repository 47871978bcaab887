/*
 * Answers the account calls of the game: signing up, names, moving to another device, cloud saves
 * and leaderboards. Handle is the way in; it identifies the device, charges the request to a rate
 * bucket, and passes it to the method for that path, which does its database work in one read or
 * transaction. Expected refusals come back as JSON errors, while exceptions end in Handle as 503
 * or 500. A save upload also feeds the scores and achievements, so those tables follow from
 * checked saves. The rate buckets are shared between requests and guarded by a mutex.
 */
#include "Service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "SaveCheck.h"
#include "Secrets.h"
#include "Text.h"
#include "engine/base/PlayerName.h"

namespace server {

namespace {

using json = nlohmann::json;

Response Json(int status, const json& body) {
    Response r;
    r.status = status;
    r.body = body.dump();
    return r;
}

Response Error(int status, const std::string& text) {
    return Json(status, json{{"error", text}});
}

// NULL counts as 0; text that is not a number makes stoll throw, which Handle answers with 500.
int64_t ToLong(const std::optional<std::string>& s) {
    return s ? std::stoll(*s) : 0;
}

// Nine significant digits are enough to tell any two floats apart, and the gold of a save is read
// as a float.
std::string GoldText(double gold) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", gold);
    return buf;
}

// Reads columns by position, so a query must select these four first and in this order; further
// columns, such as the body, are ignored.
json SaveMeta(const Row& row) {  // version, saved, floor, gold
    return json{{"version", ToLong(row[0])},
                {"saved", ToLong(row[1])},
                {"floor", ToLong(row[2])},
                {"gold", row[3] ? std::stod(*row[3]) : 0.0}};
}

}  // namespace

std::string ErrorJson(const std::string& text) {
    return json{{"error", text}}.dump();
}

Service::Service(Database& db, ServiceLimits limits, std::function<int64_t()> now)
    : db_(db), limits_(limits), now_(std::move(now)) {
    // Gives the Unix seconds stored in the tables; a caller may pass its own clock. The rate
    // limiter does not use it.
    if (!now_) now_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

// A token bucket: a caller may spend `burst` requests at once and earns `rate` more per second, up
// to burst. With rate 0.5 and 0.25 tokens left, the wait is 0.75 / 0.5 = 1.5, rounded up to 2
// seconds. `rate` must be above zero, since the wait divides by it; `retryAfter` is set just on
// refusal. The steady clock keeps changes of the wall clock from adding or taking tokens.
bool Service::Allow(const std::string& bucket, double rate, double burst, int& retryAfter) {
    const double t =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::lock_guard<std::mutex> lock(bucketsMutex_);
    // Forget idle callers now and then: the table stays as small as the busy ones.
    if (buckets_.size() > 100000) {
        // A forgotten caller returns with a full bucket, the same as ten minutes of refilling
        // gives when rate * 600 reaches burst. The sweep runs before the lookup below, so it
        // cannot erase the entry in use.
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = t - it->second.at > 600 ? buckets_.erase(it) : std::next(it);
    }
    auto [it, fresh] = buckets_.try_emplace(bucket);
    Bucket& b = it->second;
    if (fresh) b.tokens = burst, b.at = t;
    b.tokens = std::min(burst, b.tokens + (t - b.at) * rate);
    b.at = t;
    if (b.tokens < 1) {
        retryAfter = static_cast<int>(std::ceil((1 - b.tokens) / rate));
        return false;
    }
    b.tokens -= 1;
    return true;
}

// Expects "Bearer device.token" and fills `who` only when the token's hash matches the device's
// row. The length limits turn away malformed input before the database is asked; the service's own
// credentials have 16 + 1 + 43 = 60 characters.
bool Service::Authenticate(const Request& r, Caller& who) {
    const std::string prefix = "Bearer ";
    if (r.authorization.rfind(prefix, 0) != 0) return false;
    const std::string credential = r.authorization.substr(prefix.size());
    const size_t dot = credential.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 64 || credential.size() > 200) return false;
    const std::string device = credential.substr(0, dot), token = credential.substr(dot + 1);
    Rows rows;
    db_.read([&](Tx& tx) {
        rows = tx.query("SELECT player, token_hash FROM devices WHERE id = $1", {device});
    });
    // Hashed first, then compared in constant time: a guess learns nothing from timing.
    const std::string hash = Sha256Hex(token);
    if (rows.empty() || !rows[0][1]) {
        // An unknown device goes through the same hash and comparison as a wrong token; the result
        // is not needed.
        SameSecret(hash, hash);
        return false;
    }
    if (!SameSecret(hash, *rows[0][1])) return false;
    who.player = rows[0][0].value_or("");
    who.device = device;
    return true;
}

Response Service::Handle(const Request& r) {
    try {
        int retry = 0;
        // Calls that work without an account skip Authenticate, so they count against the peer
        // even if a credential is sent.
        const bool open =
            (r.method == "POST" && (r.path == "/v1/players" || r.path == "/v1/transfer/claim")) ||
            (r.method == "GET" && r.path == "/v1/health");
        // Answered before the rate limit, so frequent health probes use up no tokens.
        if (r.path == "/v1/health" && r.method == "GET")
            return Json(200, {{"ok", true}, {"store", db_.dialect()}});
        Caller who;
        const bool known = !open && Authenticate(r, who);
        // A known device has its own bucket, so players behind one address do not slow each other;
        // requests with a missing or wrong token share the peer's.
        const std::string bucket = known ? "device:" + who.device : "peer:" + r.peer;
        if (!Allow(bucket, limits_.requestsPerSecond, limits_.burst, retry)) {
            Response busy = Error(429, "too many requests");
            busy.retryAfter = retry;
            return busy;
        }
        if (r.method == "POST" && r.path == "/v1/players") return CreatePlayer();
        if (r.method == "POST" && r.path == "/v1/transfer/claim") {
            // A second bucket for claims alone, because codes are short enough to type. A claim
            // needs a token from both buckets, and the general one is spent even when this one
            // refuses.
            if (!Allow("claims:" + r.peer, limits_.claimsPerMinute / 60, limits_.claimsPerMinute,
                       retry)) {
                Response busy = Error(429, "too many attempts: wait a minute");
                busy.retryAfter = retry;
                return busy;
            }
            return ClaimCode(r.body);
        }
        const std::string boards = "/v1/boards/";
        if (r.method == "GET" && r.path.rfind(boards, 0) == 0) {
            int64_t board = 0;
            if (!ParseCount(r.path.substr(boards.size()), board) || board < 1 ||
                board > kBoardCount)
                return Error(404, "no such board");
            // Boards are public: a wrong token is not an error here, the answer just lacks the
            // caller's own entry.
            return Board(known ? &who : nullptr, static_cast<int>(board), r);
        }
        // Everything below needs an account. A known path with the wrong method falls through to
        // the 404 at the end.
        if (!known) return Error(401, "unknown device or wrong token");
        if (r.path == "/v1/me") {
            if (r.method == "GET") return Me(who);
            if (r.method == "DELETE") return DeletePlayer(who);
        }
        if (r.path == "/v1/me/name" && r.method == "PUT") return SetName(who, r.body);
        if (r.path == "/v1/transfer" && r.method == "POST") return NewCode(who);
        if (r.path == "/v1/save") {
            if (r.method == "GET") return GetSave(who, r.query.count("raw") > 0);
            if (r.method == "PUT") return PutSave(who, r);
        }
        return Error(404, "no such call");
    } catch (const DatabaseError& e) {
        // The details go to the log; the client gets a general text.
        std::fprintf(stderr, "qrn-server: database: %s\n", e.what());
        return Error(503, "the service's database is not answering: try again");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qrn-server: %s\n", e.what());
        return Error(500, "the service failed");
    }
}

// Player and first device are stored together or not at all. The token leaves in this answer
// alone: the table keeps its hash, so it cannot be shown again.
Response Service::CreatePlayer() {
    const std::string player = RandomToken(12), device = RandomToken(12), token = RandomToken(32);
    db_.transaction([&](Tx& tx) {
        tx.query("INSERT INTO players(id, created) VALUES($1, $2)", {player, now_()});
        tx.query("INSERT INTO devices(id, player, token_hash, created) VALUES($1, $2, $3, $4)",
                 {device, player, Sha256Hex(token), now_()});
    });
    return Json(201, {{"player", player}, {"device", device}, {"token", token}});
}

Response Service::Me(const Caller& who) {
    json me{{"player", who.player}};
    db_.read([&](Tx& tx) {
        const Rows name = tx.query("SELECT name FROM players WHERE id = $1", {who.player});
        me["name"] = name.empty() ? "" : name[0][0].value_or("");
        json achievements = json::array();
        for (const Row& a :
             tx.query("SELECT id, unlocked FROM achievements WHERE player = $1 ORDER BY id",
                      {who.player}))
            achievements.push_back({{"id", ToLong(a[0])}, {"unlocked", ToLong(a[1])}});
        me["achievements"] = achievements;
        json scores = json::object();
        for (const Row& s : tx.query("SELECT board, score, achieved FROM scores WHERE player = $1",
                                     {who.player})) {
            // Rank is the number of better rows plus one, where better means a higher score or the
            // same score reached earlier. With 90, 80 and a later 80, the last has two above it
            // and ranks 3. Rows equal in both share a rank.
            const Rows above = tx.query(
                "SELECT COUNT(*) FROM scores WHERE board = $1 AND (score > $2 OR (score = $2 AND "
                "achieved < $3))",
                {*s[0], *s[1], *s[2]});
            scores[*s[0]] = {{"score", ToLong(s[1])},
                             {"achieved", ToLong(s[2])},
                             {"rank", ToLong(above[0][0]) + 1}};
        }
        me["scores"] = scores;
        const Rows save = tx.query(
            "SELECT version, saved, floor, gold FROM saves WHERE player = $1", {who.player});
        // null tells the client that no save is stored yet.
        me["save"] = save.empty() ? json(nullptr) : SaveMeta(save[0]);
    });
    return Json(200, me);
}

Response Service::SetName(const Caller& who, const std::string& body) {
    if (body.size() > limits_.maxJsonBytes) return Error(413, "too large");
    // With exceptions off, bad JSON gives a discarded value, so it ends as 400 here and not as 500
    // in Handle.
    const json in = json::parse(body, nullptr, false);
    if (in.is_discarded() || !in.is_object() || !in.contains("name") || !in["name"].is_string())
        return Error(400, "send {\"name\": \"...\"}");
    // The cleaned name is what gets stored and sent back, so the client can show what others see.
    const std::string name =
        eng::CleanPlayerName(in["name"].get<std::string>(), limits_.maxNameLength);
    if (name.empty())
        return Error(422, "a name is 1 to " + std::to_string(limits_.maxNameLength) +
                              " printable characters");
    db_.transaction([&](Tx& tx) {
        tx.query("UPDATE players SET name = $1 WHERE id = $2", {name, who.player});
    });
    return Json(200, {{"name", name}});
}

Response Service::DeletePlayer(const Caller& who) {
    // One transaction, so a failure midway leaves the account as it was. The players row goes
    // last, after the rows that name it. With the devices gone, the token that made this call gets
    // 401 from then on.
    db_.transaction([&](Tx& tx) {
        // Every table by name: nothing of the player is left, whatever the store cascades.
        for (const char* table :
             {"transfer_codes", "achievements", "scores", "save_backups", "saves", "devices"})
            tx.query(std::string("DELETE FROM ") + table + " WHERE player = $1", {who.player});
        tx.query("DELETE FROM players WHERE id = $1", {who.player});
    });
    std::fprintf(stderr, "qrn-server: a player deleted their account and its data\n");
    Response r;
    r.status = 204;
    return r;
}

// A player has one live code at a time: a new one replaces the last. Codes of other players that
// ran out are cleared on the way.
Response Service::NewCode(const Caller& who) {
    const std::string code = NewTransferCode();
    const int64_t expires = now_() + limits_.codeSeconds;
    db_.transaction([&](Tx& tx) {
        tx.query("DELETE FROM transfer_codes WHERE expires < $1 OR player = $2",
                 {now_(), who.player});
        // The hash covers the 8 bare symbols; the dash is added for display, and
        // CanonicalTransferCode drops it again before ClaimCode hashes.
        tx.query("INSERT INTO transfer_codes(code_hash, player, expires) VALUES($1, $2, $3)",
                 {Sha256Hex(code), who.player, expires});
    });
    return Json(201, {{"code", code.substr(0, 4) + "-" + code.substr(4)}, {"expires", expires}});
}

// Trades a code for a new device on the code's account; devices already there keep working.
// `player` stays empty unless the claim succeeds, and that alone decides the answer, so the device
// and token made up front are worthless otherwise.
Response Service::ClaimCode(const std::string& body) {
    if (body.size() > limits_.maxJsonBytes) return Error(413, "too large");
    const json in = json::parse(body, nullptr, false);
    if (in.is_discarded() || !in.is_object() || !in.contains("code") || !in["code"].is_string())
        return Error(400, "send {\"code\": \"ABCD-EFGH\"}");
    const std::string code = CanonicalTransferCode(in["code"].get<std::string>());
    std::string player;
    const std::string device = RandomToken(12), token = RandomToken(32);
    // Text that cannot be a code skips the database and gets the same 404 as a wrong one.
    if (!code.empty()) {
        db_.transaction([&](Tx& tx) {
            const Rows rows =
                tx.query("SELECT player, expires FROM transfer_codes WHERE code_hash = $1",
                         {Sha256Hex(code)});
            if (rows.empty()) return;
            // Used once, whether or not it was still good.
            tx.query("DELETE FROM transfer_codes WHERE code_hash = $1", {Sha256Hex(code)});
            // A plain return, not a throw: the transaction still commits, so the expired code
            // stays deleted. A code is good through the second it expires in.
            if (ToLong(rows[0][1]) < now_()) return;
            player = rows[0][0].value_or("");
            tx.query("INSERT INTO devices(id, player, token_hash, created) VALUES($1, $2, $3, $4)",
                     {device, player, Sha256Hex(token), now_()});
        });
    }
    // One answer for a wrong, a used and an expired code: a guess learns nothing.
    if (player.empty()) return Error(404, "no such code, or it was used or has expired");
    return Json(200, {{"player", player}, {"device", device}, {"token", token}});
}

Response Service::GetSave(const Caller& who, bool raw) {
    Rows rows;
    db_.read([&](Tx& tx) {
        rows = tx.query("SELECT version, saved, floor, gold, body FROM saves WHERE player = $1",
                        {who.player});
    });
    if (rows.empty()) return Error(404, "no save in the cloud yet");
    // Raw sends the stored text as it is; the other form wraps it in JSON with its version, which
    // the client needs as `base` for its next upload.
    if (raw) {
        Response r;
        r.type = "text/plain; charset=utf-8";
        r.body = rows[0][4].value_or("");
        return r;
    }
    json out = SaveMeta(rows[0]);
    out["body"] = rows[0][4].value_or("");
    return Json(200, out);
}

// Stores a save if it builds on the version now in the cloud and passes CheckSave. The save, its
// backup, the scores and the achievements change in one transaction. `out` is filled inside it but
// returned after the commit, so a failed commit throws and no success is reported.
Response Service::PutSave(const Caller& who, const Request& r) {
    if (r.body.size() > limits_.maxSaveBytes) return Error(413, "a save is far smaller");
    int64_t base = 0;
    auto b = r.query.find("base");
    if (b == r.query.end() || !ParseCount(b->second, base))
        return Error(400, "which version is this save based on? (?base=N, 0 for none)");
    auto resolveIt = r.query.find("resolve");
    const bool resolving = resolveIt != r.query.end() && resolveIt->second == "device";
    const int64_t now = now_();
    Response out;
    // Thrown to leave the transaction without committing; a return would keep the writes made so
    // far, such as the backup row.
    struct Raced {};
    try {
        db_.transaction([&](Tx& tx) {
            const Rows current =
                tx.query("SELECT version, saved, floor, gold, body FROM saves WHERE player = $1",
                         {who.player});
            // The device must have seen the save it replaces. If the cloud has version 8 and base
            // is 7, the answer describes the cloud's save so that the player can choose. With
            // nothing stored, base is not compared.
            if (!current.empty() && ToLong(current[0][0]) != base) {
                out =
                    Json(409, {{"error", "the cloud's save changed since this one was based on it"},
                               {"cloud", SaveMeta(current[0])}});
                return;
            }
            SaveFacts previous, facts;
            // The facts of the stored save are read again from its body. It is checked on its own,
            // with no predecessor; if it no longer passes, the new save is judged on its own too.
            const bool hasPrevious =
                !current.empty() &&
                CheckSave(current[0][4].value_or(""), previous, nullptr, true, now).empty();
            if (std::string why =
                    CheckSave(r.body, facts, hasPrevious ? &previous : nullptr, resolving, now);
                !why.empty()) {
                // Returning after this insert commits it, so the refusal stays on record while the
                // save is untouched.
                tx.query("INSERT INTO refused(at, player, reason) VALUES($1, $2, $3)",
                         {now, who.player, why});
                std::fprintf(stderr, "qrn-server: refused a save of player %.6s...: %s\n",
                             who.player.c_str(), why.c_str());
                out = Error(422, "refused: " + why);
                return;
            }
            // Versions rise by one from 1: a save based on 7 becomes 8.
            const int64_t version = current.empty() ? 1 : base + 1;
            const std::string gold = GoldText(facts.totalGold);
            if (current.empty()) {
                // If another device stored a first save since the SELECT, this inserts nothing and
                // changed() is 0.
                tx.query(
                    "INSERT INTO saves(player, version, body, floor, gold, saved) VALUES($1, $2, "
                    "$3, $4, $5, $6) "
                    "ON CONFLICT (player) DO NOTHING",
                    {who.player, version, r.body, facts.floor, gold, now});
            } else {
                // The version it replaces is kept, a few deep.
                tx.query(
                    "INSERT INTO save_backups(player, version, body, floor, gold, saved) "
                    "SELECT player, version, body, floor, gold, saved FROM saves WHERE player = $1 "
                    "ON CONFLICT (player, version) DO NOTHING",
                    {who.player});
                // With backupsKept 3 and base 7, versions up to 4 go and 5, 6 and 7 stay.
                tx.query("DELETE FROM save_backups WHERE player = $1 AND version <= $2",
                         {who.player, base - limits_.backupsKept});
                // Must come after the backup, which copies the row as it still is. The version
                // test makes the update miss if another upload changed the row since the SELECT.
                tx.query(
                    "UPDATE saves SET version = $2, body = $3, floor = $4, gold = $5, saved = $6 "
                    "WHERE player = $1 AND version = $7",
                    {who.player, version, r.body, facts.floor, gold, now, base});
            }
            // Has to stay directly behind the insert or update, since the next query replaces the
            // count.
            if (tx.changed() != 1) throw Raced{};  // another device got there first
            for (const auto& [board, best] : facts.best) {
                // A board score only rises, even when an older save is chosen in a conflict. An
                // equal score keeps its first time, which decides ties. A time of 0 means the save
                // does not know it, so now is used.
                tx.query(
                    "INSERT INTO scores(player, board, score, achieved) VALUES($1, $2, $3, $4) "
                    "ON CONFLICT (player, board) DO UPDATE SET score = excluded.score, achieved = "
                    "excluded.achieved "
                    "WHERE excluded.score > scores.score",
                    {who.player, board, best.first, best.second ? best.second : now});
            }
            for (const auto& [id, at] : facts.achievements) {
                // The earliest unlock time wins, so uploading from a second device cannot move it
                // later.
                tx.query(
                    "INSERT INTO achievements(player, id, unlocked) VALUES($1, $2, $3) "
                    "ON CONFLICT (player, id) DO UPDATE SET unlocked = excluded.unlocked "
                    "WHERE excluded.unlocked < achievements.unlocked",
                    {who.player, id, at});
            }
            out = Json(200, {{"version", version},
                             {"saved", now},
                             {"floor", facts.floor},
                             {"gold", facts.totalGold}});
        });
    } catch (const Raced&) {
        return Error(409, "the cloud's save changed while this one was sent: try again");
    }
    return out;
}

// `who` is null for a caller without an account; the list is the same, but no row is marked as
// theirs.
Response Service::Board(const Caller* who, int board, const Request& r) {
    int64_t limit = limits_.boardSize;
    if (auto it = r.query.find("limit"); it != r.query.end()) {
        if (!ParseCount(it->second, limit) || limit < 1)
            return Error(400, "limit: 1 to " + std::to_string(limits_.boardSize));
        // Asking for too much is not an error: 500 with a boardSize of 100 gives 100. Zero or text
        // that is no number gets 400.
        limit = std::min<int64_t>(limit, limits_.boardSize);
    }
    json out{{"board", board}};
    db_.read([&](Tx& tx) {
        json top = json::array();
        int64_t rank = 0;
        // Ties go to whoever got there first; the player id comes last so that the order stays the
        // same between calls.
        for (const Row& row : tx.query(
                 "SELECT p.name, s.score, s.achieved, s.player FROM scores s JOIN players p ON "
                 "p.id = s.player "
                 "WHERE s.board = $1 ORDER BY s.score DESC, s.achieved ASC, s.player ASC LIMIT $2",
                 {board, limit}))
            top.push_back({{"rank", ++rank},
                           {"name", row[0].value_or("")},
                           {"score", ToLong(row[1])},
                           {"achieved", ToLong(row[2])},
                           {"me", who && row[3] == who->player}});
        out["top"] = top;
        out["me"] = nullptr;
        // Looked up apart from the list, so players below its end still learn their rank; without
        // a score on this board "me" stays null.
        if (who) {
            const Rows mine =
                tx.query("SELECT score, achieved FROM scores WHERE player = $1 AND board = $2",
                         {who->player, board});
            if (!mine.empty()) {
                const Rows above = tx.query(
                    "SELECT COUNT(*) FROM scores WHERE board = $1 AND (score > $2 OR (score = $2 "
                    "AND achieved < $3))",
                    {board, *mine[0][0], *mine[0][1]});
                out["me"] = {{"rank", ToLong(above[0][0]) + 1},
                             {"score", ToLong(mine[0][0])},
                             {"achieved", ToLong(mine[0][1])}};
            }
        }
    });
    return Json(200, out);
}

}  // namespace server
