/*
 * Keeps this device's save in step with a cloud copy by remembering two things: the cloud version
 * both sides last agreed on and a digest of the save at that moment. Comparing each with the
 * present tells which side moved, and so whether to upload, download or ask the player. Each
 * request passes through Send(), which checks Active() and sets Working; its callback then settles
 * state_, and writes the device file when credentials or agreement change. Update() has to keep
 * being called, since it polls the client and starts the timed uploads.
 */
#include "game/services/online/OnlineSync.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/PlayerName.h"

namespace {

using json = nlohmann::json;

// With exceptions turned off, a malformed body parses to a discarded value, which is not an
// object. Callers therefore always get an object and can look up keys without a check of their
// own.
json Parse(const std::string& body) {
    json j = json::parse(body, nullptr, false);
    return j.is_object() ? j : json::object();
}

// A missing key and a value of another type both read as 0, so a reply lacking "version" gives
// version 0.
int64_t Long(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int64_t>() : 0;
}

SaveSummary Summary(const json& j) {
    SaveSummary s;
    s.version = Long(j, "version");
    s.saved = Long(j, "saved");
    s.floor = Long(j, "floor");
    auto g = j.find("gold");
    s.gold = g != j.end() && g->is_number() ? g->get<double>() : 0;
    return s;
}

// The service's own words for a refusal, bounded.
std::string ErrorText(const eng::HttpResponse& r) {
    const json j = Parse(r.body);
    auto e = j.find("error");
    std::string text = e != j.end() && e->is_string() ? e->get<std::string>() : "";
    // A body without a string "error", such as an HTML page sent with status 503, gives "the
    // service answered 503".
    if (text.empty()) text = "the service answered " + std::to_string(r.status);
    return text.substr(0, 200);
}

}  // namespace

