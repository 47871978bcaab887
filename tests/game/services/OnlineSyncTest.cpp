// The game's online sync against a real qrn-server on loopback: two devices linked by a
// transfer code share one save and one board, a conflict goes the player's way with the
// other save kept, a dead service changes nothing, and nothing is sent while off.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "OnlineServer.h"
#include "engine/store/Portable.h"
#include "engine/store/Store.h"
#include "game/economy/GameData.h"
#include "game/services/online/OnlineSync.h"
#include "game/services/online/StoreHooks.h"

namespace fs = std::filesystem;

namespace {

// One game on its own machine: a save folder, the store a running game has open, and its
// online sync.
struct Device {
    fs::path dir;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<OnlineSync> sync;
    int64_t clock = 1'800'000'000;
    int imports = 0;

    explicit Device(const fs::path& d) : dir(d) {
        fs::create_directories(dir);
        eng::OpenReport report;
        store = eng::Store::open((dir / "save.sqlite").string(), report);
        Restart();
    }
    // The program started again on the same folder.
    void Restart() {
        sync.reset();
        sync = std::make_unique<OnlineSync>(
            OnlineDevicePath(store->path()),
            StoreHooks(*store,
                       {nullptr, nullptr, [this] { ++imports; }, [this] { return clock; }}));
    }
    // A game at `floor` with the gold its threshold takes (what the service accepts).
    void Play(int floor) {
        const float gold = floor > 1 ? GameData::UpgradeBuild(floor - 1) + 1 : 10;
        for (const auto& [k, v] :
             {std::pair{"TotalGold", gold}, {"AllTotalGold", gold}, {"Gold", gold / 2}})
            store->setFloat(k, v);
        for (const auto& [k, v] : {std::pair{"BuildLevel", floor},
                                   {"Hack1Level", 1},
                                   {"SafeLevel", 1},
                                   {"GlobalGem", 10}})
            store->setInt(k, v);
        store->flush();
    }
    // Frames until the answers are in.
    void Settle() {
        for (int i = 0; i < 1000 && (sync->busy() || sync->state() == OnlineSync::State::Working);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sync->Update();
        }
    }
    int Floor() const { return store->getInt("BuildLevel"); }
    size_t KeptBeforeImport() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().find("before-import") != std::string::npos;
        return n;
    }
};

class OnlineSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qrn-online-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        server = std::make_unique<OnlineServer>(dir);
        ASSERT_FALSE(server->url().empty()) << server->Log();
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(dir);
    }
    std::unique_ptr<Device> Online(const std::string& name, int floor) {
        auto d = std::make_unique<Device>(dir / name);
        d->Play(floor);
        EXPECT_EQ(d->sync->UseServer(server->url()), "");
        EXPECT_EQ(d->sync->state(), OnlineSync::State::NeedsConsent);
        d->sync->Consent();
        d->sync->Start();
        d->Settle();
        EXPECT_EQ(d->sync->state(), OnlineSync::State::Synced) << d->sync->message();
        return d;
    }
    // `b` linked to `a`'s player with a code `a` shows.
    void Link(Device& a, Device& b) {
        std::string code;
        a.sync->RequestCode([&](const std::string& c) { code = c; });
        a.Settle();
        ASSERT_EQ(code.size(), 9u) << a.sync->message();
        EXPECT_EQ(code[4], '-');
        bool linked = false;
        b.sync->ClaimCode(code, [&](bool ok) { linked = ok; });
        b.Settle();
        ASSERT_TRUE(linked) << b.sync->message();
    }
    OnlineBoard Board(Device& d, int board) {
        OnlineBoard out;
        bool ok = false;
        d.sync->FetchBoard(board, [&](bool good, const OnlineBoard& b) { ok = good, out = b; });
        d.Settle();
        EXPECT_TRUE(ok);
        return out;
    }

    fs::path dir;
    std::unique_ptr<OnlineServer> server;
};

