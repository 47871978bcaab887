#pragma once
// The game's side of the online service: this device's account, its save kept in step with
// the cloud's, transfer codes and the global boards. Nothing here waits for the network:
// requests go out through an HttpClient and their answers are taken in by Update(), once a
// frame. The local save stays the truth; the cloud is told of it and asked for its own at
// start, on linking a device, when the game goes to the background and at most once a
// minute while it is played. Nothing is sent, and no client made, while online play is off
// or before the player agreed to what is sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/services/online/OnlineDevice.h"

// A save's figures as the conflict popup shows them.
struct SaveSummary {
    int64_t version = 0;  // the cloud's; 0 for the device's
    int64_t saved = 0;    // Unix seconds
    int64_t floor = 1;
    double gold = 0;
};

// One board as the service ranks it.
struct OnlineBoard {
    struct Entry {
        int64_t rank = 0, score = 0;
        std::string name;  // the player's own text: shown escaped, never parsed
        bool me = false;
    };
    int board = 0;
    std::vector<Entry> top;
    int64_t myRank = 0, myScore = 0;  // 0: no score of this player on the board
};

class OnlineSync {
  public:
    enum class State {
        Off,           // online play is off
        NeedsConsent,  // on, but the player has not agreed to what is sent yet
        Working,       // a request is out
        Synced,        // the device and the cloud agree
        Offline,       // the last request got no answer
        Conflict,      // both changed: the player chooses (ChooseDevice / ChooseCloud)
        Refused,       // the service refused the save (message() says why)
    };

    struct Hooks {
        // The portable bytes of the save as it stands now (the running game's counters
        // stored first).
        std::function<std::string()> exportSave;
        // Puts `bytes` in the local save's place, the replaced save kept as a backup:
        // "" or why it could not.
        std::function<std::string(const std::string& bytes)> importSave;
        // The device's save's figures, for the conflict popup.
        std::function<SaveSummary()> localSummary;
        // Wall clock, Unix seconds.
        std::function<int64_t()> now;
    };

    // `deviceFile`: where the device's online state is kept (OnlineDevicePath).
    OnlineSync(std::string deviceFile, Hooks hooks);
    ~OnlineSync();

    // --server URL: on for this run and after, with this service (consent still asked).
    // "" or why the URL cannot be used.
    std::string UseServer(const std::string& url);
    // A service to offer while none was chosen (the browser's page's own): the switch
    // then turns on with it; nothing is switched on here.
    void OfferServer(const std::string& url);
    // The ETC row's switch.
    void SetEnabled(bool on);
    // The player agreed to what is sent; Start() or ClaimCode() then sends.
    void Consent();

    // The name the boards show: kept with the device's state and sent once online play is
    // on and agreed to and the account is there (again whenever it changes). "" or why it
    // cannot be a name (the service's own rule).
    std::string SetName(const std::string& typed);
    const std::string& name() const { return device_.name; }
    // Whether the service took the name as it stands.
    bool nameSent() const { return !device_.name.empty() && device_.name == device_.sentName; }

    // At start: the first sync, if online play is on and agreed to.
    void Start();
    // Every frame: answers taken in, the once-a-minute upload.
    void Update();
    // The game goes to the background or quits: the save goes up now if it changed.
    void Background();

    // Conflict: keep this device's save (the cloud's is kept there as a backup) or take
    // the cloud's (this device's is kept beside the save).
    void ChooseDevice();
    void ChooseCloud();

    // A transfer code for another device ("ABCD-EFGH"), or "" with message() on failure.
    void RequestCode(std::function<void(const std::string& code)> done);
    // Links this device to the player of `code` and takes the cloud's save. done(ok).
    void ClaimCode(const std::string& code, std::function<void(bool ok)> done);
    // Board 1 (floors), 2 (company upgrade) or 3 (endings); done(ok, board).
    void FetchBoard(int board, std::function<void(bool ok, const OnlineBoard&)> done);

    State state() const { return state_; }
    bool enabled() const { return device_.enabled; }
    bool consented() const { return device_.consented; }
    const std::string& url() const { return device_.url; }
    bool linked() const { return !device_.device.empty(); }
    // The last problem, in a few words for the player ("" when all is well).
    const std::string& message() const { return message_; }
    // Both sides' figures while in Conflict.
    const SaveSummary& cloudSave() const { return cloud_; }
    SaveSummary deviceSave() const;
    // Requests sent to the network since this object was made (0 while off).
    int sent() const { return client_ ? client_->sent() : 0; }
    // Requests still out.
    bool busy() const { return client_ && client_->pending() > 0; }

    // Seconds between uploads while played.
    static constexpr int64_t kUploadEvery = 60;

  private:
    bool Active() const;
    eng::HttpClient& Client();
    void Send(eng::HttpRequest r, eng::HttpClient::Done done);
    void Persist();
    void EnsureAccount(std::function<void()> then);
    void SendName();
    void Pull(bool linking);
    void Push(int64_t base, bool resolve);
    void TakeCloud(const std::string& body, int64_t version);
    // Whether the answer was one at all; sets Offline / the message otherwise.
    bool Answered(const eng::HttpResponse& r);
    std::string Credentials() const;

    std::string file_;
    Hooks hooks_;
    OnlineDevice device_;
    std::unique_ptr<eng::HttpClient> client_;
    State state_ = State::Off;
    std::string message_;
    SaveSummary cloud_;
    int64_t lastUpload_ = 0;
    std::string nameOut_;  // the name on its way to the service
    bool closing_ = false;
};

// A digest of a save's bytes, to tell whether it changed (not a secret).
std::string SaveDigest(const std::string& bytes);
