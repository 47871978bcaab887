/*
 * Builds a portable save and returns its bytes. Each call fills a fresh store in a temporary
 * folder of its own, exports it to a file, reads that back and removes the folder. The caller's
 * fill runs after the default values, so it can override them. A store that won't open or a failed
 * export throws.
 */
#include "SaveMaker.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/store/Portable.h"
#include "engine/store/Store.h"
#include "game/economy/GameData.h"

namespace server {

std::string MakeSave(int floor, const std::function<void(eng::Store&)>& fill) {
    // With the process id this keeps folder names apart between threads and processes.
    static std::atomic<int> made{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("qrn-save-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "save.sqlite").string(), file = (dir / "save.qrnsave").string();
    {
        // The scope closes the store before the export opens its file.
        eng::OpenReport report;
        auto store = eng::Store::open(path, report);
        if (!store) throw std::runtime_error(report.message);
        const float gold = floor > 1 ? GameData::UpgradeBuild(floor - 1) + 1 : 10;
        store->setInt("BuildLevel", floor);
        store->setFloat("TotalGold", gold);
        store->setFloat("AllTotalGold", gold);
        store->setFloat("Gold", gold / 2);
        store->setInt("Hack1Level", 1);
        store->setInt("SafeLevel", 1);
        store->setInt("GlobalGem", 10);
        if (fill) fill(*store);
        store->flush();
    }
    const eng::PortableReport out = eng::exportSave(path, file);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove_all(dir);
    if (!out.ok) throw std::runtime_error(out.message);
    return bytes.str();
}

}  // namespace server
