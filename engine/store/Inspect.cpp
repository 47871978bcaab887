#include "engine/store/Inspect.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/store/SaveFiles.h"
#include "engine/store/Sqlite.h"

namespace eng {
namespace {

// A read-only URI that makes SQLite read the main file alone, touching no journal or
// lock: for a save in a folder we cannot write to.
std::string frozenUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    // An absolute path gets an empty authority, so a path starting "//" names no host.
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Why the file's schema is not a save's, or "" when it is exactly ours (or empty). Read
// before anything else: a view or a trigger is SQL from the file, and none of it may run.
// False when the schema could not be read at all.
bool schemaProblem(sqlite3* db, std::string& problem) {
    sql::Stmt rows(db, "SELECT type, name, sql FROM sqlite_schema");
    if (!rows) return false;
    int rc = SQLITE_OK;
    while (problem.empty() && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto text = [&](int c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), c));
            return std::string(t ? t : "");
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        const std::string_view table =
            std::string_view(name).substr(std::min(name.size(), kTablePrefix.size()));
        if (type == "table" && name == "settings" && sql == kSettingsTable) continue;
        if (type == "table" && name == "save_stamp" && sql == kStampTable) continue;
        if (type == "table" && name.rfind(std::string(kTablePrefix), 0) == 0 &&
            Store::validTableName(table) && sql == rowsTableSql(table))
            continue;
        problem = "a " + type;
        problem += " \"" + name + "\" that no QRN save has";
    }
    return problem.empty() ? rc == SQLITE_DONE : true;
}

}  // namespace

// The detail is the connection's latest error text, so call this before any other SQLite call on
// in.db.
void classifyError(Inspection& in, int code, const std::string& what) {
    in.code = code;
    in.detail = what + ": " + sql::errorText(in.db);
    if (sql::meansDamaged(code)) {
        in.state = FileState::Damaged;
        in.reason = "it is damaged";
    } else {
        in.state = FileState::Trouble;
        in.reason = sqlite3_errstr(code);
    }
}

