#include "engine/store/SaveFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace eng::savefiles {

namespace {

// A child made by fork() without exec (SDL shows each message box from one) must not
// keep the lock: it would outlive a killed game and refuse every later start. The child
// lets go of its copy at once; its descriptor then points at /dev/null, so the number
// stays taken until the Lock object in it closes it.
std::atomic<int> gHeldFds[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
std::atomic<int> gNullFd{-1};

void dropHeldLocksInChild() {
    const int null = gNullFd.load();
    for (auto& fd : gHeldFds) {
        const int held = fd.load();
        if (held >= 0 && null >= 0) ::dup2(null, held);
    }
}

void registerHeld(int fd) {
    static std::once_flag once;
    std::call_once(once, [] {
        gNullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        pthread_atfork(nullptr, nullptr, dropHeldLocksInChild);
    });
    for (auto& slot : gHeldFds) {
        int empty = -1;
        if (slot.compare_exchange_strong(empty, fd)) return;
    }
}

void unregisterHeld(int fd) {
    for (auto& slot : gHeldFds) {
        int held = fd;
        if (slot.compare_exchange_strong(held, -1)) return;
    }
}

}  // namespace

Lock::~Lock() {
    if (fd_ >= 0) {
        unregisterHeld(fd_);
        ::close(fd_);
    }
}

namespace {

// Opens the file at `path` for locking, making it if it is missing.
int openForLock(const std::string& path, bool& made, std::string& error) {
    made = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Without blocking: a pipe in the save's place must not hang the start.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            if (fd < 0) error = "cannot open " + path + ": " + std::strerror(errno);
            return fd;
        }
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            made = true;
            return fd;
        }
        if (errno != EEXIST) {
            error = "cannot create " + path + ": " + std::strerror(errno);
            return -1;
        }
        // Made by someone else between the two opens: open theirs.
    }
    error = "cannot open " + path + ": it keeps appearing and disappearing";
    return -1;
}

