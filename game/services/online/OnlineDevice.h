#pragma once
// What this device keeps of its online play, in a file of its own beside the save
// ("<save>.online"), never in the save itself: the save goes to the cloud and into exported
// files, and the device's token must go to neither. The file is readable by its owner only.
#include <cstdint>
#include <string>

struct OnlineDevice {
    bool enabled = false;       // the player switched online play on
    bool consented = false;     // and agreed to what is sent
    std::string url;            // the service, "http(s)://host[:port]"
    std::string device, token;  // this device's credentials; the token is a secret
    int64_t agreedVersion = 0;  // the cloud's version this device last agreed with
    std::string agreedHash;     // a digest of the save both had then
    std::string name;           // the player's name for the boards ("" = none picked)
    std::string sentName;       // the name the service last took
};

// The file beside `savePath`, named after it (one per save: "<save>.online").
std::string OnlineDevicePath(const std::string& savePath);
// Reads `file`: false with `why` when it is there but unreadable (a missing file is a
// device that never went online: true, `out` as it was).
bool LoadOnlineDevice(const std::string& file, OnlineDevice& out, std::string& why);
// Writes it whole (or not at all), owner-only.
bool SaveOnlineDevice(const std::string& file, const OnlineDevice& in, std::string& why);