TEST_F(OnlineSyncTest, LinkedDevicesShareOneSaveAndOneBoard) {
    auto desk = Online("desk", 5);
    auto phone = Online("phone", 2);
    Link(*desk, *phone);
    // The linked device took the player's save; the one it had is kept beside its save.
    EXPECT_EQ(phone->Floor(), 5);
    EXPECT_EQ(phone->imports, 1);
    EXPECT_EQ(phone->KeptBeforeImport(), 1u);
    EXPECT_EQ(phone->sync->state(), OnlineSync::State::Synced);

    // The phone plays on; its save goes up when it goes to the background, and the desk
    // takes it at its next start.
    phone->Play(6);
    phone->sync->Background();
    phone->Settle();
    ASSERT_EQ(phone->sync->state(), OnlineSync::State::Synced) << phone->sync->message();
    desk->Restart();
    desk->sync->Start();
    desk->Settle();
    EXPECT_EQ(desk->Floor(), 6);
    EXPECT_EQ(desk->sync->state(), OnlineSync::State::Synced);

    // A device that agrees and links at once (--link) makes no account of its own.
    Device tablet(dir / "tablet");
    tablet.Play(1);
    ASSERT_EQ(tablet.sync->UseServer(server->url()), "");
    tablet.sync->Consent();
    Link(*desk, tablet);
    EXPECT_EQ(tablet.Floor(), 6);

    // One player on the floors board, seen as "me" from every device, at its best floor;
    // the phone's account from before it linked has its own floor-2 score.
    for (Device* d : {desk.get(), phone.get(), &tablet}) {
        const OnlineBoard floors = Board(*d, 1);
        int mine = 0;
        for (const auto& e : floors.top) mine += e.me;
        EXPECT_EQ(mine, 1);
        EXPECT_EQ(floors.myScore, 6);
        EXPECT_EQ(floors.myRank, 1);
        EXPECT_EQ(floors.top.size(), 2u);
    }
}

TEST_F(OnlineSyncTest, AConflictGoesThePlayersWayWithNothingLost) {
    for (const bool keepDevice : {true, false}) {
        SCOPED_TRACE(keepDevice ? "this device's" : "the cloud's");
        auto desk = Online(keepDevice ? "desk1" : "desk2", 3);
        auto phone = Online(keepDevice ? "phone1" : "phone2", 1);
        Link(*desk, *phone);
        ASSERT_EQ(phone->Floor(), 3);
        // Both play apart: the desk's save goes up first; the phone's then meets it.
        desk->Play(7);
        desk->sync->Background();
        desk->Settle();
        phone->Play(4);
        phone->clock += OnlineSync::kUploadEvery;
        phone->sync->Update();
        phone->Settle();
        ASSERT_EQ(phone->sync->state(), OnlineSync::State::Conflict);
        EXPECT_EQ(phone->sync->cloudSave().floor, 7);
        EXPECT_EQ(phone->sync->deviceSave().floor, 4);
        EXPECT_GT(phone->sync->cloudSave().gold, phone->sync->deviceSave().gold);
        const size_t keptBefore = phone->KeptBeforeImport();
        if (keepDevice) {
            phone->sync->ChooseDevice();
            phone->Settle();
            EXPECT_EQ(phone->Floor(), 4);
            // The desk takes the chosen save at its next start (its own is the cloud's
            // backup on the service).
            desk->Restart();
            desk->sync->Start();
            desk->Settle();
            EXPECT_EQ(desk->Floor(), 4);
        } else {
            phone->sync->ChooseCloud();
            phone->Settle();
            EXPECT_EQ(phone->Floor(), 7);
            EXPECT_EQ(phone->KeptBeforeImport(), keptBefore + 1);  // the phone's own, kept
        }
        EXPECT_EQ(phone->sync->state(), OnlineSync::State::Synced) << phone->sync->message();
    }
}

