#pragma once
// What a Store holds; shared by the value code and the opening code.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store/SaveFiles.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"

namespace eng {

using StoredValue = std::variant<bool, int, float, double, std::string>;

struct StoreEntry {
    StoredValue value;
    bool pending = false;  // set since the last commit
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StoreMap = std::unordered_map<std::string, StoreEntry, StringHash, std::equal_to<>>;

// The small tables beside the settings: table name -> key -> value.
using StoreRows = std::map<std::string, std::string, std::less<>>;
using StoreTables = std::map<std::string, StoreRows, std::less<>>;
// Each table is its own SQLite table under this prefix, so no name of ours meets SQLite's.
inline constexpr std::string_view kTablePrefix = "table_";

// The statements a commit runs, prepared once per connection.
struct CommitStatements {
    sql::Stmt begin, commit, rollback, upsert;
    // False if any could not be prepared (the error is on `db`).
    bool prepare(sqlite3* db);
};

struct Store::Impl {
    ~Impl();

    sqlite3* db = nullptr;  // null for a store that lives in memory only
    bool writable = true;   // false while the save can only be read (read-only folder)
    savefiles::Lock lock;
    CommitStatements stmts;
    StoreMap values;
    std::vector<StoreMap::value_type*> pending;  // map nodes never move
    StoreTables tables;
    std::set<std::pair<std::string, std::string>> pendingRows;  // (table, key) changed
    StoreOptions options;
    std::chrono::steady_clock::time_point nextTry{};

    // Which journal is this save's own. Every journal this store writes begins with a
    // stamp: a new token, and the token of the main file it was written over. A journal
    // found beside the save at open whose stamp names another main file is not applied.
    std::string mainToken;  // the stamp the main file alone holds
    std::string token;      // the stamp last committed
    bool needStamp = true;  // the next commit stamps (a new journal may begin with it)
    int journalFrames = 0;  // pages in the journal after the last commit
};

// The stamp's table: one row.
inline constexpr std::string_view kStampTable =
    "CREATE TABLE save_stamp(id INTEGER PRIMARY KEY, token TEXT NOT NULL, based_on TEXT NOT "
    "NULL)";
// Journal pages after which a commit moves them into the main file.
inline constexpr int kCheckpointFrames = 1000;
// Watches the journal's size and stops SQLite's own checkpoints: the store makes its own,
// so that each journal begins with a stamp. For every connection that writes.
void watchJournal(Store::Impl& im);

// The schema: one row per key, its type by name so a person can read the file. A save
// holds these tables and nothing else, each made by exactly this text (SQLite keeps it).
inline constexpr int kSchemaVersion = 1;
inline constexpr std::string_view kSettingsTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID";
// The columns of each small table, after its quoted name.
inline constexpr std::string_view kRowsColumns =
    "(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
// "CREATE TABLE "table_<table>"(...)" for a valid table name.
inline std::string rowsTableSql(std::string_view table) {
    return "CREATE TABLE \"" + std::string(kTablePrefix) + std::string(table) + "\"" +
           std::string(kRowsColumns);
}
inline constexpr int kApplicationId = 0x51524e31;  // "QRN1"

// A consistent copy of the database at `to` through SQLite (VACUUM INTO); on failure
// nothing is left there and `error` says why.
bool vacuumInto(sqlite3* db, const std::string& to, std::string& error);

// Swaps a read-only connection for a writable one; the SQLite result code.
int reopenWritable(const std::string& path, Store::Impl& im);

// A number, whatever its stored type (a string is parsed).
double asDouble(const StoredValue& v);
// A value as text that reads back to the same value: "true"/"false", a whole number, the
// shortest text of a float or double ("inf", "nan", "-0").
std::string valueText(const StoredValue& v);

// The stored name of a value's type, and the reverse (false if unknown).
const char* typeName(const StoredValue& v);
bool readValue(std::string_view type, sqlite3_stmt* row, int column, StoredValue& out);
void bindValue(sqlite3_stmt* stmt, int typeColumn, int valueColumn, const StoredValue& v);

}  // namespace eng
