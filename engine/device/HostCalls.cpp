/*
 * Lets the game call host methods by class, name and JNI-style signature, with handlers registered
 * at run time. A call looks up its handler, checks the arguments against the parsed signature,
 * runs it and checks the answer too. Whatever goes wrong on the way is logged and answered with an
 * empty value, and the attempt is still recorded in a bounded history.
 */
#include "engine/device/HostCalls.h"

#include <optional>

#include "engine/base/Log.h"

namespace eng {
namespace {

// The order must follow the alternatives of HostValue, because kindOf() casts the variant's index
// straight to this type.
enum class Kind { None, Bool, Int, Double, String };

// The HostValue alternative for one JNI type at `pos`, advancing past it.
std::optional<Kind> parseType(const std::string& sig, size_t& pos) {
    if (pos >= sig.size()) return std::nullopt;
    switch (sig[pos++]) {
        case 'V':
            return Kind::None;
        case 'Z':
            return Kind::Bool;
        case 'I':
            return Kind::Int;
        case 'D':
            return Kind::Double;
        case 'L': {
            size_t end = sig.find(';', pos);
            if (end == std::string::npos) return std::nullopt;
            std::string cls = sig.substr(pos, end - pos);
            pos = end + 1;
            // String is the one class accepted; other object types make the whole signature
            // unusable.
            if (cls == "java/lang/String") return Kind::String;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

struct Signature {
    std::vector<Kind> args;
    Kind result = Kind::None;
};

// Gives nothing unless the whole text fits. "(ILjava/lang/String;)V" yields the arguments Int and
// String and the result None.
std::optional<Signature> parseSignature(const std::string& sig) {
    if (sig.empty() || sig[0] != '(') return std::nullopt;
    Signature out;
    size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        auto k = parseType(sig, pos);
        // 'V' is valid only as a result, so a void parameter is refused.
        if (!k || *k == Kind::None) return std::nullopt;
        out.args.push_back(*k);
    }
    // The text ran out before the closing bracket.
    if (pos >= sig.size()) return std::nullopt;
    ++pos;
    auto r = parseType(sig, pos);
    // Characters left over after the result type also spoil the signature.
    if (!r || pos != sig.size()) return std::nullopt;
    out.result = *r;
    return out;
}

Kind kindOf(const HostValue& v) {
    return static_cast<Kind>(v.index());
}

std::string describeArgs(const std::vector<HostValue>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += describe(args[i]);
    }
    return s;
}

}  // namespace

std::string describe(const HostValue& v) {
    switch (kindOf(v)) {
        case Kind::None:
            return "none";
        case Kind::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case Kind::Int:
            return std::to_string(std::get<int>(v));
        case Kind::Double:
            return std::to_string(std::get<double>(v));
        case Kind::String:
            return "\"" + std::get<std::string>(v) + "\"";
    }
    return "?";
}

void HostCalls::registerMethod(const std::string& cls, const std::string& method,
                               const std::string& signature, Method fn) {
    // A bad signature is only reported here and the method is stored all the same; call() then
    // refuses it when the signature fails to parse again.
    if (!parseSignature(signature))
        eng::log("HostCalls: %s.%s has a signature we cannot call: %s", cls.c_str(), method.c_str(),
                 signature.c_str());
    // Registering the same three names again replaces the earlier handler.
    methods_[Key{cls, method, signature}] = std::move(fn);
}

bool HostCalls::has(const std::string& cls, const std::string& method,
                    const std::string& signature) const {
    // The signature is part of the key, so overloads of one method are told apart.
    return methods_.count(Key{cls, method, signature}) != 0;
}

HostValue HostCalls::call(const std::string& cls, const std::string& method,
                          const std::string& signature, const std::vector<HostValue>& args) {
    HostCallRecord record{cls, method, signature, args, false, {}};
    std::string name = cls + "." + method + signature + "(" + describeArgs(args) + ")";
    // Every way out below goes through this, once per call, since it moves the record away. The
    // oldest record is dropped when the limit is passed. Recording happens at the end, so a call
    // made from inside a handler is listed before the outer one.
    auto finish = [&](HostValue result) {
        record.result = result;
        calls_.push_back(std::move(record));
        if (calls_.size() > kRecordLimit) calls_.pop_front();
        return result;
    };

    auto it = methods_.find(Key{cls, method, signature});
    if (it == methods_.end() || !it->second) {
        eng::log("HostCalls: %s: the host has no such method; skipped", name.c_str());
        return finish({});
    }
    auto sig = parseSignature(signature);
    bool fits = sig && sig->args.size() == args.size();
    // Kinds must match exactly: an Int is not widened for a 'D' parameter. The count is compared
    // first, which keeps the index into the signature in range.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = kindOf(args[i]) == sig->args[i];
    if (!fits) {
        eng::log("HostCalls: %s: the arguments do not fit the signature; skipped", name.c_str());
        return finish({});
    }
    HostValue result = it->second(args);
    // Set before the answer is checked, so a handler that ran but returned the wrong kind still
    // counts as answered, with an empty result.
    record.answered = true;
    if (kindOf(result) != sig->result) {
        eng::log("HostCalls: %s answered %s, which does not fit the signature; ignored",
                 name.c_str(), describe(result).c_str());
        return finish({});
    }
    eng::log("HostCalls: %s -> %s", name.c_str(), describe(result).c_str());
    return finish(result);
}

}  // namespace eng
