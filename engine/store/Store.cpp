/*
 * Keeps settings and table rows in memory and writes the changed ones to SQLite in batches.
 * Getters read the maps and convert between types; setters change the maps and note what is
 * pending; endFrame(), flush() and the destructor lead to commit(), which writes everything
 * pending in one transaction. A failed commit keeps the pending lists, so a later one writes the
 * values as they stand by then. Alongside, the first commit after the journal has been moved whole
 * into the main file writes a new stamp naming the previous one.
 */
#include "engine/store/Store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/store/StoreImpl.h"

namespace eng {
namespace {

// Saturating, so an absurd stored value reads as the nearest value the type holds
// instead of undefined behaviour.
int toInt(double d) {
    // NaN would slip past both range tests into an undefined cast. Other values clamp or truncate:
    // 3e9 gives 2147483647, -7.9 gives -7.
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Casting a finite double beyond float's range is undefined, so it becomes infinity of the same
// sign: 1e39 gives +infinity.
float toFloat(double d) {
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        return d > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Takes the leading number and ignores the rest: "12abc" gives 12, "abc" and "false" give 0.
// "true" matches what valueText() writes for a bool.
double parseNumber(const std::string& s) {
    if (s == "true") return 1;
    const char* begin = s.c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    return end == begin ? 0.0 : d;
}

// Equal bit for bit, so that -0 over 0 (or one NaN over another) is still written.
bool sameValue(const StoredValue& a, const StoredValue& b) {
    // A change of type alone counts as a change: int 1 over double 1.0 is written again.
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return bitCast<uint32_t>(*f) == bitCast<uint32_t>(std::get<float>(b));
    if (auto* d = std::get_if<double>(&a))
        return bitCast<uint64_t>(*d) == bitCast<uint64_t>(std::get<double>(b));
    return a == b;
}

// Lists an entry once however often it changes before the next commit, which writes only the
// latest value. A new key is listed even if its value is what getters return for an absent one.
void put(Store::Impl& im, std::string_view key, StoredValue v) {
    auto it = im.values.find(key);
    if (it == im.values.end()) {
        it = im.values.emplace(std::string(key), StoreEntry{}).first;
    } else if (sameValue(it->second.value, v)) {
        return;
    }
    it->second.value = std::move(v);
    if (!it->second.pending) {
        it->second.pending = true;
        // These are pointers into im.values, so an entry must neither move nor be erased until
        // commit() has cleared the list.
        im.pending.push_back(&*it);
    }
}

bool nothingPending(const Store::Impl& im) {
    return im.pending.empty() && im.pendingRows.empty();
}

// Notes which row changed, not its value. writeRow() looks that up at commit time, so a row set
// and then erased within one batch ends as a DELETE.
void markRow(Store::Impl& im, std::string_view table, std::string_view key) {
    im.pendingRows.emplace(std::string(table), std::string(key));
}

// Writes one changed row as it now stands in memory: present is upserted, absent deleted.
int writeRow(Store::Impl& im, const std::string& table, const std::string& key) {
    // A table name cannot be bound as a parameter and goes into the SQL text as it is, so this
    // relies on setRow() refusing names that fail validTableName().
    const std::string name = "\"" + std::string(kTablePrefix) + table + "\"";
    const std::string create = "CREATE TABLE IF NOT EXISTS " + name + std::string(kRowsColumns);
    int rc = sql::exec(im.db, create.c_str());
    if (rc != SQLITE_OK) return rc;
    auto t = im.tables.find(table);
    const std::string* value = nullptr;
    if (t != im.tables.end()) {
        auto r = t->second.find(key);
        if (r != t->second.end()) value = &r->second;
    }
    sql::Stmt s(im.db, value ? "INSERT INTO " + name +
                                   "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                                   "value = excluded.value"
                             : "DELETE FROM " + name + " WHERE key = ?1");
    if (!s) return sqlite3_extended_errcode(im.db);
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value)
        sqlite3_bind_text(s.get(), 2, value->data(), static_cast<int>(value->size()),
                          SQLITE_STATIC);
    rc = s.run();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string failureMessage(int code) {
    const char* why;
    // Disk-full codes are tested first because some are I/O errors by their low byte and would end
    // up as "disk error?".
    switch (sql::meansDiskFull(code) ? SQLITE_FULL : code & 0xff) {
        case SQLITE_FULL:
            why = "disk full?";
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            why = "is the save folder read-only?";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            why = "is another program using the save?";
            break;
        default:
            why = "disk error?";
            break;
    }
    return std::string("Could not save the game (") + why +
           "). Your progress is kept and saving will be retried.";
}

}  // namespace

double asDouble(const StoredValue& v) {
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return parseNumber(x);
            } else {
                return static_cast<double>(x);
            }
        },
        v);
}

