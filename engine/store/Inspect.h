#pragma once
// Looking at a file that should be a save: what state it is in, and its values when it
// is good. Shared by opening the save and by the backup commands.
#include <string>

#include "engine/store/StoreImpl.h"

namespace eng {

enum class FileState {
    Good,     // our store, checked
    Blank,    // a database with nothing in it yet
    Missing,  // no file
    Empty,    // a file of zero bytes
    Damaged,  // not a store we can read: set it aside
    Trouble,  // could not be examined (busy, permissions, I/O): leave it alone
};

struct Inspection {
    FileState state = FileState::Trouble;
    std::string reason;  // plain words for the player
    std::string detail;  // for the log
    int code = SQLITE_OK;
    sqlite3* db = nullptr;
    StoreMap values;
    StoreTables tables;
    // The journal stamp it holds ("" for none): see Store::Impl.
    std::string stampToken, stampBasedOn;

    Inspection() = default;
    Inspection(const Inspection&) = delete;
    Inspection& operator=(const Inspection&) = delete;
    ~Inspection() { close(); }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* release() {
        sqlite3* d = db;
        db = nullptr;
        return d;
    }
};

// Frozen reads the main file alone, touching nothing. Private reads the journal as well,
// keeping its index in memory (no -shm is made) and writing nothing: for a save whose
// folder has no room, beside the journal a killed run left.
enum class Access { ReadWrite, ReadOnly, Frozen, Private };

// Opens the file at `path` and checks it through and through; on Good or Blank the
// connection is left open in `in.db` and, for Good, the values are loaded.
void inspect(const std::string& path, const std::string& vfs, Access access, Inspection& in);

// Sets `in` from a failed SQLite call: damaged or a passing trouble.
void classifyError(Inspection& in, int code, const std::string& what);

}  // namespace eng
