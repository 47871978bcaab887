#pragma once
// A save as one portable file, for moving a game to another machine or keeping it: every
// stored setting and every row of the small tables, with a format version and a checksum.
// `qrn --export-save` and `qrn --import-save` call the first two, which refuse while a
// game runs on the save; the browser's page the running-save ones below.
#include <map>
#include <string>
#include <variant>

#include "engine/store/Store.h"

namespace eng {

struct PortableReport {
    bool ok = false;
    std::string message;  // one line for the player, either way
    std::string keptAs;   // import: where the save it replaced was kept, if there was one
    // A refusal: why, in a few words ("it is damaged (line 7)"); "" otherwise.
    std::string reason;
    size_t settings = 0, rows = 0;  // what was exported or imported
};

// The newest format this build writes and reads.
inline constexpr int kPortableFormat = 1;

// Writes the save at `savePath` to `file` (replacing it whole, or not at all). A read:
// no backup is made. A save that cannot be read is set aside as at any start, and the
// report says which backup was exported instead. `options` as for Store::open.
PortableReport exportSave(const std::string& savePath, const std::string& file,
                          const StoreOptions& options = {});

// Checks `file` through and through, keeps a copy of the save beside it
// (<save>.before-import-<time>), then puts the file's contents in the save's place in
// one transaction. A file that is damaged, cut short, not ours or from a newer version,
// or an import that fails on the way (a full disk), changes nothing and leaves nothing.
PortableReport importSave(const std::string& savePath, const std::string& file,
                          const StoreOptions& options = {});

// The same two for the save a running game has open, where no second store may open it
// (the browser keeps one copy of the save in memory): the game is paused with its
// leaving steps saved before, and after an import it starts again from the save.
PortableReport exportRunningSave(const Store& store, const std::string& file);
PortableReport importIntoRunningSave(Store& store, const std::string& file);

// What a portable file holds: every setting with its type, and every row of the small
// tables (table -> key -> value).
struct PortableSave {
    std::map<std::string, std::variant<bool, int, float, double, std::string>> settings;
    std::map<std::string, std::map<std::string, std::string>> tables;
};

// Reads a portable file's bytes with every check an import makes (header, format,
// checksum, each line): "" with `out` filled, or why it is not a good save ("it is
// damaged (the checksum does not match)"). For a peer that receives saves, such as the
// online service.
std::string readPortable(const std::string& bytes, PortableSave& out);

}  // namespace eng