std::string valueText(const StoredValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(x);
            } else {
                return shortestText(x);  // reads back bit for bit
            }
        },
        v);
}

const char* typeName(const StoredValue& v) {
    // The order must match the alternatives of StoredValue, since index() picks the word.
    // readValue() compares against the same words, so a value saved under a word renamed here
    // would no longer be recognised.
    static const char* const kNames[] = {"bool", "int", "float", "double", "string"};
    return kNames[v.index()];
}

bool readValue(std::string_view type, sqlite3_stmt* row, int column, StoredValue& out) {
    bool null = sqlite3_column_type(row, column) == SQLITE_NULL;
    if (type == "bool") {
        out = sqlite3_column_int64(row, column) != 0;
    } else if (type == "int") {
        sqlite3_int64 n = sqlite3_column_int64(row, column);
        out = toInt(static_cast<double>(n));
    } else if (type == "float") {
        // NaN cannot be stored as a number in SQLite; it is kept as NULL.
        out = null ? std::numeric_limits<float>::quiet_NaN()
                   : toFloat(sqlite3_column_double(row, column));
    } else if (type == "double") {
        out = null ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(row, column);
    } else if (type == "string") {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        out = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, column)));
    } else {
        return false;
    }
    return true;
}

// Text is bound without a copy, so `v` must stay alive and unchanged until the statement has run.
void bindValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn, const StoredValue& v) {
    sqlite3_bind_text(stmt, typeColumn, typeName(v), -1, SQLITE_STATIC);
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                sqlite3_bind_text(stmt, valueColumn, x.data(), static_cast<int>(x.size()),
                                  SQLITE_STATIC);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(x)) {
                    sqlite3_bind_null(stmt, valueColumn);
                } else {
                    sqlite3_bind_double(stmt, valueColumn, static_cast<double>(x));
                }
            } else {
                sqlite3_bind_int64(stmt, valueColumn, static_cast<sqlite3_int64>(x));
            }
        },
        v);
}

namespace {

// SQLite calls this after a commit to the journal with the number of pages now in it, which
// commit() compares with kCheckpointFrames. A code other than SQLITE_OK would be passed on as an
// error of that commit.
int onJournalCommit(void* impl, sqlite3*, const char*, int frames) {
    static_cast<Store::Impl*>(impl)->journalFrames = frames;
    return SQLITE_OK;
}

std::string newToken() {
    unsigned char bytes[12];
    sqlite3_randomness(sizeof bytes, bytes);
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// The stamp a new journal begins with, in the transaction under way.
int writeStamp(Store::Impl& im, const std::string& token) {
    // substr(12) cuts off "CREATE TABLE", 12 characters long, to put the IF NOT EXISTS form in its
    // place. kStampTable must therefore begin with exactly those words.
    const std::string create = "CREATE TABLE IF NOT EXISTS" + std::string(kStampTable).substr(12);
    int rc = sql::exec(im.db, create.c_str());
    if (rc != SQLITE_OK) return rc;
    sql::Stmt s(im.db,
                "INSERT INTO save_stamp(id, token, based_on) VALUES(1, ?1, ?2) ON CONFLICT(id) "
                "DO UPDATE SET token = excluded.token, based_on = excluded.based_on");
    if (!s) return sqlite3_extended_errcode(im.db);
    sqlite3_bind_text(s.get(), 1, token.data(), static_cast<int>(token.size()), SQLITE_STATIC);
    sqlite3_bind_text(s.get(), 2, im.mainToken.data(), static_cast<int>(im.mainToken.size()),
                      SQLITE_STATIC);
    return s.run() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(im.db);
}

// After a checkpoint that moved every page: the main file holds the last stamp, and the
// journal SQLite begins next must have its own.
void movedIntoMain(Store::Impl& im) {
    // Say the main file held A and the journal B: mainToken becomes B, and the next commit writes
    // a new token C with based_on B.
    im.mainToken = im.token;
    im.needStamp = true;
}

}  // namespace

// Installing a hook replaces SQLite's automatic checkpoints on this connection, which leaves them
// to commit() and checkpoint(). `im` is passed as a bare pointer and must outlive the connection.
void watchJournal(Store::Impl& im) {
    sqlite3_wal_hook(im.db, onJournalCommit, &im);
}

Store::Impl::~Impl() {
    // The statements are finalized first: sqlite3_close_v2() would otherwise keep the connection
    // alive until the last of them was gone.
    stmts = CommitStatements{};
    if (db) sqlite3_close_v2(db);
}

Store::Store() : impl_(std::make_unique<Impl>()) {}

Store::~Store() {
    // A last attempt, made even if the retry time has not come. If it fails, it has set lastError_
    // for the log line below and left the pending list intact.
    if (nothingPending(*impl_) || commit()) return;
    // What the player loses, so it can at least be told.
    std::string keys;
    for (const auto& k : pendingKeys()) keys += (keys.empty() ? "" : ", ") + k;
    eng::log("Store: %zu settings could not be saved to %s before closing (%s) and are lost: %s",
             impl_->pending.size(), path_.c_str(), lastError_.c_str(), keys.c_str());
}

std::unique_ptr<Store> Store::inMemory() {
    return std::unique_ptr<Store>(new Store());
}

// Absent keys, zero and NaN are false. Text goes through parseNumber(): "true" and "0.5" are true,
// "yes" is false.
bool Store::getBool(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return false;
    if (auto* b = std::get_if<bool>(&it->second.value)) return *b;
    double d = asDouble(it->second.value);
    return d != 0 && !std::isnan(d);
}

int Store::getInt(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second.value)) return *i;
    return toInt(asDouble(it->second.value));
}

