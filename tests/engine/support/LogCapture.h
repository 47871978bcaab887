// Collects the engine's log lines while alive, in place of the usual sink.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace eng::test {

class LogCapture {
  public:
    LogCapture() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether any line holds `part`.
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace eng::test
