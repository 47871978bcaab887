#pragma once
// Calls from the game into the host program around it (leaderboards, achievements,
// videos, a web view). Methods are looked up by class name, method name and a
// JNI-style signature such as "(I)V"; a method the host does not have is skipped
// with a log line and answers an empty value. Every call is logged and recorded,
// so tests can ask what the game asked for even when nothing answered.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace eng {

// none, bool ("Z"), int ("I"), double ("D"), string ("Ljava/lang/String;").
using HostValue = std::variant<std::monostate, bool, int, double, std::string>;

std::string describe(const HostValue& v);

struct HostCallRecord {
    std::string cls, method, signature;
    std::vector<HostValue> args;
    bool answered = false;  // a registered method ran
    HostValue result;
};

class HostCalls {
  public:
    using Method = std::function<HostValue(const std::vector<HostValue>& args)>;

    // Replaces any method already registered under the same three names.
    void registerMethod(const std::string& cls, const std::string& method,
                        const std::string& signature, Method fn);
    bool has(const std::string& cls, const std::string& method, const std::string& signature) const;

    // Runs the method if the host has it. Arguments that do not fit the signature
    // (wrong count or type) are not passed on: the call is logged and skipped.
    HostValue call(const std::string& cls, const std::string& method, const std::string& signature,
                   const std::vector<HostValue>& args = {});

    // The most recent calls, oldest first (at most kRecordLimit are kept).
    const std::deque<HostCallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    static constexpr size_t kRecordLimit = 256;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, Method> methods_;
    std::deque<HostCallRecord> calls_;
};

}  // namespace eng