// Each byte is mixed in by xor and a wrapping 64-bit multiply, so order counts as well as content.
// The result is 16 hex digits, hence the 17 chars with the terminator. Even empty input gives 16
// digits, so no digest equals an empty agreedHash: a device that never agreed counts as changed.
// Digests are stored between runs, so altering this makes unchanged saves look changed.
std::string SaveDigest(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

OnlineSync::OnlineSync(std::string deviceFile, Hooks hooks)
    : file_(std::move(deviceFile)), hooks_(std::move(hooks)) {
    std::string why;
    if (!LoadOnlineDevice(file_, device_, why)) {
        // Its credentials are lost, not the game: online play starts over when switched on.
        eng::log("online: %s; online play is off", why.c_str());
        device_ = OnlineDevice{};
    }
    // A stored address that CheckUrl refuses is dropped before any client can be built from it,
    // and without an address online play cannot stay enabled.
    if (!device_.url.empty() && !eng::HttpClient::CheckUrl(device_.url).empty())
        device_.url.clear();
    if (device_.url.empty()) device_.enabled = false;
    // Synced here means only ready: no request has gone out until Start() or another call sends
    // one.
    state_ = !device_.enabled    ? State::Off
             : device_.consented ? State::Synced
                                 : State::NeedsConsent;
}

OnlineSync::~OnlineSync() {
    // The save sent on quitting: its answer is kept, so the next start knows the cloud's
    // version is this device's own. Nothing else is taken in any more.
    if (!client_) return;
    // Set before Finish() and poll(), because the callbacks that poll() runs read it in Send()'s
    // wrapper to decide which answers still count.
    closing_ = true;
    client_->Finish();
    client_->poll();
}

std::string OnlineSync::UseServer(const std::string& url) {
    if (std::string why = eng::HttpClient::CheckUrl(url); !why.empty()) return why;
    std::string clean = url;
    while (clean.back() == '/') clean.pop_back();
    if (clean != device_.url) {
        // Another service knows nothing of this device: its credentials were the old one's,
        // and so was the consent (it named that service).
        const bool was = device_.enabled;
        const std::string name = device_.name;  // the player's, not the service's
        device_ = OnlineDevice{};
        device_.enabled = was;
        device_.name = name;
        device_.url = clean;
        // The client was built with the old address; Client() makes another at the next send.
        client_.reset();
    }
    // Also writes the new device state to disk. After a change of service the consent is gone, so
    // the state becomes NeedsConsent.
    SetEnabled(true);
    return "";
}

// Held in memory only; it reaches the file with the next Persist(), for instance when the player
// turns the switch on.
void OnlineSync::OfferServer(const std::string& url) {
    if (device_.url.empty() && eng::HttpClient::CheckUrl(url).empty()) device_.url = url;
}

void OnlineSync::SetEnabled(bool on) {
    if (on && device_.url.empty()) return;
    device_.enabled = on;
    if (!on) {
        // Nothing more goes; a request on its way ends unheeded, without the frame
        // waiting for it.
        if (client_) client_->Drop();
        state_ = State::Off;
    } else {
        state_ = device_.consented ? State::Synced : State::NeedsConsent;
    }
    message_.clear();
    Persist();
}

void OnlineSync::Consent() {
    if (!device_.enabled) return;
    device_.consented = true;
    Persist();
    state_ = State::Synced;
}

bool OnlineSync::Active() const {
    return device_.enabled && device_.consented;
}

// Built at the first request that passes Active(). Until then client_ is null, so sent() is 0,
// busy() is false and Update() returns at once.
eng::HttpClient& OnlineSync::Client() {
    if (!client_) client_ = std::make_unique<eng::HttpClient>(device_.url);
    return *client_;
}

void OnlineSync::Send(eng::HttpRequest r, eng::HttpClient::Done done) {
    if (!Active()) return;
    state_ = State::Working;
    // While closing, only an upload's answer is taken in (the version it made is kept);
    // whoever asked for anything else may be gone.
    const bool upload = r.method == "PUT";
    // Active() is asked again when the answer arrives, since the player may have switched off
    // meanwhile. The PUT test lets through the name's answer as well as the save's.
    Client().send(std::move(r), [this, upload, done = std::move(done)](const eng::HttpResponse& a) {
        if ((!closing_ || upload) && Active()) done(a);
    });
}

// A failed write is only logged: play goes on with the state in memory, and the next start reads
// the older file.
void OnlineSync::Persist() {
    if (std::string why; !SaveOnlineDevice(file_, device_, why))
        eng::log("online: %s", why.c_str());
}

std::string OnlineSync::Credentials() const {
    return "Bearer " + device_.device + "." + device_.token;
}

// Status 0 stands for no HTTP answer. Any other status, even 500, returns true and is left to the
// caller to judge; on false the state is already set and the caller just returns.
bool OnlineSync::Answered(const eng::HttpResponse& r) {
    if (r.status != 0) return true;
    state_ = State::Offline;
    message_ = "offline";
    eng::log("online: no answer from the service (%s)", r.error.c_str());
    return false;
}

std::string OnlineSync::SetName(const std::string& typed) {
    const std::string name = eng::CleanPlayerName(typed);
    if (name.empty())
        return "a name is 1 to " + std::to_string(eng::kPlayerNameLongest) +
               " printable characters";
    // Compared after cleaning, so retyping the same name neither writes the file nor sends
    // anything.
    if (name == device_.name) return "";
    device_.name = name;
    Persist();
    SendName();
    return "";
}

void OnlineSync::SendName() {
    if (!Active() || !linked() || device_.name.empty() || nameSent() || nameOut_ == device_.name)
        return;
    eng::HttpRequest r;
    r.method = "PUT";
    r.path = "/v1/me/name";
    r.authorization = Credentials();
    r.body = json{{"name", device_.name}}.dump();
    // The copy records which name was sent. If the player goes from A to B while A is out, A's
    // answer stores A as sentName, and nameSent() stays false until B is taken.
    const std::string name = nameOut_ = device_.name;
    // Send() overwrites state_ with Working, so the earlier state is kept to be put back. A rename
    // during Conflict thus returns to Conflict and the choice stays open; an earlier Working
    // becomes Synced so that it cannot stick.
    const State before = state_ == State::Working ? State::Synced : state_;
    Send(r, [this, name, before](const eng::HttpResponse& a) {
        // Cleared whatever the outcome, or the guard above would block another try with the same
        // name.
        nameOut_.clear();
        if (!Answered(a)) return;
        // The save's own requests, still out, say how the sync stands when they answer.
        if (state_ == State::Working && !busy()) state_ = before;
        if (a.status != 200) {
            // Tried again at the next start; the save's sync goes on without it.
            eng::log("online: the service did not take the name: %s", ErrorText(a).c_str());
            return;
        }
        device_.sentName = name;
        Persist();
    });
}

void OnlineSync::Start() {
    if (!Active() || busy()) return;
    EnsureAccount([this] {
        SendName();
        Pull(false);
    });
}

// Runs `then` at once when linked, otherwise only after the service has made an account. On
// failure it is not run, and state_ and message_ tell why.
void OnlineSync::EnsureAccount(std::function<void()> then) {
    if (linked()) {
        then();
        return;
    }
    eng::HttpRequest r;
    r.method = "POST";
    r.path = "/v1/players";
    Send(r, [this, then = std::move(then)](const eng::HttpResponse& a) {
        if (!Answered(a)) return;
        const json j = Parse(a.body);
        if (a.status != 201 || !j.value("device", json()).is_string() ||
            !j.value("token", json()).is_string()) {
            state_ = State::Offline;
            message_ = ErrorText(a);
            return;
        }
        device_.device = j["device"].get<std::string>().substr(0, 64);
        device_.token = j["token"].get<std::string>().substr(0, 128);
        // A new account has agreed on nothing yet. This is reset and saved before `then` runs, so
        // the requests it sends use credentials already written to the file.
        device_.agreedVersion = 0;
        device_.agreedHash.clear();
        device_.sentName.clear();
        Persist();
        then();
    });
}

void OnlineSync::Pull(bool linking) {
    eng::HttpRequest r;
    r.path = "/v1/save";
    r.authorization = Credentials();
    Send(r, [this, linking](const eng::HttpResponse& a) {
        if (!Answered(a)) return;
        if (a.status == 404) {  // nothing in the cloud yet: this device's save goes up
            Push(0, false);
            return;
        }
        // Clearing the device id makes linked() false, so Start() will register again. Refused
        // keeps Update() from doing so during this run.
        if (a.status == 401) {  // the account was deleted: a new one on the next start
            device_.device.clear();
            device_.token.clear();
            Persist();
            state_ = State::Refused;
            message_ = ErrorText(a);
            return;
        }
        const json j = Parse(a.body);
        if (a.status != 200 || !j.value("body", json()).is_string()) {
            state_ = State::Refused;
            message_ = ErrorText(a);
            return;
        }
        const SaveSummary cloud = Summary(j);
        // Exported when the answer arrives, not when the request left, so play in between is
        // counted as a local change.
        const std::string local = hooks_.exportSave();
        const bool localChanged = SaveDigest(local) != device_.agreedHash;
        // Say the agreed version is 5. Cloud 5 with an unchanged save is Synced, and with a
        // changed one is pushed on base 5. Cloud 7 with an unchanged save is taken; with a changed
        // one it is a Conflict, unless `linking` lets the cloud win.
        if (cloud.version == device_.agreedVersion) {
            if (localChanged)
                Push(cloud.version, false);
            else
                state_ = State::Synced;
        } else if (linking || !localChanged) {
            // A linked device takes the player's save; the one it had is kept beside it.
            TakeCloud(j["body"].get<std::string>(), cloud.version);
        } else {
            cloud_ = cloud;
            state_ = State::Conflict;
        }
    });
}

void OnlineSync::Push(int64_t base, bool resolve) {
    eng::HttpRequest r;
    r.method = "PUT";
    r.path = "/v1/save?base=" + std::to_string(base) + (resolve ? "&resolve=device" : "");
    r.authorization = Credentials();
    r.contentType = "text/plain; charset=utf-8";
    r.body = hooks_.exportSave();
    // Taken from the very bytes sent. Anything the player does while the upload is out gives
    // another digest later, and so goes up with the next one.
    const std::string digest = SaveDigest(r.body);
    lastUpload_ = hooks_.now();
    Send(r, [this, digest](const eng::HttpResponse& a) {
        if (!Answered(a)) return;
        const json j = Parse(a.body);
        if (a.status == 200) {
            device_.agreedVersion = Long(j, "version");
            device_.agreedHash = digest;
            Persist();
            state_ = State::Synced;
            message_.clear();
            return;
        }
        // Must come before the general 409 case below: only a reply carrying the cloud's figures
        // can be shown as a Conflict.
        if (a.status == 409 && j.contains("cloud") && j["cloud"].is_object()) {
            cloud_ = Summary(j["cloud"]);
            state_ = State::Conflict;
            return;
        }
        // These end in Offline, which Update() does not stop at, so the upload is repeated. Other
        // statuses end in Refused, which halts the timed uploads.
        if (a.status == 409 || a.status == 429 || a.status >= 500) {
            state_ = State::Offline;  // tried again at the next upload
            message_ = "offline";
            return;
        }
        state_ = State::Refused;
        message_ = ErrorText(a);
        eng::log("online: the service refused the save: %s", message_.c_str());
    });
}

void OnlineSync::TakeCloud(const std::string& body, int64_t version) {
    if (std::string why = hooks_.importSave(body); !why.empty()) {
        state_ = State::Refused;
        message_ = why;
        eng::log("online: the cloud's save was not taken: %s", why.c_str());
        return;
    }
    device_.agreedVersion = version;
    // Digested from a fresh export rather than from `body`, because later checks compare exports,
    // and the two need not match byte for byte.
    device_.agreedHash = SaveDigest(hooks_.exportSave());
    Persist();
    state_ = State::Synced;
    message_.clear();
}

void OnlineSync::Update() {
    if (!client_) return;
    // Polled first, so the answers of this frame settle state_ and busy() before the checks below
    // read them.
    client_->poll();
    if (!Active() || busy() || state_ == State::Conflict || state_ == State::Refused) return;
    if (hooks_.now() - lastUpload_ < kUploadEvery) return;
    if (!linked()) {
        Start();
        return;
    }
    // Stamped even if nothing changed, so the export and digest run once per interval and not each
    // frame. With a stamp of 1000, 1059 is too early and 1060 goes.
    lastUpload_ = hooks_.now();
    if (SaveDigest(hooks_.exportSave()) != device_.agreedHash) Push(device_.agreedVersion, false);
}

// Skips the interval and, unlike Update(), still tries after Refused. It does not wait: the answer
// is taken by a later Update() or by the destructor.
void OnlineSync::Background() {
    if (!Active() || busy() || !linked() || state_ == State::Conflict) return;
    if (SaveDigest(hooks_.exportSave()) != device_.agreedHash) Push(device_.agreedVersion, false);
}

// The base is the version the player was shown, so with cloud version 7 the request is
// "/v1/save?base=7&resolve=device". Another 409 with figures reopens the Conflict with the newer
// ones.
void OnlineSync::ChooseDevice() {
    if (state_ != State::Conflict) return;
    Push(cloud_.version, true);
}

void OnlineSync::ChooseCloud() {
    if (state_ != State::Conflict) return;
    // Fetched again because a Conflict keeps only the figures, not the save's body. Passing true
    // makes the cloud win although the local save changed.
    Pull(true);
}

SaveSummary OnlineSync::deviceSave() const {
    return hooks_.localSummary ? hooks_.localSummary() : SaveSummary{};
}

void OnlineSync::RequestCode(std::function<void(const std::string&)> done) {
    if (!Active()) return done("");
    EnsureAccount([this, done = std::move(done)] {
        eng::HttpRequest r;
        r.method = "POST";
        r.path = "/v1/transfer";
        r.authorization = Credentials();
        Send(r, [this, done](const eng::HttpResponse& a) {
            if (!Answered(a)) return done("");
            const json j = Parse(a.body);
            state_ = State::Synced;
            if (a.status != 201 || !j.value("code", json()).is_string()) {
                message_ = ErrorText(a);
                return done("");
            }
            done(j["code"].get<std::string>().substr(0, 16));
        });
    });
}

void OnlineSync::ClaimCode(const std::string& code, std::function<void(bool)> done) {
    if (!Active()) return done(false);
    eng::HttpRequest r;
    r.method = "POST";
    r.path = "/v1/transfer/claim";
    // Sent without credentials: the code alone names the player, so a device with no account can
    // claim one.
    r.body = json{{"code", code.substr(0, 32)}}.dump();
    Send(r, [this, done = std::move(done)](const eng::HttpResponse& a) {
        if (!Answered(a)) return done(false);
        const json j = Parse(a.body);
        if (a.status != 200 || !j.value("device", json()).is_string() ||
            !j.value("token", json()).is_string()) {
            // Nothing in device_ has been touched yet, so a refused code leaves the present
            // account in use.
            state_ = State::Synced;
            message_ = ErrorText(a);
            return done(false);
        }
        device_.device = j["device"].get<std::string>().substr(0, 64);
        device_.token = j["token"].get<std::string>().substr(0, 128);
        device_.agreedVersion = 0;
        device_.agreedHash.clear();
        device_.sentName.clear();  // the player's name here is the one picked on this device
        Persist();
        message_.clear();
        SendName();
        Pull(true);
        // Reports that the device is linked; the save asked for by Pull() arrives with a later
        // answer.
        done(true);
    });
}

void OnlineSync::FetchBoard(int board, std::function<void(bool, const OnlineBoard&)> done) {
    OnlineBoard out;
    out.board = board;
    if (!Active() || !linked()) return done(false, out);
    eng::HttpRequest r;
    r.path = "/v1/boards/" + std::to_string(board);
    r.authorization = Credentials();
    const State before = state_ == State::Working ? State::Synced : state_;
    Send(r, [this, done = std::move(done), out, before](const eng::HttpResponse& a) mutable {
        if (!Answered(a)) return done(false, out);
        if (state_ == State::Working) state_ = before;
        const json j = Parse(a.body);
        if (a.status != 200 || !j.contains("top") || !j["top"].is_array()) return done(false, out);
        for (const json& e : j["top"]) {
            // Entries that are not objects are skipped, and those past the hundredth ignored, so
            // the reply cannot grow the list without limit.
            if (!e.is_object() || out.top.size() >= 100) continue;
            OnlineBoard::Entry entry;
            entry.rank = Long(e, "rank");
            entry.score = Long(e, "score");
            auto n = e.find("name");
            entry.name = n != e.end() && n->is_string() ? n->get<std::string>().substr(0, 80) : "";
            auto m = e.find("me");
            entry.me = m != e.end() && m->is_boolean() && m->get<bool>();
            out.top.push_back(entry);
        }
        if (j.contains("me") && j["me"].is_object()) {
            out.myRank = Long(j["me"], "rank");
            out.myScore = Long(j["me"], "score");
        }
        done(true, out);
    });
}
