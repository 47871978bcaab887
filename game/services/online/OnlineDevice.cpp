#include "game/services/online/OnlineDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/PlayerName.h"

std::string OnlineDevicePath(const std::string& savePath) {
    // Named after its save: two saves in one folder are two devices with clouds of their own.
    return savePath + ".online";
}

bool LoadOnlineDevice(const std::string& file, OnlineDevice& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    OnlineDevice d;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos || line.size() > 600) {
            why = file + " is damaged (line " + std::to_string(lineNumber) + ")";
            return false;
        }
        const std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        if (k == "enabled")
            d.enabled = v == "1";
        else if (k == "consented")
            d.consented = v == "1";
        else if (k == "url")
            d.url = v;
        else if (k == "device")
            d.device = v;
        else if (k == "token")
            d.token = v;
        else if (k == "agreed")
            d.agreedVersion = std::strtoll(v.c_str(), nullptr, 10);
        else if (k == "agreedHash")
            d.agreedHash = v;
        else if (k == "name")
            d.name = eng::CleanPlayerName(v);  // one edited by hand to nonsense is dropped
        else if (k == "sentName")
            d.sentName = v;
    }
    out = d;
    return true;
}

bool SaveOnlineDevice(const std::string& file, const OnlineDevice& d, std::string& why) {
    std::ostringstream s;
    s << "enabled=" << (d.enabled ? 1 : 0) << "\nconsented=" << (d.consented ? 1 : 0)
      << "\nurl=" << d.url << "\ndevice=" << d.device << "\ntoken=" << d.token
      << "\nagreed=" << d.agreedVersion << "\nagreedHash=" << d.agreedHash << "\nname=" << d.name
      << "\nsentName=" << d.sentName << "\n";
    // Made new and owner-only from its first byte, then renamed into place: the token is
    // never readable by others, and a failed write leaves the old file as it was.
    const std::string part = file + ".part", bytes = s.str();
    ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot write " + part;
        return false;
    }
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(part.c_str(), file.c_str()) != 0) {
        ::unlink(part.c_str());
        why = "cannot write " + file;
        return false;
    }
    return true;
}