float Store::getFloat(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second.value)) return *f;
    return toFloat(asDouble(it->second.value));
}

double Store::getDouble(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return 0.0;
    return asDouble(it->second.value);
}

std::string Store::getString(std::string_view key) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? "" : valueText(it->second.value);
}

bool Store::has(std::string_view key) const {
    return impl_->values.count(key) != 0;
}

void Store::setBool(std::string_view key, bool v) {
    put(*impl_, key, v);
}
void Store::setInt(std::string_view key, int v) {
    put(*impl_, key, v);
}
void Store::setFloat(std::string_view key, float v) {
    put(*impl_, key, v);
}
void Store::setDouble(std::string_view key, double v) {
    put(*impl_, key, v);
}
void Store::setString(std::string_view key, std::string_view v) {
    put(*impl_, key, std::string(v));
}

size_t Store::pendingCount() const {
    return impl_->pending.size() + impl_->pendingRows.size();
}

// The accepted characters need no escaping inside the quoted name writeRow() builds. Capitals are
// refused: SQLite ignores case in table names, so "Scores" and "scores" would be two tables in
// memory but one in the file.
bool Store::validTableName(std::string_view table) {
    if (table.empty() || table.size() > 32) return false;
    return std::all_of(table.begin(), table.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

void Store::setRow(std::string_view table, std::string_view key, std::string_view value) {
    if (!validTableName(table)) {
        eng::log("Store: no table may be named \"%.*s\"; row not kept",
                 static_cast<int>(table.size()), table.data());
        return;
    }
    auto& rows = impl_->tables[std::string(table)];
    auto it = rows.find(key);
    if (it != rows.end() && it->second == value) return;
    if (it == rows.end()) {
        rows.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
    markRow(*impl_, table, key);
}

void Store::eraseRow(std::string_view table, std::string_view key) {
    auto t = impl_->tables.find(table);
    if (t == impl_->tables.end()) return;
    auto it = t->second.find(key);
    if (it == t->second.end()) return;
    t->second.erase(it);
    markRow(*impl_, table, key);
}

bool Store::getRow(std::string_view table, std::string_view key, std::string& value) const {
    auto t = impl_->tables.find(table);
    if (t == impl_->tables.end()) return false;
    auto it = t->second.find(key);
    if (it == t->second.end()) return false;
    value = it->second;
    return true;
}

std::vector<std::pair<std::string, std::string>> Store::rows(std::string_view table) const {
    auto t = impl_->tables.find(table);
    if (t == impl_->tables.end()) return {};
    return {t->second.begin(), t->second.end()};
}

std::vector<std::string> Store::pendingKeys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->pending.size());
    for (const auto* e : impl_->pending) keys.push_back(e->first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// commit() calls the listener directly, once when saving starts to fail and once when it works
// again, not for the retries between.
void Store::setProblemListener(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
}

// While saving fails, calls before nextTry return false without touching the disk: with a
// retryInterval of 2, a failure at second 10 holds off attempts until second 12. flush() does not
// wait like this.
bool Store::endFrame() {
    if (nothingPending(*impl_)) return !failing_;
    if (failing_ && std::chrono::steady_clock::now() < impl_->nextTry) return false;
    return commit();
}

bool Store::flush() {
    return nothingPending(*impl_) ? !failing_ : commit();
}

bool Store::checkpoint() {
    if (!flush()) return false;
    if (!impl_->db) return true;
    // In this mode OK means that every page is in the main file and the journal is cut to zero
    // length, so no frame counts need comparing as they do in commit().
    const int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) log("Store: checkpoint failed: %s", sqlite3_errmsg(impl_->db));
    if (rc == SQLITE_OK) movedIntoMain(*impl_);
    return rc == SQLITE_OK;
}

// With something pending, it tries at least once, even for 0 seconds, as the deadline is checked
// after a failure. For 0.25 and attempts that fail at once, it tries at about 0, 0.1, 0.2 and 0.3,
// blocking the calling thread.
bool Store::flushRetrying(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    if (nothingPending(*impl_)) return true;
    while (!flush()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Writes every pending value in one transaction; on failure the transaction is undone
// as a whole, so the file keeps its last good state.
static bool writePending(Store::Impl& im, const std::string& stamp) {
    int rc = im.stmts.begin.run();
    // The stamp shares the transaction with the values, so both reach the file together or not at
    // all.
    if (rc == SQLITE_DONE && !stamp.empty() && writeStamp(im, stamp) != SQLITE_OK)
        rc = SQLITE_ERROR;
    // Both loops stop at the first failure, and rc then keeps COMMIT from running. The transaction
    // is left for commit() to roll back.
    for (size_t i = 0; rc == SQLITE_DONE && i < im.pending.size(); ++i) {
        const auto& [key, entry] = *im.pending[i];
        sqlite3_stmt* s = im.stmts.upsert.get();
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        bindValue(s, 2, 3, entry.value);
        rc = im.stmts.upsert.run();
    }
    for (auto it = im.pendingRows.begin(); rc == SQLITE_DONE && it != im.pendingRows.end(); ++it)
        if (writeRow(im, it->first, it->second) != SQLITE_OK) rc = SQLITE_ERROR;
    if (rc == SQLITE_DONE) rc = im.stmts.commit.run();
    return rc == SQLITE_DONE;
}

bool Store::commit() {
    Impl& im = *impl_;
    if (!im.db) {
        // Without a database there is nothing to write, so clearing the marks is the whole commit.
        for (auto* e : im.pending) e->second.pending = false;
        im.pending.clear();
        im.pendingRows.clear();
        return true;
    }
    int code = im.writable ? SQLITE_OK : reopenWritable(path_, im);
    std::string error;
    // A token is made only for a new journal's first commit. It is adopted after success, so a
    // failed attempt leaves needStamp set and the next one makes another.
    const std::string stamp = im.needStamp ? newToken() : "";
    if (code != SQLITE_OK) {
        error = sql::codeText(code);
    } else if (!writePending(im, stamp)) {
        // The error is read before the rollback, which would replace it as the connection's
        // latest.
        code = sqlite3_extended_errcode(im.db);
        error = sql::meansDiskFull(code) ? sql::codeText(code) : sql::errorText(im.db);
        // SQLite ends the transaction by itself on some errors, so ROLLBACK runs only if one is
        // still open.
        if (!sqlite3_get_autocommit(im.db)) im.stmts.rollback.run();
    }
    if (code != SQLITE_OK) {
        im.nextTry = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(im.options.retryInterval));
        lastError_ = error;
        if (!failing_) {
            failing_ = true;
            eng::log("Store: could not save %zu settings to %s: %s; keeping them and retrying",
                     im.pending.size(), path_.c_str(), error.c_str());
            if (listener_) listener_(failureMessage(code));
        } else {
            eng::verbose("Store: saving to %s still fails: %s", path_.c_str(), error.c_str());
        }
        return false;
    }
    // Resetting the flags lets put() list these entries again. A flag left set would keep later
    // changes of that key from being written.
    for (auto* e : im.pending) e->second.pending = false;
    im.pending.clear();
    im.pendingRows.clear();
    lastError_.clear();
    // This has to precede the checkpoint below, because movedIntoMain() copies im.token as the
    // stamp the main file now holds.
    if (!stamp.empty()) {
        im.token = stamp;
        im.needStamp = false;
    }
    // A passive checkpoint does not wait for other users of the file and may move only part: with
    // 1200 frames in the journal and 900 moved, the stamps stay and the next commit tries again.
    // Its failure does not fail this commit, whose changes are already in the journal.
    if (im.journalFrames >= kCheckpointFrames) {
        int inJournal = 0, moved = 0;
        if (sqlite3_wal_checkpoint_v2(im.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inJournal,
                                      &moved) == SQLITE_OK &&
            inJournal == moved)
            movedIntoMain(im);
    }
    if (failing_) {
        failing_ = false;
        eng::log("Store: saving to %s works again", path_.c_str());
        if (listener_) listener_("The game is being saved again. Nothing was lost.");
    }
    return true;
}

}  // namespace eng