void inspect(const std::string& path, const std::string& vfs, Access access, Inspection& in) {
    if (!savefiles::exists(path)) {
        in.state = FileState::Missing;
        return;
    }
    if (!savefiles::isRegularFile(path)) {
        in.state = FileState::Trouble;
        in.reason = "it is not a file";
        return;
    }
    long long size = savefiles::fileSize(path);
    if (size == 0) {
        in.state = FileState::Empty;
        in.reason = "it is empty";
        return;
    }
    if (size < 0) {
        in.state = FileState::Trouble;
        in.reason = "it cannot be examined";
        return;
    }
    if (!savefiles::hasSqliteHeader(path)) {
        // A file we could not even read lands here too; only call it damaged if it is
        // readable and simply not ours.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            in.state = FileState::Trouble;
            in.reason = "it cannot be read";
            return;
        }
        std::fclose(f);
        in.state = FileState::Damaged;
        in.reason = "it is not a QRN save file";
        in.detail = "no SQLite header";
        return;
    }

    int flags = access == Access::ReadWrite || access == Access::Private ? SQLITE_OPEN_READWRITE
                                                                         : SQLITE_OPEN_READONLY;
    int rc = SQLITE_OK;
    if (access == Access::Frozen) {
        // Every byte of the path is escaped: it stays a path inside the URI.
        rc = sqlite3_open_v2(frozenUri(path).c_str(), &in.db, flags | SQLITE_OPEN_URI,
                             vfs.empty() ? nullptr : vfs.c_str());
        if (in.db) {
            sqlite3_extended_result_codes(in.db, 1);
            sqlite3_db_config(in.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        }
    } else {
        rc = sql::open(path, flags, vfs, &in.db);
    }
    if (in.db) {
        // Until the file has passed its check nothing may be written back into it.
        sqlite3_db_config(in.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(in.db, 2000);
    }
    if (rc != SQLITE_OK) return classifyError(in, rc, "open");
    // Exclusive before the first read: the journal's index then lives in memory.
    if (access == Access::Private &&
        sql::exec(in.db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA query_only=1") != SQLITE_OK)
        return classifyError(in, sqlite3_extended_errcode(in.db), "open");

    if (std::string problem; !schemaProblem(in.db, problem)) {
        return classifyError(in, sqlite3_extended_errcode(in.db), "schema");
    } else if (!problem.empty()) {
        in.state = FileState::Damaged;
        in.reason = "it is not a QRN save file";
        in.detail = "schema: " + problem;
        return;
    }
    {
        sql::Stmt check(in.db, "PRAGMA integrity_check");
        rc = check ? sqlite3_step(check.get()) : sqlite3_extended_errcode(in.db);
        if (rc != SQLITE_ROW) return classifyError(in, sqlite3_extended_errcode(in.db), "check");
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict != "ok") {
            in.state = FileState::Damaged;
            in.reason = "it is damaged";
            in.detail = "integrity check: " + verdict;
            return;
        }
    }

    auto pragmaInt = [&](const char* sql, int& out) {
        sql::Stmt s(in.db, sql);
        if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return false;
        out = sqlite3_column_int(s.get(), 0);
        return true;
    };
    int appId = 0, version = 0, objects = 0, settings = 0;
    if (!pragmaInt("PRAGMA application_id", appId) || !pragmaInt("PRAGMA user_version", version) ||
        !pragmaInt("SELECT count(*) FROM sqlite_schema", objects) ||
        !pragmaInt("SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", settings))
        return classifyError(in, sqlite3_extended_errcode(in.db), "schema");

    if (appId == 0 && version == 0 && objects == 0) {
        in.state = FileState::Blank;
        return;
    }
    if (appId != kApplicationId || settings != 1) {
        in.state = FileState::Damaged;
        in.reason = "it is not a QRN save file";
        in.detail = "application id " + std::to_string(appId) + ", schema not ours";
        return;
    }
    if (version > kSchemaVersion) {
        in.state = FileState::Damaged;
        in.reason = "it was saved by a newer version of QRN";
        in.detail = "schema version " + std::to_string(version);
        return;
    }

    sql::Stmt rows(in.db, "SELECT key, type, value FROM settings");
    if (!rows) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        StoredValue v;
        if (!readValue(type ? type : "", rows.get(), 2, v)) {
            // Left untouched in the file: only keys set again are ever written.
            eng::log("Store: %s: setting \"%s\" has an unknown type \"%s\"; ignored", path.c_str(),
                     k.c_str(), type ? type : "");
            continue;
        }
        in.values.emplace(std::move(k), StoreEntry{std::move(v), false});
    }
    if (rc != SQLITE_DONE) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
    rows = {};

    // The small tables; a table under our prefix with a name we would not make is left alone.
    std::vector<std::string> tables;
    {
        sql::Stmt names(in.db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        if (!names) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
        while ((rc = sqlite3_step(names.get())) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0));
            std::string_view name = n ? n : "";
            if (name.substr(0, kTablePrefix.size()) != kTablePrefix) continue;
            std::string_view table = name.substr(kTablePrefix.size());
            if (Store::validTableName(table)) tables.emplace_back(table);
        }
        if (rc != SQLITE_DONE) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
    }
    for (const auto& table : tables) {
        sql::Stmt read(in.db,
                       "SELECT key, value FROM \"" + std::string(kTablePrefix) + table + "\"");
        if (!read) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
        auto& into = in.tables[table];
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
            auto text = [&](int c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), c));
                return std::string(t ? t : "",
                                   static_cast<size_t>(sqlite3_column_bytes(read.get(), c)));
            };
            into.emplace(text(0), text(1));
        }
        if (rc != SQLITE_DONE) return classifyError(in, sqlite3_extended_errcode(in.db), "read");
    }
    {
        sql::Stmt stamp(in.db, "SELECT token, based_on FROM save_stamp WHERE id = 1");
        // An older save has no stamp yet.
        if (stamp && (rc = sqlite3_step(stamp.get())) == SQLITE_ROW) {
            auto text = [&](int c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stamp.get(), c));
                return std::string(t ? t : "");
            };
            in.stampToken = text(0);
            in.stampBasedOn = text(1);
        } else if (stamp && rc != SQLITE_DONE) {
            return classifyError(in, sqlite3_extended_errcode(in.db), "read");
        }
    }
    in.state = FileState::Good;
}

}  // namespace eng
