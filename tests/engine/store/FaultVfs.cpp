/*
 * Wraps SQLite's default VFS so that a test can make chosen file operations fail. name() registers
 * the wrapper; its xOpen opens the real file behind a File handle and installs kMethods, through
 * which later calls on that handle are forwarded. Opening, writing, truncating and mapping the
 * shared index first look at the fault set by inject(), and count what they refuse for
 * refusedWrites(). That state is global and unlocked, so a fault also reaches connections that are
 * already open, and lasts until the next inject().
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace faultvfs {
namespace {

Fault g_fault = Fault::None;
int g_refused = 0;
// Null until name() has run, which also uses it to tell whether the VFS is registered.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// SQLite allocates this block and sees only a sqlite3_file, so base must stay the first member for
// the casts to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct
    const char* name;    // SQLite keeps it until the file is closed
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Picks the code SQLite would get from the matching real failure. IoError has no case of its own
// and takes the default.
int refused() {
    ++g_refused;
    switch (g_fault) {
        case Fault::DiskFull:
        case Fault::JournalFull:
            return SQLITE_FULL;
        case Fault::ReadOnly:
            return SQLITE_READONLY;
        default:
            return SQLITE_IOERR_WRITE;
    }
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
// For JournalFull the file's name decides: "save.sqlite-wal" is refused and "save.sqlite" is not.
// A file without a name counts as length 0 and is let through.
bool faulty(sqlite3_file* f) {
    if (g_fault != Fault::JournalFull) return g_fault != Fault::None;
    const char* name = reinterpret_cast<File*>(f)->name;
    const size_t n = name ? std::strlen(name) : 0;
    return n >= 4 && std::strcmp(name + n - 4, "-wal") == 0;
}

int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (faulty(f)) return refused();
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
// Truncating changes the file too, so it fails under the same faults as a write. Syncing, locking
// and reading go on working.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (faulty(f)) return refused();
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    // A read-only folder: the journal's index cannot be made there.
    if (g_fault == Fault::ReadOnly) {
        const char* name = reinterpret_cast<File*>(f)->name;
        int exists = 0;
        // SQLite names the index after the database with "-shm" added. One that already exists is
        // passed on to the real VFS.
        if (name)
            g_real->xAccess(g_real, (std::string(name) + "-shm").c_str(), SQLITE_ACCESS_EXISTS,
                            &exists);
        if (!exists) {
            ++g_refused;
            return SQLITE_CANTOPEN;
        }
    }
    // A full disk: the journal's index file is made but cannot grow.
    if (g_fault == Fault::DiskFull && extend) {
        // With extend passed as 0 the real VFS maps a region that is already there, but reports
        // success with a null pointer for one that is not. That null is turned into an error
        // below, so regions made before the fault stay usable.
        int rc = real(f)->pMethods->xShmMap(real(f), pg, sz, 0, p);
        if (rc != SQLITE_OK || !*p) {
            ++g_refused;
            *p = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
        return rc;
    }
    return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int off, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), off, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int del) {
    return real(f)->pMethods->xShmUnmap(real(f), del);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// Filled by position, so the order must match SQLite's struct. Version 3 tells SQLite that the
// shared-memory methods, which a WAL needs, and the fetch pair are present.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real handle takes the bytes after File, which name() reserved through szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose after a failed open if pMethods is set, so it must be null on the early
    // return below.
    file->base.pMethods = nullptr;
    file->name = name;
    // A read-only folder: no new file can be made in it.
    if (g_fault == Fault::ReadOnly && (flags & SQLITE_OPEN_CREATE) && name) {
        int exists = 0;
        g_real->xAccess(g_real, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) {
            ++g_refused;
            return SQLITE_CANTOPEN;
        }
    }
    int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // Follows the real handle and not rc: if the real open failed but left methods set, its handle
    // still needs closing.
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return g_real->xSleep(g_real, us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
    return g_real->xCurrentTime(g_real, t);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError(g_real, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return g_real->xCurrentTimeInt64(g_real, t);
}

}  // namespace

const char* name() {
    if (!g_real) {
        g_real = sqlite3_vfs_find(nullptr);
        std::memset(&g_vfs, 0, sizeof g_vfs);
        g_vfs.iVersion = 2;
        // Room for File and the real VFS's own handle behind it; with less, the real xOpen would
        // write past the block.
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "qrn-fault";
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the usual VFS as the default, so only connections that ask for this one by
        // name can meet a fault.
        sqlite3_vfs_register(&g_vfs, 0);
    }
    return g_vfs.zName;
}

// The count restarts with each fault, so None both ends a fault and clears its count. Read
// refusedWrites() before that.
void inject(Fault f) {
    g_fault = f;
    g_refused = 0;
}

int refusedWrites() {
    return g_refused;
}

}  // namespace faultvfs
