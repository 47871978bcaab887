#pragma once
// The game's stored settings: a persistent map from text keys to typed values,
// kept in one SQLite file.
//
// Reads and writes go to an in-memory copy, so a get costs the same whatever the
// save's size and a set is visible to every later get at once. What a frame set is
// committed to disk in one transaction by endFrame(), which the director calls after
// every frame; flush() commits at once. A kill at any moment leaves a readable save
// holding every frame whose endFrame() returned.
//
// A write that fails (disk full, read-only folder, I/O error) leaves the old save as
// it was; the values stay in memory and are written at a later frame end. The problem
// listener hears about it once when saving starts failing and once when it works
// again. Nothing here throws.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace eng {

enum class OpenOutcome {
    Opened,    // the save was read as it was
    Created,   // there was no save yet: a new, empty one
    Restored,  // the save could not be read (set aside) or was missing; a backup was used
    Replaced,  // the save could not be read (set aside) and no good backup: a new, empty one
    Refused,   // another running copy of the game holds this save
    Failed,    // the save could not be opened at all (see message); nothing was changed
};

struct OpenReport {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string savePath;
    std::vector<std::string> setAside;  // files moved aside, kept with their bytes
    std::string restoredFrom;           // the backup used, if any
    // Plain words for the player; empty when there is nothing to tell (Opened, Created).
    std::string message;
    bool ok() const { return outcome != OpenOutcome::Refused && outcome != OpenOutcome::Failed; }
};

struct StoreOptions {
    // Backups made at open and kept beside the save as <save>.backup1 (newest) .. N.
    int backupsKept = 3;
    // Whether opening makes a new backup (and so rotates the old ones). A command that
    // only reads the save, or keeps a copy of its own, makes none.
    bool makeBackup = true;
    // After a failed write, frame ends wait this long before trying again (flush()
    // always tries). Seconds.
    double retryInterval = 1.0;
    // SQLite VFS to use; empty = the default. Tests inject faults through this.
    std::string vfs;
};

class Store {
  public:
    // Opens (or creates) the save at `path`: takes the lock beside it, checks the
    // file, sets a damaged one aside, restores a backup if needed and makes a new
    // backup. Returns null when report.ok() is false; report.message says why.
    static std::unique_ptr<Store> open(const std::string& path, OpenReport& report,
                                       const StoreOptions& options = {});
    // A store that lives only in memory (nothing is written). For tools and tests.
    static std::unique_ptr<Store> inMemory();

    ~Store();  // commits what is pending, then releases the lock
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // An absent key reads false, 0, 0.0, "". A key stored as another type is
    // converted (numbers to and from each other; a string is parsed as a number).
    bool getBool(std::string_view key) const;
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    double getDouble(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool has(std::string_view key) const;

    // Floats and doubles round-trip bit for bit (infinities, -0); NaN reads back as NaN.
    void setBool(std::string_view key, bool v);
    void setInt(std::string_view key, int v);
    void setFloat(std::string_view key, float v);
    void setDouble(std::string_view key, double v);
    void setString(std::string_view key, std::string_view v);

    // Small tables of their own beside the settings (achievements, scores): text rows by
    // text key, read at open and written in the same transaction as the settings. A
    // table name is 1 to 32 of a-z, 0-9 and '_'; a call with another name is logged and
    // ignored, so no name can reach SQL.
    static bool validTableName(std::string_view table);
    void setRow(std::string_view table, std::string_view key, std::string_view value);
    void eraseRow(std::string_view table, std::string_view key);
    bool getRow(std::string_view table, std::string_view key, std::string& value) const;
    // Every row of a table, ordered by key; empty for a table never written.
    std::vector<std::pair<std::string, std::string>> rows(std::string_view table) const;

    // Commits everything set since the last commit, in one transaction, once any
    // retry wait has passed. Returns false if a write failed (values are kept).
    bool endFrame();
    // The same, now, ignoring the retry wait.
    bool flush();
    // Commits now, then moves the journal's pages into the save and empties the journal,
    // so that the save file alone holds every value (a copy of the file kept elsewhere,
    // as the browser keeps it, stays whole and small). False if either step fails.
    bool checkpoint();
    // Keeps flushing, a tenth of a second apart, until it works or `seconds` have passed:
    // for the last save before the process ends.
    bool flushRetrying(double seconds);

    // Called on the main thread from endFrame()/flush(): once when saving starts to
    // fail, once when it works again.
    void setProblemListener(std::function<void(const std::string& plainMessage)> listener);
    bool isSaving() const { return !failing_; }                  // false while writes fail
    const std::string& lastError() const { return lastError_; }  // "" after a good write
    size_t pendingCount() const;                   // keys and rows set but not yet on disk
    std::vector<std::string> pendingKeys() const;  // the same keys, sorted

    const std::string& path() const { return path_; }

    struct Impl;

  private:
    friend struct PortableAccess;  // the portable file's export and import
    Store();
    bool commit();

    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::function<void(const std::string&)> listener_;
    bool failing_ = false;
    std::string lastError_;
};

// The per-user save file: SDL_GetPrefPath("QRN", "qrn") + "save.sqlite" (these names
// never change once released). Empty, with a log line, if there is no such folder.
std::string defaultSavePath();

}  // namespace eng
