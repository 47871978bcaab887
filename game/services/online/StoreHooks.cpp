/*
 * Builds the online sync's clock and its export, import and summary hooks around one running
 * store, captured by reference, so the store must outlive them. Save bytes travel both ways
 * through a temporary file beside the save, which is removed afterwards. An import answers with
 * text: empty for success, otherwise the reason it failed.
 */
#include "game/services/online/StoreHooks.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/store/Portable.h"
#include "engine/store/Store.h"
#include "game/state/StoredKeys.h"

namespace {

// Beside the save: the portable file goes through the folder the save is in.
std::string Scratch(const eng::Store& store, const char* what) {
    return store.path() + "." + what;
}

}  // namespace

OnlineSync::Hooks StoreHooks(eng::Store& store, GameHooks game) {
    OnlineSync::Hooks h;
    // Copied here because localSummary below moves the same clock out of `game`.
    h.now = game.now;
    h.exportSave = [&store, beforeExport = std::move(game.beforeExport)] {
        if (beforeExport) beforeExport();
        const std::string file = Scratch(store, "upload");
        const eng::PortableReport report = eng::exportRunningSave(store, file);
        std::string bytes;
        // A failed export gives an empty string. The block also closes the file before it is
        // removed.
        if (report.ok) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            bytes = s.str();
        }
        std::remove(file.c_str());
        return bytes;
    };
    h.importSave = [&store, beforeImport = std::move(game.beforeImport),
                    afterImport =
                        std::move(game.afterImport)](const std::string& bytes) -> std::string {
        eng::PortableSave check;
        // Checked before the game is stopped or a file written, so unreadable bytes change
        // nothing.
        if (std::string why = eng::readPortable(bytes, check); !why.empty()) return why;
        const std::string file = Scratch(store, "download");
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << bytes;
            // Flushing brings out a write error, such as a full disk, while the running game is
            // still untouched.
            if (!out.flush()) {
                std::remove(file.c_str());
                return "the cloud's save could not be written beside the save";
            }
        }
        if (beforeImport) beforeImport();
        const eng::PortableReport report = eng::importIntoRunningSave(store, file);
        std::remove(file.c_str());
        if (!report.ok) return report.reason.empty() ? report.message : report.reason;
        if (afterImport) afterImport();
        return "";
    };
    h.localSummary = [&store, now = std::move(game.now)] {
        SaveSummary s;
        // Read at each call, so these are the stored figures, not ones held only in memory.
        s.floor = LoadKey(store, key::BuildLevel);
        s.gold = LoadKey(store, key::TotalGold);
        s.saved = now();
        return s;
    };
    return h;
}
