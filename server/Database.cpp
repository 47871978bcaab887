/*
 * Lends database connections to transactions and holds the SQLite side of that work.
 * Database::open picks the store from the text it is given and fills the pools; migrate() then has
 * to run before anything relies on the tables. Transactions and reads alike pass through run(),
 * which waits for a free connection, lets the connection wrap the body in BEGIN and COMMIT, and
 * puts it back however the body ends. A pool's mutex guards only its list of free connections, so
 * SQL runs outside the lock. Failures travel up as DatabaseError, after the rollback.
 */
#include "Database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace server {

namespace {

// Each step of the schema, in order; a step never changes once released. The same text
// runs on both stores: types both know, no dialect's own syntax.
const char* const kMigrations[] = {
    // 1: players, their devices, saves with their backups, scores, achievements, codes.
    "CREATE TABLE players ("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL);"
    "CREATE TABLE devices ("
    " id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " token_hash TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE INDEX devices_player ON devices(player);"
    "CREATE TABLE saves ("
    " player TEXT PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,"
    " version BIGINT NOT NULL, body TEXT NOT NULL, floor BIGINT NOT NULL,"
    " gold TEXT NOT NULL, saved BIGINT NOT NULL);"
    "CREATE TABLE save_backups ("
    " player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " version BIGINT NOT NULL, body TEXT NOT NULL, floor BIGINT NOT NULL,"
    " gold TEXT NOT NULL, saved BIGINT NOT NULL, PRIMARY KEY (player, version));"
    "CREATE TABLE scores ("
    " player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " board INTEGER NOT NULL, score BIGINT NOT NULL, achieved BIGINT NOT NULL,"
    " PRIMARY KEY (player, board));"
    "CREATE INDEX scores_rank ON scores(board, score, achieved);"
    "CREATE TABLE achievements ("
    " player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " id INTEGER NOT NULL, unlocked BIGINT NOT NULL, PRIMARY KEY (player, id));"
    "CREATE TABLE transfer_codes ("
    " code_hash TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
    " expires BIGINT NOT NULL);"
    "CREATE TABLE refused ("
    " at BIGINT NOT NULL, player TEXT NOT NULL, reason TEXT NOT NULL);",
};

// Splits a step into its statements (none of ours holds a ';' inside a text).
std::vector<std::string> statements(const std::string& step) {
    // sqlite3_prepare_v2 compiles only the first statement of a text, so a step has to be cut up
    // before it reaches query(). The loop runs one past the last character so that a final
    // statement without ';' is kept too. "A;B;" gives "A", "B" and an empty tail, and the blank
    // check drops the tail.
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= step.size(); ++i) {
        if (i == step.size() || step[i] == ';') {
            std::string s = step.substr(start, i - start);
            if (s.find_first_not_of(" \n\t") != std::string::npos) out.push_back(s);
            start = i + 1;
        }
    }
    return out;
}

// ---- SQLite ----

class SqliteTx : public Tx {
  public:
    explicit SqliteTx(sqlite3* db) : db_(db) {}
    Rows query(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
            SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db_));
        // From here the statement is finalized on each way out, including the throw in the step
        // loop. An unfinalized statement would keep the connection busy.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite treats "$1" as a name and numbers the names in order of first appearance. In
            // "... $2 ... $1" the index of $2 is 1, so binding by position would swap the values;
            // looking the name up keeps params[0] with $1 in any order.
            const std::string name = "$" + std::to_string(i + 1);
            const int at = sqlite3_bind_parameter_index(raw, name.c_str());
            if (at == 0) continue;  // the statement does not use it
            // Each value is bound as text, numbers included; the affinity of an INTEGER or BIGINT
            // column turns "12" back into a number when it is stored or compared. SQLITE_TRANSIENT
            // makes SQLite take its own copy of the bytes.
            sqlite3_bind_text(raw, at, params[i].text.data(),
                              static_cast<int>(params[i].text.size()), SQLITE_TRANSIENT);
        }
        Rows rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(db_));
            Row row;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                // A null pointer here is a NULL column and becomes std::nullopt, while an empty
                // text stays an empty string. The text is fetched before its byte count because
                // fetching may convert the value, and it is copied because the next step
                // invalidates the pointer.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                if (text)
                    row.emplace_back(std::string(text, sqlite3_column_bytes(raw, c)));
                else
                    row.emplace_back(std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        // sqlite3_changes reports the latest INSERT, UPDATE or DELETE on this connection. A SELECT
        // does not reset it, so read changed() right after the write it is meant for.
        changed_ = sqlite3_changes(db_);
        return rows;
    }
    int64_t changed() const override { return changed_; }

  private:
    sqlite3* db_;
    int64_t changed_ = 0;
};

class SqliteConnection : public Connection {
  public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override { sqlite3_close_v2(db_); }
    void transaction(const std::function<void(Tx&)>& body, bool reading) override {
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens
        // before the body has read anything. A plain BEGIN takes no lock until the first
        // statement, which suits a body that only reads. BEGIN stands outside the try: if it fails
        // there is nothing to roll back.
        exec(reading ? "BEGIN" : "BEGIN IMMEDIATE");
        try {
            SqliteTx tx(db_);
            body(tx);
            // COMMIT is inside the try because it can fail as well, and the transaction may then
            // still be open.
            exec("COMMIT");
        } catch (...) {
            // After some errors, such as a full disk, SQLite has already rolled back by itself and
            // is in autocommit mode again. The ROLLBACK skips exec() so that a failure in it
            // cannot replace the exception being passed on.
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    const char* dialect() const override { return "sqlite"; }
    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied first and then released with
            // sqlite3_free, which accepts null.
            std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw DatabaseError(message);
        }
    }

