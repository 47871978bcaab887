#pragma once
// The service's storage, one interface over the embedded SQLite file and PostgreSQL: a
// pool of connections, each running parameterised statements ($1, $2, ... in both, so one
// text of SQL serves both) inside transactions. Values travel as text; a NULL column reads
// as std::nullopt. Nothing here ever puts a value into the text of a statement.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// A statement parameter: whole numbers and texts are all the service sends.
struct Param {
    Param(int64_t n) : text(std::to_string(n)) {}  // NOLINT(google-explicit-constructor)
    Param(int n) : text(std::to_string(n)) {}      // NOLINT(google-explicit-constructor)
    Param(std::string s) : text(std::move(s)) {}   // NOLINT(google-explicit-constructor)
    Param(const char* s) : text(s) {}              // NOLINT(google-explicit-constructor)
    std::string text;
};
using Row = std::vector<std::optional<std::string>>;
using Rows = std::vector<Row>;

// Thrown when the database fails (a lost connection, a full disk, a constraint): the
// request that ran into it answers 503 and nothing of its transaction is kept.
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One transaction on one connection.
class Tx {
  public:
    virtual ~Tx() = default;
    virtual Rows query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    // Rows changed by the last statement.
    virtual int64_t changed() const = 0;
};

class Connection {
  public:
    virtual ~Connection() = default;
    // Runs `body` in a transaction: committed when it returns, rolled back when it throws.
    // A reading one takes no write lock.
    virtual void transaction(const std::function<void(Tx&)>& body, bool reading = false) = 0;
    virtual const char* dialect() const = 0;  // "sqlite" or "postgresql"
};

class Database {
  public:
    // "sqlite:PATH" (or a plain path) or "postgresql://..."; throws DatabaseError with a
    // message for the host when it cannot be opened. `connections` for PostgreSQL.
    static std::unique_ptr<Database> open(const std::string& where, int connections = 8);
    // Whether this build speaks PostgreSQL.
    static bool hasPostgres();

    // `readers`: connections only for reading transactions (SQLite's one writer beside
    // them); none: every transaction shares `pool`.
    Database(std::vector<std::unique_ptr<Connection>> pool,
             std::vector<std::unique_ptr<Connection>> readers = {});
    // A transaction on a free connection (waits for one).
    void transaction(const std::function<void(Tx&)>& body);
    // A transaction that only reads: beside the writes where the store allows it.
    void read(const std::function<void(Tx&)>& body);
    const char* dialect() const { return dialect_; }
    // Brings the schema to the newest version, each step once, in its own transaction.
    void migrate();

  private:
    struct Pool {
        std::mutex mutex;
        std::condition_variable freed;
        std::vector<std::unique_ptr<Connection>> free;
    };
    static void run(Pool& pool, const std::function<void(Tx&)>& body, bool reading);
    Pool writers_, readers_;
    bool hasReaders_ = false;
    const char* dialect_;
};

std::unique_ptr<Connection> openSqlite(const std::string& path);
// PostgreSQL's side (Postgres.cpp): a connection, and whether this build has libpqxx.
std::unique_ptr<Connection> openPostgres(const std::string& url);
bool PostgresBuilt();

}  // namespace server
