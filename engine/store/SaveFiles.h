#pragma once
// File-level chores around the save: the single-instance lock, names for files set
// aside, backups. Paths are used as given: nothing here builds SQL or commands.
#include <string>

namespace eng::savefiles {

// The single-copy lock: flock on the save file itself, so every path that reaches the
// file (a symlink, a hard link, another spelling) meets the same lock. Held for the life
// of the store; the kernel drops it when the process dies, however it dies.
//
// The descriptor stays open until the store's database is closed: closing any descriptor
// of a file drops the POSIX locks SQLite holds on it in this process.
class Lock {
  public:
    enum class Result { Held, HeldElsewhere, Unavailable };
    Lock() = default;
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Locks the file at `savePath`, making it (empty) if there is none yet, so that no
    // other copy can make it meanwhile. Unavailable (it cannot be made or locked, e.g. a
    // missing file in a read-only folder): `error` says why.
    Result acquire(const std::string& savePath, std::string& error);
    // After the file at `savePath` was moved aside or replaced: locks the one that stands
    // there now (making it if needed) and lets go of the old one. Held if it is already
    // the file locked.
    Result follow(const std::string& savePath, std::string& error);
    // acquire() found no file and made an empty one.
    bool madeFile() const { return made_; }
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    bool made_ = false;
};

// The process holding the lock on the file at `path`, as far as the system tells: pid 0
// when it cannot be found (another user's process, no /proc).
struct LockHolder {
    int pid = 0;
    std::string name;          // its program's short name
    bool sameProgram = false;  // it runs this very program
};
LockHolder findLockHolder(const std::string& path);

bool exists(const std::string& path);
// -1 if the file cannot be examined.
long long fileSize(const std::string& path);
bool isRegularFile(const std::string& path);
// True if the file starts with SQLite's header string.
bool hasSqliteHeader(const std::string& path);

// Whether the -wal beside the save can be its own journal. False (with `why` in plain
// words) when it plainly is not: its page size is not the save's, or the image of the
// first page it holds is another database's. SQLite keeps nothing else that ties a journal
// to its database, so a journal that passes may still be a stale one of the same save.
bool journalBelongs(const std::string& savePath, std::string& why);

// After a failed open: removes the -shm beside the save unless it `hadShm` before, and
// the -wal unless it `hadWal` or holds anything (one made by that open is empty).
void removeJournalsMadeBy(const std::string& savePath, bool hadWal, bool hadShm);

// The folder the file lives in has no room left.
bool folderIsFull(const std::string& path);

// <save>.backup<n>, n = 1 is the newest.
std::string backupPath(const std::string& savePath, int n);

// A name that nothing is using yet: <base>, else <base>-2, -3, ... (checks the -wal and
// -shm companions too, so a set-aside database never picks up a stranger's journal).
std::string freeName(const std::string& base);
// The local time as YYYYMMDD-HHMMSS, for set-aside names.
std::string timestamp();

// Renames `path` and any -wal / -shm beside it to `to`, `to`-wal, `to`-shm (only the
// journals when `journalsOnly`). Never replaces an existing file. False (with `error`) if
// any of them could not be moved.
bool moveWithCompanions(const std::string& path, const std::string& to, std::string& error,
                        bool journalsOnly = false);

// Puts `bytes` at `path` whole or not at all: written to <path>.part, made new (never
// opened through a link or a file planted there), then renamed into place. False (with
// `error` in plain words) if anything failed; nothing is then left behind.
bool writeWhole(const std::string& path, const std::string& bytes, std::string& error);

// Creates the folder the save lives in, if needed.
bool ensureParentFolder(const std::string& path, std::string& error);

}  // namespace eng::savefiles
