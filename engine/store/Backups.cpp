/*
 * Lists the numbered backups of a save and puts one back in its place. Both functions judge a file
 * through inspect(), and restoring does so twice: on the backup before anything is touched, and on
 * the finished copy. In between it locks the save, moves the old one aside, renews the lock and
 * copies the pages from the connection that inspect() left open. A failed copy or check leads to
 * moving the old save back.
 */
#include "engine/store/Backups.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/store/Inspect.h"
#include "engine/store/SaveFiles.h"
#include "engine/store/Sqlite.h"

namespace eng {
namespace {

std::time_t modifiedAt(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// Copies every page of `from` into the database at `to`, in one go.
bool copyPages(sqlite3* from, const std::string& to, std::string& error) {
    sqlite3* dest = nullptr;
    int rc = sql::open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "", &dest);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(dest, "main", from, "main");
        if (copy) {
            // -1 asks for all pages in one step. Success there is SQLITE_DONE, not SQLITE_OK, so
            // it is replaced by what finish returns, while a failed step keeps its own code.
            // finish is called either way because it releases the backup object.
            rc = sqlite3_backup_step(copy, -1);
            int done = sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) rc = done;
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    // The text belongs to the connection, so it is read before the close, which is needed even
    // after a failed open.
    if (rc != SQLITE_OK) error = sql::errorText(dest);
    sqlite3_close_v2(dest);
    return rc == SQLITE_OK;
}

std::string when(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

}  // namespace

std::vector<BackupInfo> listBackups(const std::string& savePath, int kept) {
    std::vector<BackupInfo> out;
    for (int n = 1; n <= kept; ++n) {
        BackupInfo b;
        b.number = n;
        b.path = savefiles::backupPath(savePath, n);
        // A gap is skipped without renumbering: with only the first and third file present, the
        // list holds numbers 1 and 3.
        if (!savefiles::exists(b.path)) continue;
        b.madeAt = modifiedAt(b.path);
        Inspection in;
        inspect(b.path, "", Access::ReadOnly, in);
        b.usable = in.state == FileState::Good;
        // inspect() gives a Blank database no reason, hence the fallback words.
        if (!b.usable) b.problem = in.reason.empty() ? "it holds no saved game" : in.reason;
        // Text settings are left out. inspect() can fail after reading some settings, so an
        // unusable backup may still list numbers.
        for (const auto& [key, entry] : in.values)
            if (!std::holds_alternative<std::string>(entry.value))
                b.numbers[key] = asDouble(entry.value);
        out.push_back(std::move(b));
    }
    return out;
}

RestoreReport restoreBackup(const std::string& savePath, int number) {
    RestoreReport report;
    const std::string backup = savefiles::backupPath(savePath, number);
    Inspection source;
    inspect(backup, "", Access::ReadOnly, source);
    if (source.state == FileState::Missing) {
        report.message = "There is no backup " + std::to_string(number) + " of " + savePath + ".";
        return report;
    }
    if (source.state != FileState::Good) {
        report.message = "The backup " + backup + " cannot be used (" +
                         (source.reason.empty() ? "it holds no saved game" : source.reason) +
                         "). Nothing was changed.";
        return report;
    }

    std::string error;
    // Declared at this level so that it outlives the move, the copy and the check.
    savefiles::Lock lock;
    switch (lock.acquire(savePath, error)) {
        case savefiles::Lock::Result::HeldElsewhere:
            report.message = "QRN is running with the save " + savePath +
                             ": quit it first. Nothing was changed.";
            return report;
        case savefiles::Lock::Result::Unavailable:
            report.message =
                "Could not restore into " + savePath + " (" + error + "). Nothing was changed.";
            return report;
        case savefiles::Lock::Result::Held:
            break;
    }

    // The save and its journals go aside together; the empty file made only for the lock
    // is nothing to keep.
    const bool hadSave = !lock.madeFile() || savefiles::exists(savePath + "-wal") ||
                         savefiles::exists(savePath + "-shm");
    if (hadSave) {
        std::string aside =
            savefiles::freeName(savePath + ".before-restore-" + savefiles::timestamp());
        if (!savefiles::moveWithCompanions(savePath, aside, error)) {
            report.message = "Could not move the save " + savePath + " aside (" + error +
                             "). Nothing was changed.";
            return report;
        }
        report.setAside = aside;
        // The file first locked has just been moved away, so the lock is asked for again at
        // savePath before anything is copied there.
        if (lock.follow(savePath, error) != savefiles::Lock::Result::Held) {
            std::rename(aside.c_str(), savePath.c_str());
            report.message = "Could not restore into " + savePath + " (" +
                             (error.empty() ? "the game was started meanwhile" : error) +
                             "). Nothing was changed.";
            report.setAside.clear();
            return report;
        }
    }

    Inspection restored;
    // A failed copy skips inspect(), and `restored` then keeps its initial state, which must not
    // be Good for the failure to be noticed.
    if (copyPages(source.db, savePath, error)) inspect(savePath, "", Access::ReadWrite, restored);
    if (restored.state != FileState::Good) {
        if (error.empty()) error = restored.reason + " " + restored.detail;
        // The connection to the failed copy is closed before its files are removed. A journal left
        // behind could be replayed into the save that is put back next.
        restored.close();
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            std::remove((savePath + suffix).c_str());
        // Put the save back as it was (its place holds only the failed copy).
        if (hadSave) {
            std::remove(savePath.c_str());
            std::string back;
            savefiles::moveWithCompanions(report.setAside, savePath, back);
            report.setAside.clear();
        }
        report.message =
            "Could not restore the backup " + backup + " (" + error + "). Nothing was changed.";
        return report;
    }
    report.ok = true;
    report.message = "The save " + savePath + " now holds backup " + std::to_string(number) +
                     " (made " + when(modifiedAt(backup)) + ").";
    if (hadSave)
        report.message += " The save it replaced was moved aside to " + report.setAside + ".";
    return report;
}

}  // namespace eng
