// Opening the save: lock, check, set aside what cannot be read, restore a backup,
// make a new backup.
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/Inspect.h"
#include "engine/store/SaveFiles.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"
#include "engine/store/StoreImpl.h"

namespace eng {
namespace {

// With extended result codes on, the low byte still holds the primary code, so one test covers
// each family. SQLITE_READONLY_DBMOVED is 1032, or 4 * 256 + 8, and 1032 & 0xff gives 8,
// SQLITE_READONLY.
bool meansReadOnly(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// Whether the journal beside the save was written over the main file as it is: the stamp
// the journal leaves names the main file's own (or the journal left the stamp alone, as
// one of an older version does). Another save's journal, or this save's left under another
// of its names (a hard link) while the file moved on, names another. `mainAlone` gets the
// main file's stamp. A journal that would damage a good save is not its own either. When
// either cannot be read, opening the save decides.
bool journalStampFits(const std::string& path, const std::string& vfs,
                      std::optional<std::string>& mainAlone, std::string& why) {
    if (savefiles::fileSize(path + "-wal") <= 0) return true;
    Inspection alone;
    inspect(path, vfs, Access::Frozen, alone);
    if (alone.state != FileState::Good) return true;
    alone.close();
    Inspection with;
    inspect(path, vfs, Access::Private, with);
    // A good save that the journal would damage: it was never written for this file.
    if (with.state == FileState::Damaged) {
        why = "applying it would damage the save";
        return false;
    }
    if (with.state != FileState::Good) return true;
    mainAlone = alone.stampToken;
    if (with.stampToken == alone.stampToken || with.stampBasedOn == alone.stampToken) return true;
    why = "it was written over another copy of the save";
    return false;
}

// Who holds the save, in words that say what to do about it.
std::string refusedMessage(const std::string& path) {
    const savefiles::LockHolder holder = savefiles::findLockHolder(path);
    if (holder.pid == 0 || holder.sameProgram)
        return "QRN is already running with this save: " + path;
    const std::string pid = std::to_string(holder.pid);
    return "The save " + path + " is held by another program, " + holder.name + " (process " + pid +
           "), not by a running copy of QRN. Close that program (or end process " + pid +
           ") and start the game again.";
}

// A new, empty database at `path` (which must not hold anything of value).
void createFresh(const std::string& path, const std::string& vfs, Inspection& in) {
    int rc = sql::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs, &in.db);
    if (rc != SQLITE_OK) return classifyError(in, rc, "create");
    in.state = FileState::Blank;
}

}  // namespace

// VACUUM INTO gives a consistent copy through SQLite itself, never a raw file copy.
bool vacuumInto(sqlite3* db, const std::string& to, std::string& error) {
    sql::Stmt s(db, "VACUUM INTO ?1");
    if (s) sqlite3_bind_text(s.get(), 1, sql::fileName(to).c_str(), -1, SQLITE_TRANSIENT);
    if (!s || s.run() != SQLITE_DONE) {
        error = sql::errorText(db);
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::remove((to + suffix).c_str());
        return false;
    }
    return true;
}

namespace {

// The copy is finished under a name of its own before any older backup is touched, so a full disk
// or a failed copy leaves the existing backups as they were. With kept at 0 no backup is made and
// old ones stay.
void makeBackup(sqlite3* db, const std::string& path, int kept) {
    if (kept <= 0) return;
    std::string fresh = path + ".backup-new";
    std::remove(fresh.c_str());  // left by an interrupted backup of ours
    std::string error;
    if (!vacuumInto(db, fresh, error)) {
        eng::log("Store: could not make a backup of %s: %s", path.c_str(), error.c_str());
        return;
    }
    // Number 1 is the newest. The shift starts at the old end so that no backup overwrites one
    // that has yet to move: with kept = 3, 2 becomes 3, then 1 becomes 2, and the fresh copy takes
    // 1. Gaps in the numbering are simply skipped.
    for (int n = kept; n >= 2; --n) {
        std::string older = savefiles::backupPath(path, n - 1);
        if (savefiles::exists(older))
            std::rename(older.c_str(), savefiles::backupPath(path, n).c_str());
    }
    if (std::rename(fresh.c_str(), savefiles::backupPath(path, 1).c_str()) != 0)
        eng::log("Store: could not keep the backup %s", fresh.c_str());
}

// Asks only whether a backup file exists, not whether it can be read; restoreBackup finds that
// out.
bool anyBackup(const std::string& path, int kept) {
    for (int n = 1; n <= kept; ++n)
        if (savefiles::exists(savefiles::backupPath(path, n))) return true;
    return false;
}

// Writes the newest backup that passes its check into `path` (which is free) and
// opens it. Returns the backup used, or "" if none could be used.
std::string restoreBackup(const std::string& path, const StoreOptions& options, Inspection& out) {
    // Number 1 is the newest, so counting up tries the least loss of progress first. A backup that
    // fails at any step is logged and left in place, and the next older one gets its turn.
    for (int n = 1; n <= options.backupsKept; ++n) {
        std::string backup = savefiles::backupPath(path, n);
        if (!savefiles::exists(backup)) continue;
        Inspection b;
        inspect(backup, options.vfs, Access::ReadOnly, b);
        if (b.state != FileState::Good) {
            eng::log("Store: backup %s cannot be used (%s %s)", backup.c_str(), b.reason.c_str(),
                     b.detail.c_str());
            continue;
        }
        std::string error;
        if (!vacuumInto(b.db, path, error)) {
            eng::log("Store: could not restore backup %s into %s: %s", backup.c_str(), path.c_str(),
                     error.c_str());
            continue;
        }
        // `out` still belongs to the file found at first, so its connection and values go before
        // the restored copy is read into it.
        b.close();
        out.close();
        out.values.clear();
        // The copy is checked in its own right, this time for writing, because it and not the
        // backup becomes the live save. On success `out` keeps the open connection that open()
        // goes on with.
        inspect(path, options.vfs, Access::ReadWrite, out);
        if (out.state == FileState::Good) return backup;
        eng::log("Store: restored copy of %s fails its check (%s)", backup.c_str(),
                 out.detail.c_str());
        out.close();
        // The next older backup needs a free path, and a journal left from this copy must not meet
        // the next one.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    }
    return "";
}

bool setUp(sqlite3* db, bool blank, std::string& error) {
    sql::Stmt mode(db, "PRAGMA journal_mode=WAL");
    if (mode && sqlite3_step(mode.get()) == SQLITE_ROW) {
        std::string got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (got != "wal") eng::log("Store: the save is in journal mode %s, not WAL", got.c_str());
    }
    mode = {};
    // In WAL a commit is safe from a crash or kill at NORMAL; only power loss may undo the
    // last commits, never corrupt the file.
    sql::exec(db, "PRAGMA synchronous=NORMAL");
    if (blank) {
        std::string schema = "BEGIN;" + std::string(kSettingsTable) +
                             ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (sql::exec(db, schema.c_str()) != SQLITE_OK) {
            error = sql::errorText(db);
            sql::exec(db, "ROLLBACK");
            return false;
        }
    }
    return true;
}

}  // namespace

// Needs the settings table to exist, because SQLite resolves table names while preparing; on a
// blank file setUp must come first.
bool CommitStatements::prepare(sqlite3* db) {
    begin = sql::Stmt(db, "BEGIN");
    commit = sql::Stmt(db, "COMMIT");
    rollback = sql::Stmt(db, "ROLLBACK");
    // Type and value are replaced together, so a key that held an int and now holds a string does
    // not keep the old type name.
    upsert = sql::Stmt(db,
                       "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                       "value = excluded.value");
    // Another connection's lock is waited for up to about 50 milliseconds before a statement
    // reports busy.
    sqlite3_busy_timeout(db, 50);
    return begin && commit && rollback && upsert;
}

int reopenWritable(const std::string& path, Store::Impl& im) {
    sqlite3* db = nullptr;
    const std::string& vfs = im.options.vfs;
    // The connection read so far touches no journal; a failed try must not leave one.
    const bool hadWal = savefiles::exists(path + "-wal");
    const bool hadShm = savefiles::exists(path + "-shm");
    int rc = sql::open(path, SQLITE_OPEN_READWRITE, vfs, &db);
    std::string error;
    CommitStatements fresh;
    // Reading through the new connection proves its journal can be made now.
    if (rc == SQLITE_OK && (sql::exec(db, "SELECT count(*) FROM settings") != SQLITE_OK ||
                            !setUp(db, false, error) || !fresh.prepare(db)))
        rc = sqlite3_extended_errcode(db);
    if (rc != SQLITE_OK) {
        fresh = CommitStatements{};
        sqlite3_close_v2(db);
        savefiles::removeJournalsMadeBy(path, hadWal, hadShm);
        return rc;
    }
    im.stmts = std::move(fresh);
    sqlite3_close_v2(im.db);
    im.db = db;
    im.writable = true;
    watchJournal(im);
    return SQLITE_OK;
}

namespace {

// One open of the save, step by step: each step returns false once the open has failed
// (the report then says why, and it was logged).
struct Opening {
    Opening(const std::string& p, const StoreOptions& o, OpenReport& r, Store::Impl& i)
        : path(p), options(o), report(r), im(i) {}

    const std::string& path;
    const StoreOptions& options;
    OpenReport& report;
    Store::Impl& im;

    std::string detail;  // what went wrong in SQLite's words, logged with the message
    std::string error;
    Inspection in;
    // Journal files found before we look, as opposed to those SQLite makes as it looks.
    bool hadWal = false, hadShm = false;
    // The stamp the main file alone holds, when a journal beside it was looked at.
    std::optional<std::string> mainAlone;
    std::vector<std::string> journalAside;
    std::string journalNote;
    bool frozen = false, diskFull = false;  // read-only: played from, saved once writable
    bool backups = false;
    std::string aside;  // where an unreadable save went
    FileState found = FileState::Trouble;
    std::string reason;

    void logMessage() const {
        eng::log("Store: %s%s", report.message.c_str(),
                 detail.empty() ? "" : (" [" + detail + "]").c_str());
    }
    bool fail(OpenOutcome outcome, const std::string& message) {
        report.outcome = outcome;
        report.message = message;
        logMessage();
        return false;
    }

    bool takeLock() {
        if (path.empty()) return fail(OpenOutcome::Failed, "No save file was given.");
        if (!savefiles::ensureParentFolder(path, error))
            return fail(OpenOutcome::Failed,
                        "Could not open the save " + path + ": " + error + ".");
        switch (im.lock.acquire(path, error)) {
            case savefiles::Lock::Result::HeldElsewhere:
                return fail(OpenOutcome::Refused, refusedMessage(path));
            case savefiles::Lock::Result::Unavailable:
                eng::log("Store: %s; going on without the single-copy lock", error.c_str());
                break;
            case savefiles::Lock::Result::Held:
                break;
        }
        return true;
    }

    // The lock went with a file moved aside, or a new file stands in the save's place.
    bool followLock() {
        if (im.lock.held() && im.lock.follow(path, error) == savefiles::Lock::Result::HeldElsewhere)
            return fail(OpenOutcome::Refused, refusedMessage(path));
        return true;
    }

    // A journal that is not the save's own would be replayed into it: kept aside instead.
    bool setForeignJournalAside() {
        std::string why;
        if (!savefiles::exists(path + "-wal") ||
            (savefiles::journalBelongs(path, why) &&
             journalStampFits(path, options.vfs, mainAlone, why)))
            return true;
        const std::string to =
            savefiles::freeName(path + ".foreign-journal-" + savefiles::timestamp());
        if (!savefiles::moveWithCompanions(path, to, error, true))
            return fail(OpenOutcome::Failed,
                        "The journal " + path + "-wal does not belong to the save (" + why +
                            ") and could not be moved aside (" + error + "). Nothing was changed.");
        for (const char* suffix : {"-wal", "-shm"})
            if (savefiles::exists(to + suffix)) journalAside.push_back(to + suffix);
        journalNote = "The journal " + path + "-wal does not belong to the save (" + why +
                      "), so it was not applied and was moved aside to " + to + "-wal.";
        return true;
    }

    // A read-only folder or a full disk: SQLite cannot make or grow its journal beside the
    // save. Play on from the save as it is, and keep trying to write.
    void lookWithoutWriting() {
        in.close();
        savefiles::removeJournalsMadeBy(path, hadWal, hadShm);
        Inspection ro;
        inspect(path, options.vfs, Access::Frozen, ro);
        if (ro.state == FileState::Good && savefiles::fileSize(path + "-wal") > 0) {
            // A killed run's journal holds its last frames: the game goes on from them.
            Inspection withJournal;
            inspect(path, options.vfs, Access::Private, withJournal);
            if (withJournal.state == FileState::Good) {
                ro.values = std::move(withJournal.values);
                ro.tables = std::move(withJournal.tables);
            } else {
                eng::log(
                    "Store: the journal beside %s cannot be read now (%s); playing on from "
                    "the save without it",
                    path.c_str(), withJournal.detail.c_str());
            }
        }
        if (ro.state != FileState::Good) return;
        detail = "opening for writing: " + in.detail;
        in.state = FileState::Good;
        in.values = std::move(ro.values);
        in.tables = std::move(ro.tables);
        in.db = ro.release();
        mainAlone = ro.stampToken;
        frozen = true;
    }

    // What the file at the save's place is.
    bool look() {
        hadWal = savefiles::exists(path + "-wal");
        hadShm = savefiles::exists(path + "-shm");
        inspect(path, options.vfs, Access::ReadWrite, in);
        // The empty file made for the lock stands for no save at all.
        if (in.state == FileState::Empty && im.lock.madeFile()) in.state = FileState::Missing;
        diskFull = in.state == FileState::Trouble &&
                   (sql::meansDiskFull(in.code) ||
                    ((in.code & 0xff) == SQLITE_IOERR && savefiles::folderIsFull(path)));
        if (in.state == FileState::Trouble && (meansReadOnly(in.code) || diskFull))
            lookWithoutWriting();
        if (in.state != FileState::Trouble) return true;
        detail = in.detail;
        return fail(OpenOutcome::Failed, "Could not open the save " + path + " (" + in.reason +
                                             "). Nothing was changed.");
    }

    // A save that cannot be read, or files left without their save, go aside whole.
    bool setUnreadableAside() {
        const bool stray = hadWal || hadShm;
        backups = anyBackup(path, options.backupsKept);
        const bool setAside = in.state == FileState::Damaged ||
                              (in.state == FileState::Empty && (backups || stray)) ||
                              (in.state == FileState::Missing && stray);
        if (!setAside) return true;
        // Nothing of the old file may be written before it is out of the way.
        in.close();
        if (!hadWal) std::remove((path + "-wal").c_str());
        if (!hadShm) std::remove((path + "-shm").c_str());
        const bool missing = in.state == FileState::Missing;
        detail = missing ? "journal files without their save" : in.detail;
        aside = savefiles::freeName(path + (missing ? ".stray-" : ".damaged-") +
                                    savefiles::timestamp());
        if (!savefiles::moveWithCompanions(path, aside, error, missing))
            return fail(OpenOutcome::Failed, "The save " + path + " could not be read (" +
                                                 in.reason + ") and could not be moved aside (" +
                                                 error + "). Nothing was changed.");
        if (!followLock()) return false;
        for (const char* suffix : {"", "-wal", "-shm"})
            if (savefiles::exists(aside + suffix)) report.setAside.push_back(aside + suffix);
        return true;
    }

    // Without a good save in its place: the newest good backup, else a new game.
    bool useBackupOrBegin() {
        found = in.state;
        reason = in.reason;
        if (found == FileState::Good) {
            report.outcome = OpenOutcome::Opened;
            return true;
        }
        if (found == FileState::Blank) {
            report.outcome = OpenOutcome::Created;
            return true;
        }
        const std::string used = backups ? restoreBackup(path, options, in) : "";
        if (!used.empty()) {
            report.outcome = OpenOutcome::Restored;
            report.restoredFrom = used;
            return true;
        }
        in.close();
        createFresh(path, options.vfs, in);
        if (in.state != FileState::Blank)
            return fail(OpenOutcome::Failed,
                        "Could not create the save " + path + " (" + in.reason + ").");
        report.outcome = found == FileState::Damaged ? OpenOutcome::Replaced : OpenOutcome::Created;
        return true;
    }

    // Plain words for the player about anything that was not simply opened.
    void tellPlayer() {
        std::string& m = report.message;
        const std::string was = found == FileState::Empty ? "empty" : "missing";
        if (found == FileState::Damaged) {
            m = "The save file " + path + " could not be read (" + reason +
                "), so it was moved aside to " + aside + ". ";
            m += report.outcome == OpenOutcome::Restored
                     ? "The game goes on from the backup " + report.restoredFrom + "."
                     : std::string("There was no good backup, so a new game begins.");
        } else if (report.outcome == OpenOutcome::Restored) {
            m = "The save file " + path + " was " + was + ", so the game goes on from the backup " +
                report.restoredFrom + ".";
        }
        if (found != FileState::Damaged && !report.setAside.empty()) {
            std::string list;
            for (const auto& f : report.setAside) list += (list.empty() ? "" : ", ") + f;
            if (m.empty()) m = "The save file " + path + " was " + was + ", so a new game begins.";
            m += " Files left in its place were moved aside: " + list + ".";
        }
        if (!journalNote.empty()) {
            m = journalNote + (m.empty() ? "" : " " + m);
            report.setAside.insert(report.setAside.begin(), journalAside.begin(),
                                   journalAside.end());
        }
        if (!frozen) return;
        if (!m.empty()) m += " ";
        m += diskFull ? "The disk is full, so the game cannot be saved to " + path +
                            " now. Your progress is loaded; saving will be retried."
                      : "The save " + path +
                            " cannot be written (is its folder read-only?). Your progress is "
                            "loaded; saving will be retried.";
    }

    // The file found, restored or made becomes the store's; ready to write, backed up.
    bool finish() {
        const bool blank = in.state == FileState::Blank;
        // What later journals are stamped over: a restored or new file holds no journal yet.
        im.mainToken = found == FileState::Good && mainAlone ? *mainAlone : in.stampToken;
        im.token = in.stampToken;
        im.values = std::move(in.values);
        im.tables = std::move(in.tables);
        im.db = in.release();
        if (!followLock()) return false;
        if (frozen) {
            im.writable = false;
        } else {
            sqlite3_db_config(im.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            if (!setUp(im.db, blank, error))
                return fail(OpenOutcome::Failed,
                            "Could not create the save " + path + " (" + error + ").");
        }
        if (!im.stmts.prepare(im.db))
            return fail(OpenOutcome::Failed,
                        "Could not open the save " + path + " (" + sql::errorText(im.db) + ").");
        watchJournal(im);
        if (report.outcome == OpenOutcome::Opened && !im.values.empty() && !frozen &&
            options.makeBackup)
            makeBackup(im.db, path, options.backupsKept);
        if (!report.message.empty()) logMessage();
        return true;
    }
};

// The empty file made only to be locked goes again if the open fails.
struct MadeFile {
    const std::string& path;
    const savefiles::Lock& lock;
    bool keep = false;
    ~MadeFile() {
        if (!keep && lock.madeFile() && savefiles::fileSize(path) == 0) std::remove(path.c_str());
    }
};

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& path, OpenReport& report,
                                   const StoreOptions& options) {
    report = OpenReport{};
    report.savePath = path;
    std::unique_ptr<Store> store(new Store());
    store->path_ = path;
    Impl& im = *store->impl_;
    im.options = options;
    Opening o{path, options, report, im};
    if (!o.takeLock()) return nullptr;
    MadeFile madeFile{path, im.lock};
    if (!o.setForeignJournalAside() || !o.look() || !o.setUnreadableAside() ||
        !o.useBackupOrBegin())
        return nullptr;
    o.tellPlayer();
    if (!o.finish()) return nullptr;
    if (o.frozen) {
        store->failing_ = true;
        store->lastError_ = o.diskFull ? "the disk is full" : "the save cannot be written";
    }
    madeFile.keep = true;
    return store;
}

}  // namespace eng