  private:
    sqlite3* db_;
};

// Unix time in whole seconds, as stored in schema_migrations.applied.
int64_t now() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

std::unique_ptr<Connection> openSqlite(const std::string& path) {
    sqlite3* db = nullptr;
    // A file name, never a URI: "file:" and "?mode=" in a path are just characters.
    const int rc = sqlite3_open_v2(
        path.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    // A failed open usually still yields a handle that holds the message, so the text is read
    // before the handle is closed. Without a handle, the result code alone supplies it.
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    auto c = std::make_unique<SqliteConnection>(db);
    // WAL with full syncs: an acknowledged save survives a crash of the server or the
    // machine; no SQL kept in the file runs (no triggers or views of ours, and none
    // trusted).
    c->exec("PRAGMA journal_mode=WAL");
    c->exec("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so every opened connection needs it. Without it
    // the REFERENCES clauses are not enforced and ON DELETE CASCADE removes nothing.
    c->exec("PRAGMA foreign_keys=ON");
    c->exec("PRAGMA trusted_schema=OFF");
    return c;
}

std::unique_ptr<Database> Database::open(const std::string& where, int connections) {
    std::vector<std::unique_ptr<Connection>> pool, readers;
    // rfind with position 0 tests only the start of the text. Below, "sqlite:data.db" loses its
    // 7-character prefix and opens "data.db", while a plain "data.db" is taken as it is.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
        if (!hasPostgres())
            throw DatabaseError("this qrn-server was built without PostgreSQL (libpqxx-dev)");
        for (int i = 0; i < std::max(1, connections); ++i) pool.push_back(openPostgres(where));
    } else {
        const std::string path = where.rfind("sqlite:", 0) == 0 ? where.substr(7) : where;
        if (path.empty()) throw DatabaseError("which SQLite file? (sqlite:PATH)");
        // One writer at a time in SQLite: one connection, the pool's queue orders them;
        // readers beside it see the last commit (WAL).
        pool.push_back(openSqlite(path));
        for (int i = 0; i < 4; ++i) readers.push_back(openSqlite(path));
    }
    return std::make_unique<Database>(std::move(pool), std::move(readers));
}

bool Database::hasPostgres() {
    return PostgresBuilt();
}

// The dialect is read in the initializer list, before the body moves the pool away. at(0) throws
// on an empty pool, so at least one connection is required.
Database::Database(std::vector<std::unique_ptr<Connection>> pool,
                   std::vector<std::unique_ptr<Connection>> readers)
    : dialect_(pool.at(0)->dialect()) {
    writers_.free = std::move(pool);
    readers_.free = std::move(readers);
    // Recorded once, because later an empty free list may only mean that every reader is lent out.
    hasReaders_ = !readers_.free.empty();
}

// The wait has no time limit, so a body must not start another transaction on the same Database.
// With SQLite's single writer, a nested transaction() would wait for the connection its own caller
// holds.
void Database::run(Pool& pool, const std::function<void(Tx&)>& body, bool reading) {
    std::unique_ptr<Connection> c;
    {
        std::unique_lock<std::mutex> lock(pool.mutex);
        pool.freed.wait(lock, [&] { return !pool.free.empty(); });
        c = std::move(pool.free.back());
        pool.free.pop_back();
    }
    // The destructor returns the connection on a normal end and on an exception alike. Declared
    // after c, it runs while c still exists.
    struct GiveBack {
        Pool& pool;
        std::unique_ptr<Connection>& c;
        ~GiveBack() {
            std::lock_guard<std::mutex> lock(pool.mutex);
            pool.free.push_back(std::move(c));
            pool.freed.notify_one();
        }
    } giveBack{pool, c};
    c->transaction(body, reading);
}

void Database::transaction(const std::function<void(Tx&)>& body) {
    run(writers_, body, false);
}

// Without separate readers the body borrows a writer, still marked as reading.
void Database::read(const std::function<void(Tx&)>& body) {
    if (!hasReaders_) {
        run(writers_, body, true);
        return;
    }
    run(readers_, body, true);
}

// A step's version is its place in kMigrations counted from 1, so new steps go at the end only.
// The check, the statements and the version row share one transaction: a step that fails leaves no
// row and is tried again at the next start.
void Database::migrate() {
    transaction([](Tx& tx) {
        tx.query(
            "CREATE TABLE IF NOT EXISTS schema_migrations ("
            " version INTEGER PRIMARY KEY, applied BIGINT NOT NULL)");
    });
    const int newest = static_cast<int>(std::size(kMigrations));
    for (int v = 1; v <= newest; ++v) {
        transaction([&](Tx& tx) {
            if (!tx.query("SELECT version FROM schema_migrations WHERE version = $1", {v}).empty())
                return;
            for (const std::string& s : statements(kMigrations[v - 1])) tx.query(s);
            tx.query("INSERT INTO schema_migrations(version, applied) VALUES($1, $2)", {v, now()});
        });
    }
    transaction([&](Tx& tx) {
        const Rows rows = tx.query("SELECT MAX(version) FROM schema_migrations");
        // MAX over an empty table returns one row holding NULL, which counts as version 0. With
        // newest = 1, a stored 2 means a later server has changed the schema, and this one refuses
        // to go on.
        const int have = rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
        if (have > newest)
            throw DatabaseError("the database's schema (version " + std::to_string(have) +
                                ") is newer than this qrn-server knows (" + std::to_string(newest) +
                                ")");
    });
}

}  // namespace server
