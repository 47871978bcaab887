#pragma once
// Small helpers over the SQLite C API for the store's own use.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace eng::sql {

// A prepared statement that finalizes itself.
class Stmt {
  public:
    Stmt() = default;
    Stmt(sqlite3* db, std::string_view sql);
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(Stmt&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    // Steps once and resets, for statements that return no rows. Returns the step code.
    int run();

  private:
    sqlite3_stmt* s_ = nullptr;
};

// `path` as SQLite must be handed it to take it as a file name: the system's SQLite reads
// any name starting with "file:" as a URI (with parameters such as mode=memory), whatever
// the open's flags.
std::string fileName(const std::string& path);

// Opens the file at `path` (a file name, never a URI) with extended result codes on.
int open(const std::string& path, int flags, const std::string& vfs, sqlite3** db);

// Runs SQL that returns no rows; returns the SQLite result code.
int exec(sqlite3* db, const char* sql);

// The current error of a connection, for log lines.
std::string errorText(sqlite3* db);

// The result codes that mean "this file is not a readable database", as opposed to
// a passing trouble (busy, permissions, I/O) that must never get a file set aside.
bool meansDamaged(int extendedCode);

// SQLite could not grow a file (the journal's index or the save itself): a full disk.
bool meansDiskFull(int extendedCode);

// A failed call's code in words for the log and the player: "the disk is full (code 13)".
std::string codeText(int extendedCode);

}  // namespace eng::sql
