#pragma once
// Helpers for the store's tests: a scratch folder, raw file bytes, and a look at the
// save through a plain SQLite connection of its own (what is really on disk).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "../support/TempDir.h"
#include "engine/base/Log.h"
#include "engine/store/Store.h"

namespace storetest {

using eng::test::TempDir;

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What is committed on disk for `key` (its value as text), read through a separate
// connection; nullopt if the key is not there.
inline std::optional<std::string> onDisk(const std::string& save, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                out = t ? reinterpret_cast<const char*>(t) : "NULL";
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

inline std::string integrity(const std::string& save) {
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

using eng::test::LogCapture;

// The save at `path`, opened as the game opens it; the test fails if it cannot be.
inline std::unique_ptr<eng::Store> openAt(const std::string& path) {
    eng::OpenReport report;
    auto store = eng::Store::open(path, report);
    EXPECT_TRUE(store) << report.message;
    return store;
}

// Opens, sets "Gold" and closes; every open after the first leaves a backup of what
// the save held before it.
inline void session(const std::string& path, float gold) {
    eng::OpenReport report;
    auto store = eng::Store::open(path, report);
    ASSERT_TRUE(store) << report.message;
    store->setFloat("Gold", gold);
}

// Leaves `sql`'s writes to the database at `path` in its -wal, uncheckpointed, as a
// killed run would.
inline void writeIntoJournal(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// A session that ends in a kill: its last frames are left in the journal beside `path`.
inline void killedSession(const std::string& path, float gold) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        eng::OpenReport report;
        auto store = eng::Store::open(path, report);
        if (!store) _exit(2);
        store->setFloat("Gold", gold);
        _exit(store->flush() ? 0 : 3);  // no close: the journal stays as a kill leaves it
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

// Sessions that leave Gold = each of `golds` in turn (each open after the first backs up
// what the save held), then `journalSql` left uncheckpointed in its journal, as a killed
// run leaves it.
inline std::string crashedSave(const TempDir& dir, std::initializer_list<float> golds,
                               const std::string& journalSql) {
    const std::string path = dir.file("save.sqlite");
    for (float gold : golds) session(path, gold);
    writeIntoJournal(path, journalSql);
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    return path;
}

}  // namespace storetest
