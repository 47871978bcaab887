/*
 * Thin wrappers that give the store one way to prepare, run, open and describe SQLite work. A Stmt
 * owns one prepared statement and is empty when preparing failed, so callers test it before
 * binding. The error helpers work on extended result codes, which open() switches on for each
 * connection.
 */
#include "engine/store/Sqlite.h"

namespace eng::sql {

Stmt::Stmt(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &s_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s_);
        s_ = nullptr;
    }
}

Stmt& Stmt::operator=(Stmt&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(s_);
        s_ = o.s_;
        o.s_ = nullptr;
    }
    return *this;
}

// The step's code is kept because the reset and clear that follow return their own. Clearing drops
// pointers bound without a copy, so none outlives the caller's data.
int Stmt::run() {
    int rc = sqlite3_step(s_);
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
    return rc;
}

// For example, "file:a" becomes "./file:a", the same file in the current folder.
std::string fileName(const std::string& path) {
    return path.rfind("file:", 0) == 0 ? "./" + path : path;
}

int open(const std::string& path, int flags, const std::string& vfs, sqlite3** db) {
    const int rc = sqlite3_open_v2(fileName(path).c_str(), db, flags & ~SQLITE_OPEN_URI,
                                   vfs.empty() ? nullptr : vfs.c_str());
    // SQLite usually hands back a connection even when opening fails, so the caller still has one
    // to read the error from and to close.
    if (*db) {
        sqlite3_extended_result_codes(*db, 1);
        // Nothing a file's schema holds may call a function with side effects.
        sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    }
    return rc;
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string errorText(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

bool meansDiskFull(int extendedCode) {
    return (extendedCode & 0xff) == SQLITE_FULL || extendedCode == SQLITE_IOERR_SHMSIZE ||
           extendedCode == SQLITE_IOERR_SHMMAP;
}

std::string codeText(int extendedCode) {
    const std::string words =
        meansDiskFull(extendedCode) ? "the disk is full" : sqlite3_errstr(extendedCode);
    return words + " (code " + std::to_string(extendedCode) + ")";
}

bool meansDamaged(int extendedCode) {
    // The low byte is the primary code. A short read is an I/O error by that byte, so it is
    // compared in full.
    switch (extendedCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return true;
        default:
            return extendedCode == SQLITE_IOERR_SHORT_READ;
    }
}

}  // namespace eng::sql
