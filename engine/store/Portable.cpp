/*
 * Turns a save into a text file and back. Exporting writes the values held in memory as one line
 * per setting or row, between a header with a format number and a checksum. Importing runs the
 * other way: the file is read and parsed completely into a Contents before a save is touched, then
 * a checked copy of the old save is made, then one transaction swaps the data. The command
 * versions open the save themselves, while the running-save versions work on the Store they are
 * given; both pairs share the same helpers. The escaping, type words and checksum form must stay
 * matched between portableText and parse, or exports stop importing.
 */
#include "engine/store/Portable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Numbers.h"
#include "engine/store/Inspect.h"
#include "engine/store/StoreImpl.h"

namespace eng {

// Reaches through a Store to its Impl. The reference is borrowed, so the functions below keep
// their Store alive until they have finished with it.
struct PortableAccess {
    static Store::Impl& of(Store& s) { return *s.impl_; }
    static const Store::Impl& of(const Store& s) { return *s.impl_; }
};

namespace {

constexpr const char* kHeader = "QRN portable save";
// Bounds on what an import reads, far above any real save.
constexpr size_t kMaxFileBytes = 16u << 20;
// Measured on the field as it stands in the file, so a byte written as %XX counts as three.
constexpr size_t kMaxFieldBytes = 64u << 10;
// The header and format lines count towards this, the checksum line does not: at most 199998
// settings and rows are accepted.
constexpr size_t kMaxLines = 200000;

// The common reflected CRC-32, as zlib computes it: "123456789" gives cbf43926. The table is built
// on the first call and shared by later ones. Changing the start value or the final inversion
// would make existing exports fail their check.
uint32_t crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Fields are separated by spaces; a space, a control byte or '%' inside one is %XX.
std::string escape(std::string_view s) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte from 0x80 up would be negative as a plain char on many platforms:
    // it would pass the test below and index kHex out of range. As it is, UTF-8 text is copied
    // unchanged.
    for (unsigned char c : s) {
        // A raw space would add a field and a raw newline would end the line, while '%' has to be
        // escaped for unescape to tell it from its own mark. "a b%" becomes "a%20b%25".
        if (c <= 0x20 || c == '%' || c == 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Undoes escape, and also accepts lower-case digits and bytes that did not need escaping ("%41" is
// "A"). On false, `out` holds the part read so far and must not be used.
bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the '%': in "%4", i is 0 and the size 2, so this refuses before
        // the read below could pass the end.
        if (i + 2 >= s.size()) return false;
        unsigned v = 0;
        auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        // Parsing stops at the first character that is not a hex digit, so "%4G" ends one short
        // and is refused.
        if (ec != std::errc() || end != s.data() + i + 3) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

// Succeeds only if the number takes up the whole field. For integers, "12x", "", "+5" and a value
// too large for T all fail, since from_chars skips no spaces and takes no plus sign.
template <class T>
bool parseWhole(std::string_view s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return parseNumberText(s, out);
    } else {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

// The type words must be the ones typeName gives on export. A word not listed here is an error,
// and `out` is left as it was whenever the result is false.
bool parseValue(std::string_view type, const std::string& text, StoredValue& out) {
    if (type == "bool") {
        if (text != "true" && text != "false") return false;
        out = text == "true";
    } else if (type == "int") {
        int n = 0;
        if (!parseWhole(text, n)) return false;
        out = n;
    } else if (type == "float") {
        // "nan", "inf" and "-0" read back as written.
        float f = 0;
        if (!parseWhole(text, f)) return false;
        out = f;
    } else if (type == "double") {
        double d = 0;
        if (!parseWhole(text, d)) return false;
        out = d;
    } else if (type == "string") {
        out = text;
    } else {
        return false;
    }
    return true;
}

// What parse gathers. `rows` is the total over all the tables, kept apart because the tables are
// nested; replaceAll moves both maps out, so counts for a report must be taken before it runs.
struct Contents {
    StoreMap values;
    StoreTables tables;
    size_t rows = 0;
};

// Empty fields are kept: an empty string setting ends in a space, "setting name string ", and
// still gives four fields. A doubled space therefore adds a field and gets the line refused. The
// views point into `line` and die when it changes.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// The whole file checked; "" when it is good, else why not (for "...: <why>").
std::string parse(const std::string& bytes, Contents& out) {
    // A test for "starts with". The newline is part of it, so a file whose line ends were turned
    // into CRLF is refused here.
    if (bytes.rfind(std::string(kHeader) + "\n", 0) != 0) return "it is not a QRN save export";
    // The checksum line is the last, over every byte before it.
    if (bytes.empty() || bytes.back() != '\n') return "it is cut short";
    // The search starts before the final newline, to find the one ending the line above. With the
    // header alone there is none: npos + 1 wraps to 0, and `last` becomes the whole 17-character
    // header, which the next test refuses.
    const size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    const std::string_view last(bytes.data() + lastStart + 1, bytes.size() - lastStart - 2);
    if (last.rfind("checksum ", 0) != 0) return "it is cut short (no checksum at its end)";
    uint32_t expected = 0;
    auto hex = last.substr(9);
    // Exactly eight digits, as "%08x" writes them, so a checksum that lost a digit is not taken
    // for a smaller number.
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), expected, 16);
    if (ec != std::errc() || end != hex.data() + hex.size() || hex.size() != 8)
        return "its checksum line is damaged";
    // Keeps the newline before the checksum line: the sum was taken with it.
    const std::string body = bytes.substr(0, lastStart + 1);

    std::istringstream in(body);
    std::string line;
    std::getline(in, line);  // the header
    if (!std::getline(in, line) || line.rfind("format ", 0) != 0) return "it is damaged";
    int format = 0;
    if (!parseWhole(std::string_view(line).substr(7), format) || format < 1)
        return "it is damaged (format line)";
    // Asked before the checksum is compared, so a file of a higher format is reported as newer
    // even if its checksum would not match.
    if (format > kPortableFormat) return "it was made by a newer version of QRN";
    if (crc32(body) != expected) return "it is damaged (the checksum does not match)";

    size_t lines = 2;
    std::string key, table, value;
    while (std::getline(in, line)) {
        if (++lines > kMaxLines) return "it is far too large for a save";
        const auto f = split(line);
        const std::string where = " (line " + std::to_string(lines) + ")";
        for (auto field : f)
            if (field.size() > kMaxFieldBytes) return "it is damaged" + where;
        // For example "setting music%20volume int 7" stores the int 7 under "music volume". An
        // empty key is refused for a setting, but allowed for a row.
        if (f.size() == 4 && f[0] == "setting") {
            if (!unescape(f[1], key) || key.empty() || !unescape(f[3], value))
                return "it is damaged" + where;
            StoredValue v;
            if (!parseValue(f[2], value, v)) return "it is damaged" + where;
            // emplace does not overwrite, so a repeated key is caught here instead of one of its
            // two values silently winning.
            if (!out.values.emplace(key, StoreEntry{std::move(v), false}).second)
                return "it is damaged (a setting twice)" + where;
        } else if (f.size() == 4 && f[0] == "row") {
            // replaceAll puts the table name into SQL text, where it cannot be bound as a value,
            // so it has to pass validTableName before it is stored.
            if (!unescape(f[1], table) || !Store::validTableName(table) || !unescape(f[2], key) ||
                !unescape(f[3], value))
                return "it is damaged" + where;
            if (!out.tables[table].emplace(key, value).second)
                return "it is damaged (a row twice)" + where;
            ++out.rows;
        } else {
            // An unknown first word, a wrong number of fields and a blank line all end here;
            // nothing is skipped.
            return "it is damaged" + where;
        }
    }
    return "";
}

// Fills `bytes` with the whole file, or gives the reason in `why`. An empty file counts as read;
// parse then refuses it for its missing header.
bool readFile(const std::string& path, std::string& bytes, std::string& why) {
    // Without blocking: a pipe with no writer must not hang the command.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "there is no such file" : "it cannot be read";
        return false;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file read
    // below even if the name is given to another one meanwhile.
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = "it cannot be read";
    } else if (S_ISDIR(st.st_mode)) {
        why = "it is a folder, not a file";
        ok = false;
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file (a pipe or a device?)";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        why = "it is far too large for a save";
        ok = false;
    }
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before the size seen above: it shrank, and the short count
            // is reported below.
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ok = done == bytes.size();
        if (!ok) why = "it changed while it was read";
    }
    ::close(fd);
    return ok;
}

// Opens the save for a command: refused while a game runs on it. No backup is made: an
// export only reads, an import keeps a copy of its own.
std::unique_ptr<Store> openForCommand(const std::string& savePath, StoreOptions options,
                                      PortableReport& report, const char* nothing,
                                      OpenReport& open) {
    options.makeBackup = false;
    auto store = Store::open(savePath, open, options);
    if (!store) {
        report.message =
            open.outcome == OpenOutcome::Refused
                ? "QRN is running with the save " + savePath + ": quit it first. " + nothing
                : open.message + " " + nothing;
    }
    return store;
}

// Runs one statement with text arguments, numbered from 1. SQLITE_STATIC makes no copies, so
// `args` must outlive the statement, as it does here. A finished run is returned as SQLITE_OK so
// that replaceAll can test a single code.
int bindRun(sqlite3* db, const std::string& sql, const std::vector<std::string>& args) {
    sql::Stmt s(db, sql);
    if (!s) return sqlite3_extended_errcode(db);
    for (size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(s.get(), static_cast<int>(i + 1), args[i].data(),
                          static_cast<int>(args[i].size()), SQLITE_STATIC);
    const int rc = s.run();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Everything the save holds becomes `c`, in one transaction.
bool replaceAll(Store::Impl& im, Contents& c, std::string& error) {
    sqlite3* db = im.db;
    // Takes the write lock at once, so a busy database fails here, before anything is deleted.
    // From here on each step runs only while `rc` is SQLITE_OK, and the first failure falls
    // through to the rollback.
    int rc = sql::exec(db, "BEGIN IMMEDIATE");
    std::vector<std::string> old;
    if (rc == SQLITE_OK) {
        // The names are collected first and the query ends with this block: SQLite refuses to drop
        // a table while a query is still reading the schema.
        sql::Stmt names(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        while (names && sqlite3_step(names.get()) == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0));
            std::string name = n ? n : "";
            // Both tests must hold, so `settings` and tables without the prefix are not dropped.
            // What passes is also fit to be quoted into the DROP below.
            if (name.rfind(std::string(kTablePrefix), 0) == 0 &&
                Store::validTableName(name.substr(kTablePrefix.size())))
                old.push_back(name);
        }
    }
    if (rc == SQLITE_OK) rc = sql::exec(db, "DELETE FROM settings");
    for (size_t i = 0; rc == SQLITE_OK && i < old.size(); ++i)
        rc = sql::exec(db, ("DROP TABLE \"" + old[i] + "\"").c_str());
    for (auto it = c.values.begin(); rc == SQLITE_OK && it != c.values.end(); ++it) {
        sqlite3_stmt* s = im.stmts.upsert.get();
        // Bound without a copy: the key belongs to `c.values`, which stays in place until after
        // the commit.
        sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        bindValue(s, 2, 3, it->second.value);
        rc = im.stmts.upsert.run() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    for (auto t = c.tables.begin(); rc == SQLITE_OK && t != c.tables.end(); ++t) {
        const std::string name = "\"" + std::string(kTablePrefix) + t->first + "\"";
        // The old tables were dropped above, so each one is set up anew before its rows go in.
        rc = sql::exec(db, rowsTableSql(t->first).c_str());
        for (auto r = t->second.begin(); rc == SQLITE_OK && r != t->second.end(); ++r)
            rc = bindRun(db, "INSERT INTO " + name + "(key, value) VALUES(?1, ?2)",
                         {r->first, r->second});
    }
    if (rc == SQLITE_OK) rc = sql::exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        // The text is taken before the rollback, which would replace the connection's last error
        // with its own result.
        error = sql::errorText(db);
        // SQLite may already have rolled back by itself, on a full disk for instance, and a failed
        // BEGIN opened nothing. Autocommit is on again in both cases and a ROLLBACK would be an
        // error.
        if (!sqlite3_get_autocommit(db)) sql::exec(db, "ROLLBACK");
        return false;
    }
    // Memory follows only once the commit has succeeded, so a failed import leaves the maps
    // matching the database. Pending changes belong to the values just replaced and must not
    // outlive them.
    im.pending.clear();
    im.pendingRows.clear();
    im.values = std::move(c.values);
    im.tables = std::move(c.tables);
    return true;
}

}  // namespace

namespace {

// Every setting (sorted by key) and row of `im` as a portable file.
std::string portableText(const Store::Impl& im, size_t& rows) {
    std::string out = std::string(kHeader) + "\nformat " + std::to_string(kPortableFormat) + "\n";
    // Pointers into `im.values`, to sort without copying; the map must not change while they are
    // in use.
    std::vector<const StoreMap::value_type*> sorted;
    for (const auto& e : im.values) sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    rows = 0;
    for (const auto* e : sorted)
        out += "setting " + escape(e->first) + " " + typeName(e->second.value) + " " +
               escape(valueText(e->second.value)) + "\n";
    for (const auto& [table, entries] : im.tables) {
        for (const auto& [key, value] : entries) {
            out += "row " + escape(table) + " " + escape(key) + " " + escape(value) + "\n";
            ++rows;
        }
    }
    char sum[32];
    // The sum covers all the text so far, including its last newline, and is taken before its own
    // line is added. Padding matters: 0x1a2b is written as 00001a2b, since parse insists on eight
    // digits.
    std::snprintf(sum, sizeof sum, "checksum %08x\n", crc32(out));
    out += sum;
    return out;
}

// The import's second half, on an open save: a copy of it kept, then `contents` in its
// place in one transaction.
void importInto(Store::Impl& im, const std::string& savePath, const std::string& file,
                Contents& contents, const OpenReport& open, PortableReport& report) {
    const char* nothing = "The save was not changed.";
    if (!im.db || !im.writable) {
        report.message = "The save " + savePath + " cannot be written now. " + nothing;
        return;
    }
    std::string error;
    // A save with no settings and no tables has nothing worth keeping, so no copy is made and
    // `keptAs` stays "".
    if (!im.values.empty() || !im.tables.empty()) {
        const std::string kept =
            savefiles::freeName(savePath + ".before-import-" + savefiles::timestamp());
        // Starts out as Trouble, so when vacuumInto fails and inspect is skipped, the test below
        // still takes the failure path.
        Inspection check;
        if (vacuumInto(im.db, kept, error)) inspect(kept, "", Access::Frozen, check);
        if (check.state != FileState::Good) {
            // The connection inspect may have left open is closed before its file is removed.
            check.close();
            std::remove(kept.c_str());
            // `error` is filled when the copying failed; if it is empty, the copy was made but did
            // not pass inspection, and the reason comes from there.
            report.message = "Could not keep a copy of the save " + savePath +
                             " before importing (" + (error.empty() ? check.reason : error) +
                             "). " + nothing;
            return;
        }
        report.keptAs = kept;
    }
    // Counted now, because a successful replaceAll moves the maps out of `contents`.
    const size_t settings = contents.values.size(), rows = contents.rows;
    if (!replaceAll(im, contents, error)) {
        // The save is as it was: its copy is not needed.
        if (!report.keptAs.empty()) std::remove(report.keptAs.c_str());
        // The report must not name a copy that has just been removed.
        report.keptAs.clear();
        report.message = "Could not import into " + savePath + " (" + error + "). " + nothing;
        if (!open.message.empty()) report.message += " " + open.message;
        return;
    }
    report.ok = true;
    report.settings = settings;
    report.rows = rows;
    report.message = "The save " + savePath + " now holds " + file + " (" +
                     std::to_string(settings) + " settings, " + std::to_string(rows) +
                     " achievements and scores).";
    if (!report.keptAs.empty())
        report.message += " The save it replaced was kept as " + report.keptAs + ".";
    if (!open.message.empty()) report.message += " " + open.message;
}

// Reads and checks `file`; false with the report's refusal filled in.
bool readChecked(const std::string& file, Contents& contents, PortableReport& report) {
    std::string bytes, why;
    // parse runs only if the read succeeded, and `why` comes from whichever of the two failed.
    // After a failure `contents` may hold part of the file, so callers return at once.
    if (readFile(file, bytes, why) && (why = parse(bytes, contents)).empty()) return true;
    report.reason = why;
    report.message = "Cannot import " + file + ": " + why + ". The save was not changed.";
    return false;
}

}  // namespace

// Writes the values the open Store holds in memory, with no query and no second connection.
PortableReport exportRunningSave(const Store& store, const std::string& file) {
    PortableReport report;
    const Store::Impl& im = PortableAccess::of(store);
    size_t rows = 0;
    const std::string out = portableText(im, rows);
    if (std::string error; !savefiles::writeWhole(file, out, error)) {
        report.reason = error;
        report.message = "Could not write " + file + " (" + error + "). Nothing was written.";
        return report;
    }
    report.ok = true;
    report.settings = im.values.size();
    report.rows = rows;
    report.message = "Exported the save " + store.path() + " to " + file + " (" +
                     std::to_string(im.values.size()) + " settings, " + std::to_string(rows) +
                     " achievements and scores).";
    return report;
}

// The file is checked before the store is touched. The empty OpenReport means no message about
// opening is added, as nothing was opened here. The store's own maps change along with its
// database.
PortableReport importIntoRunningSave(Store& store, const std::string& file) {
    PortableReport report;
    Contents contents;
    if (!readChecked(file, contents, report)) return report;
    importInto(PortableAccess::of(store), store.path(), file, contents, OpenReport{}, report);
    return report;
}

PortableReport exportSave(const std::string& savePath, const std::string& file,
                          const StoreOptions& options) {
    PortableReport report;
    const char* nothing = "Nothing was written.";
    // Asked before opening, since Store::open can end in Created: a mistyped path stops here
    // instead.
    if (!savefiles::exists(savePath)) {
        report.message = "There is no save at " + savePath + " to export. " + nothing;
        return report;
    }
    OpenReport open;
    auto store = openForCommand(savePath, options, report, nothing, open);
    if (!store) return report;
    // With these outcomes the store just opened holds no game to export, and writing it out would
    // replace `file` with an empty save.
    if (open.outcome == OpenOutcome::Replaced || open.outcome == OpenOutcome::Created) {
        report.message =
            (open.message.empty() ? "The save " + savePath + " holds no game." : open.message) +
            " " + nothing;
        return report;
    }
    Store::Impl& im = PortableAccess::of(*store);
    size_t rows = 0;
    const std::string out = portableText(im, rows);
    // Written beside, then put in place: a failed write leaves any old file as it was.
    if (std::string error; !savefiles::writeWhole(file, out, error)) {
        report.message = "Could not write " + file + " (" + error + "). " + nothing;
        return report;
    }
    report.ok = true;
    // After a restore the values came from a backup, so the message names that backup and not the
    // save.
    const std::string what = open.outcome == OpenOutcome::Restored
                                 ? "the backup " + open.restoredFrom
                                 : "the save " + savePath;
    report.message = "Exported " + what + " to " + file + " (" + std::to_string(im.values.size()) +
                     " settings, " + std::to_string(rows) + " achievements and scores).";
    if (open.outcome == OpenOutcome::Restored) report.message += " " + open.message;
    return report;
}

std::string readPortable(const std::string& bytes, PortableSave& out) {
    // These bytes did not come through readFile, so its size limit is applied here as well.
    if (bytes.size() > kMaxFileBytes) return "it is far too large for a save";
    Contents contents;
    if (std::string why = parse(bytes, contents); !why.empty()) return why;
    // Cleared only after parse has accepted everything: on a refusal the caller's `out` is as it
    // was.
    out = PortableSave{};
    for (auto& [key, entry] : contents.values) out.settings.emplace(key, std::move(entry.value));
    for (auto& [table, rows] : contents.tables)
        out.tables[table] = std::map<std::string, std::string>(rows.begin(), rows.end());
    return "";
}

PortableReport importSave(const std::string& savePath, const std::string& file,
                          const StoreOptions& options) {
    PortableReport report;
    Contents contents;
    // The file comes first: a bad one is refused without the save being opened at all. A missing
    // save, unlike in exportSave, is not refused here.
    if (!readChecked(file, contents, report)) return report;
    OpenReport open;
    auto store = openForCommand(savePath, options, report, "The save was not changed.", open);
    if (!store) return report;
    importInto(PortableAccess::of(*store), savePath, file, contents, open, report);
    return report;
}

}  // namespace eng