TEST_F(OnlineSyncTest, NothingIsSentWhileOffOrBeforeConsent) {
    Device d(dir / "quiet");
    d.Play(2);
    const auto everything = [&] {
        d.sync->Start();
        d.clock += 3 * OnlineSync::kUploadEvery;
        d.sync->Update();
        d.sync->Background();
        d.sync->RequestCode([](const std::string&) {});
        d.sync->ClaimCode("ABCD-EFGH", [](bool) {});
        d.sync->FetchBoard(1, [](bool, const OnlineBoard&) {});
        d.Settle();
    };
    everything();
    EXPECT_EQ(d.sync->state(), OnlineSync::State::Off);
    EXPECT_EQ(d.sync->sent(), 0);
    // Switched on: still nothing until the player agrees.
    ASSERT_EQ(d.sync->UseServer(server->url()), "");
    everything();
    EXPECT_EQ(d.sync->sent(), 0);
    // Agreed, then switched off again: what follows sends nothing more.
    d.sync->Consent();
    d.sync->Start();
    d.Settle();
    const int sent = d.sync->sent();
    EXPECT_GT(sent, 0);
    d.sync->SetEnabled(false);
    everything();
    EXPECT_EQ(d.sync->sent(), sent);
    d.Restart();
    everything();
    EXPECT_EQ(d.sync->sent(), 0);
    EXPECT_EQ(d.sync->state(), OnlineSync::State::Off);
}

TEST_F(OnlineSyncTest, ADeadServiceChangesNothingButTheOfflineMark) {
    auto d = Online("cut", 3);
    d->Play(4);
    server.reset();  // the service goes away
    d->clock += OnlineSync::kUploadEvery;
    d->sync->Update();
    d->Settle();
    EXPECT_EQ(d->sync->state(), OnlineSync::State::Offline);
    EXPECT_EQ(d->sync->message(), "offline");
    EXPECT_EQ(d->Floor(), 4);
    EXPECT_EQ(d->imports, 0);
}

TEST_F(OnlineSyncTest, TheDevicesCredentialsAreItsOwnersOnly) {
    auto d = Online("secret", 1);
    struct stat st {};
    ASSERT_EQ(::stat(OnlineDevicePath(d->store->path()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Not in the save the cloud and exports get.
    eng::PortableSave save;
    const std::string bytes =
        StoreHooks(*d->store, {nullptr, nullptr, nullptr, [] { return 0; }}).exportSave();
    ASSERT_EQ(eng::readPortable(bytes, save), "");
    OnlineDevice kept;
    std::string why;
    ASSERT_TRUE(LoadOnlineDevice(OnlineDevicePath(d->store->path()), kept, why));
    ASSERT_FALSE(kept.token.empty());
    EXPECT_EQ(bytes.find(kept.token), std::string::npos);
    EXPECT_EQ(server->Log().find(kept.token), std::string::npos);
}

TEST(OnlineUrl, OnlyAServiceAddress) {
    EXPECT_EQ(eng::HttpClient::CheckUrl("http://127.0.0.1:8787"), "");
    EXPECT_EQ(eng::HttpClient::CheckUrl("https://qrn.example.org"), "");
    for (const char* bad : {"", "ftp://x", "http://", "127.0.0.1:8787", "http://a b",
                            "http://x/../etc", "http://user@x", "file:///etc/passwd"})
        EXPECT_NE(eng::HttpClient::CheckUrl(bad), "") << bad;
}

}  // namespace

// Two saves in one folder are two devices: neither reads the other's credentials or its
// agreed version, so neither uploads over the other's cloud save.
TEST(OnlineDeviceFile, EachSaveHasItsOwn) {
    EXPECT_EQ(OnlineDevicePath("/games/a.sqlite"), "/games/a.sqlite.online");
    EXPECT_NE(OnlineDevicePath("/games/a.sqlite"), OnlineDevicePath("/games/b.sqlite"));
}