// Device and inode together identify a file. False once the file behind `fd` was renamed away or
// replaced, and also when either stat fails.
bool sameFile(int fd, const std::string& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

Lock::Result Lock::acquire(const std::string& savePath, std::string& error) {
    bool made = false;
    int fd = openForLock(savePath, made, error);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        // Ours to undo: an empty file made only to be locked, which nobody holds.
        if (made) ::unlink(savePath.c_str());
        error = "cannot lock " + savePath + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    if (fd_ >= 0) {
        unregisterHeld(fd_);
        ::close(fd_);
    }
    fd_ = fd;
    registerHeld(fd_);
    made_ = made;
    return Result::Held;
}

Lock::Result Lock::follow(const std::string& savePath, std::string& error) {
    // This check must come first: flock treats a second open of the same file as another owner, so
    // acquire() would meet our own lock and answer HeldElsewhere.
    if (fd_ >= 0 && sameFile(fd_, savePath)) return Result::Held;
    // acquire() overwrites made_; it is put back so that madeFile() keeps describing the first
    // file, not the replacement.
    bool made = made_;
    Result r = acquire(savePath, error);
    made_ = made;
    return r;
}

namespace {

std::string readLink(const std::string& path) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

bool allDigits(const char* s) {
    if (!*s) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

// Whether process `pid` holds an flock on the file with this device and inode: its
// descriptors' fdinfo list the locks held through them.
bool holdsFlock(const std::string& pid, const std::string& wanted) {
    const std::string folder = "/proc/" + pid + "/fdinfo";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        if (!allDigits(e->d_name)) continue;
        std::ifstream info(folder + "/" + e->d_name);
        for (std::string line; !found && std::getline(info, line);)
            found = line.rfind("lock:", 0) == 0 && line.find(" FLOCK ") != std::string::npos &&
                    line.find(wanted) != std::string::npos;
        if (found) break;
    }
    ::closedir(dir);
    return found;
}

}  // namespace

LockHolder findLockHolder(const std::string& path) {
    LockHolder holder;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return holder;
    char id[64];
    std::snprintf(id, sizeof id, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    DIR* procs = ::opendir("/proc");
    if (!procs) return holder;
    const std::string self = std::to_string(::getpid());
    while (dirent* e = ::readdir(procs)) {
        if (!allDigits(e->d_name) || e->d_name == self || !holdsFlock(e->d_name, id)) continue;
        holder.pid = std::atoi(e->d_name);
        std::ifstream comm(std::string("/proc/") + e->d_name + "/comm");
        std::getline(comm, holder.name);
        const std::string exe = readLink(std::string("/proc/") + e->d_name + "/exe");
        holder.sameProgram = !exe.empty() && exe == readLink("/proc/self/exe");
        break;
    }
    ::closedir(procs);
    return holder;
}

bool exists(const std::string& path) {
    std::error_code ec;
    // Does not follow symlinks, so a dangling link counts as existing and its name as taken. A
    // path that cannot be examined reads as absent.
    return fs::exists(fs::symlink_status(path, ec));
}

long long fileSize(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long long>(n);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // Follows symlinks, unlike exists(): a link to a regular file passes.
    return fs::is_regular_file(path, ec);
}

bool hasSqliteHeader(const std::string& path) {
    static const char kHeader[16] = "SQLite format 3";  // with its NUL: 16 bytes
    std::ifstream in(path, std::ios::binary);
    char buf[16] = {};
    // A file shorter than 16 bytes, such as the empty one made for locking, has no header.
    if (!in.read(buf, sizeof buf)) return false;
    return std::memcmp(buf, kHeader, sizeof buf) == 0;
}

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A database header's page size (1 stands for 65536); 0 if `h` is not a header.
uint32_t headerPageSize(const unsigned char* h) {
    if (std::memcmp(h, "SQLite format 3", 16) != 0) return 0;
    // Stored high byte first: bytes 0x10 0x00 give 4096. 65536 does not fit in two bytes, hence
    // the special 1.
    uint32_t size = uint32_t(h[16]) << 8 | h[17];
    return size == 1 ? 65536 : size;
}

constexpr size_t kDbHeader = 100, kWalHeader = 32, kFrameHeader = 24;
// An offset into the database header. Page 1 begins with that header, so the same offset serves
// for a page 1 image in the journal.
constexpr size_t kApplicationIdAt = 68;

}  // namespace

bool journalBelongs(const std::string& savePath, std::string& why) {
    std::ifstream db(savePath, std::ios::binary);
    std::ifstream wal(savePath + "-wal", std::ios::binary);
    unsigned char dbHead[kDbHeader], walHead[kWalHeader];
    // Nothing to compare with: what opening makes of the save decides.
    if (!db.read(reinterpret_cast<char*>(dbHead), kDbHeader) ||
        !wal.read(reinterpret_cast<char*>(walHead), kWalHeader))
        return true;
    const uint32_t pageSize = headerPageSize(dbHead);
    // The lowest bit of the magic is masked off, so 0x377f0682 and 0x377f0683 are both accepted.
    const uint32_t magic = bigEndian32(walHead);
    // SQLite ignores a journal with a header it does not know, and so may we.
    if (pageSize == 0 || (magic & ~1u) != 0x377f0682 || bigEndian32(walHead + 4) != 3007000)
        return true;
    const uint32_t walPageSize = bigEndian32(walHead + 8);
    if (walPageSize != pageSize) {
        why = "its pages are " + std::to_string(walPageSize) + " bytes, the save's " +
              std::to_string(pageSize);
        return false;
    }
    // The frames SQLite would apply carry the header's salts; among them, an image of page 1
    // says which database the journal was written for.
    const uint32_t dbAppId = bigEndian32(dbHead + kApplicationIdAt);
    // One frame is its header plus one page: 24 + 4096 = 4120 bytes for 4096-byte pages. A frame
    // cut short at the end of the file fails the read and ends the loop.
    std::vector<unsigned char> frame(kFrameHeader + walPageSize);
    while (wal.read(reinterpret_cast<char*>(frame.data()),
                    static_cast<std::streamsize>(frame.size()))) {
        // The salts are bytes 8 to 15 of a frame and 16 to 23 of the journal header. The first
        // mismatch marks leftovers of an earlier use of the journal, so the walk stops there.
        if (std::memcmp(frame.data() + 8, walHead + 16, 8) != 0) break;
        // A frame starts with its page number; only page 1 carries a database header to compare.
        if (bigEndian32(frame.data()) != 1) continue;
        const unsigned char* page = frame.data() + kFrameHeader;
        const uint32_t appId = bigEndian32(page + kApplicationIdAt);
        // An id of 0 in the save says nothing about its owner, so then only the page header is
        // compared.
        if (headerPageSize(page) != pageSize || (dbAppId != 0 && appId != dbAppId)) {
            why = "it was written for another database";
            return false;
        }
    }
    return true;
}

void removeJournalsMadeBy(const std::string& savePath, bool hadWal, bool hadShm) {
    if (!hadShm) std::remove((savePath + "-shm").c_str());
    // A missing -wal has size -1, so only an existing, empty one is removed.
    if (!hadWal && fileSize(savePath + "-wal") == 0) std::remove((savePath + "-wal").c_str());
}

bool folderIsFull(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    struct statvfs st {};
    // A bare file name has no parent part and lives in the current folder. If statvfs fails the
    // folder is not reported as full.
    return ::statvfs(folder.empty() ? "." : folder.c_str(), &st) == 0 && st.f_bavail == 0;
}

std::string backupPath(const std::string& savePath, int n) {
    return savePath + ".backup" + std::to_string(n);
}

std::string freeName(const std::string& base) {
    auto taken = [](const std::string& p) {
        return exists(p) || exists(p + "-wal") || exists(p + "-shm");
    };
    if (!taken(base)) return base;
    // The plain name counts as the first, so numbering starts at 2. If only <base>-wal is left
    // over, <base> is taken and <base>-2 is tried.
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

bool moveWithCompanions(const std::string& path, const std::string& to, std::string& error,
                        bool journalsOnly) {
    // Journals first: a journal left behind would be replayed into whatever file is
    // made at `path` next.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        // The empty suffix is the database itself, last in the list.
        if (journalsOnly && !*suffix) break;
        std::string from = path + suffix;
        std::string dest = to + suffix;
        if (!exists(from)) continue;
        // rename() would silently replace an existing file, so the target is checked first.
        if (exists(dest)) {
            error = dest + " already exists";
            return false;
        }
        if (std::rename(from.c_str(), dest.c_str()) != 0) {
            const int why = errno;  // before anything else can change it
            error = "cannot move ";
            error += from;
            error += " to ";
            error += dest;
            error += ": ";
            error += std::strerror(why);
            return false;
        }
    }
    return true;
}

bool writeWhole(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temp = path + ".part";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Left by an interrupted write, or planted: the name goes, whatever it points at
        // stays untouched.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), flags, 0644);
    }
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    int why = 0;
    while (done < bytes.size() && why == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            why = n == 0 ? ENOSPC : errno;
        }
    }
    if (::close(fd) != 0 && why == 0) why = errno;
    if (why != 0) {
        ::unlink(temp.c_str());
        error = "cannot write " + temp + ": " +
                (why == ENOSPC ? std::string("the disk is full") : std::strerror(why));
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        error = "cannot put " + temp + " in place of " + path + ": " + std::strerror(err);
        return false;
    }
    return true;
}

bool ensureParentFolder(const std::string& path, std::string& error) {
    fs::path parent = fs::path(path).parent_path();
    // A bare file name needs no folder made. A folder that already exists is no error below.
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
