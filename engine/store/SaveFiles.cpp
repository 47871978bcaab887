#include "engine/store/SaveFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace eng::savefiles {

Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
}

Lock::Result Lock::acquire(const std::string& savePath, std::string& error) {
    std::string lockPath = savePath + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + lockPath + ": " + std::strerror(errno);
        // Locking the save itself still keeps a second copy out of a read-only folder.
        fd = ::open(savePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "cannot lock " + lockPath + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

long long fileSize(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(n);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool hasSqliteHeader(const std::string& path) {
    static const char kHeader[16] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char buf[16] = {};
    if (!in.read(buf, sizeof buf)) return false;
    return std::memcmp(buf, kHeader, sizeof buf) == 0;
}

std::string backupPath(const std::string& savePath, int n) {
    return savePath + ".backup" + std::to_string(n);
}

std::string freeName(const std::string& base) {
    auto taken = [](const std::string& p) {
        return exists(p) || exists(p + "-wal") || exists(p + "-shm");
    };
    if (!taken(base)) return base;
    for (int i = 2;; ++i) {
        std::string candidate = base + "-" + std::to_string(i);
        if (!taken(candidate)) return candidate;
    }
}

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool moveWithCompanions(const std::string& path, const std::string& to, std::string& error) {
    // Journals first: a journal left behind would be replayed into whatever file is
    // made at `path` next.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        std::string from = path + suffix;
        std::string dest = to + suffix;
        if (!exists(from)) continue;
        if (exists(dest)) {
            error = dest + " already exists";
            return false;
        }
        if (std::rename(from.c_str(), dest.c_str()) != 0) {
            error = "cannot move " + from + " to " + dest + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool ensureParentFolder(const std::string& path, std::string& error) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot create the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace eng::savefiles
