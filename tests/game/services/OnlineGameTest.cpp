// Online play in the running game against a real qrn-server: nothing goes out before the
// player's yes in the game's own prompt; after it the save goes up, and the leaderboards
// screen shows the world's board beside the local one.
#include <chrono>
#include <thread>

#include "../GameFixture.h"
#include "OnlineServer.h"
#include "engine/node/Label.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/OnlinePlay.h"
#include "game/economy/GameData.h"
#include "game/services/local/LocalGames.h"
#include "game/services/online/StoreHooks.h"

namespace {

// Another device of the same player (a phone, another desktop): its own save and sync,
// driven by hand.
struct OtherDevice {
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<OnlineSync> sync;

    OtherDevice(const std::filesystem::path& folder, const std::string& url) {
        std::filesystem::create_directories(folder);
        eng::OpenReport report;
        store = eng::Store::open((folder / "save.sqlite").string(), report);
        if (!store) return;
        sync = std::make_unique<OnlineSync>(
            OnlineDevicePath(store->path()),
            StoreHooks(*store, {nullptr, nullptr, nullptr, [] { return 1'800'000'000; }}));
        sync->UseServer(url);
        sync->Consent();
    }
    // Answers taken in until `done` (or the service is given up on).
    void Settle(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sync->Update();
        }
    }
    void Settle() {
        Settle([&] { return !sync->busy(); });
    }
    // A save at floor 5, by the floor rule.
    void ReachFloor5() {
        const float gold = GameData::UpgradeBuild(4) + 1;
        store->setInt("BuildLevel", 5);
        store->setFloat("TotalGold", gold);
        store->setFloat("AllTotalGold", gold);
    }
};

class OnlineGameTest : public GameTest {
  protected:
    // The game with --server `url` (and --name `name`), in its game scene.
    void StartOnline(const std::string& url, const std::string& name = "") {
        Open();
        h->store().setBool("isIntro", true);
        app = std::make_unique<QrnApplication>();
        app->SetOnline(url, "", name);
        ASSERT_TRUE(h->start(*app));
        h->seconds(2.6);
        scene = Running<GameScene>();
        ASSERT_NE(scene, nullptr);
    }
    // Game seconds, with real time for the answers to come.
    void PlayUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            h->seconds(1);
        }
    }
    static std::vector<std::string> Texts(eng::Node* root) {
        std::vector<std::string> out;
        if (!root) return out;
        root->forEachDescendant([&](eng::Node& n) {
            if (auto* l = dynamic_cast<eng::Label*>(&n)) out.push_back(l->string());
        });
        return out;
    }
    // The leaderboards screen on `board`, once it shows `text` (or the game gave up).
    std::vector<std::string> Board(int board, const std::string& text) {
        app->games()->ShowLeaderboards(board);
        PlayUntil([&] {
            const auto texts = Texts(app->games()->Screen());
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        });
        return Texts(app->games()->Screen());
    }
    // The prompt's no (its first button) or yes (its second).
    void Answer(bool yes) {
        std::vector<eng::MenuItemImage*> buttons;
        scene->exitPrompt.picture->forEachDescendant([&](eng::Node& n) {
            if (auto* b = dynamic_cast<eng::MenuItemImage*>(&n)) buttons.push_back(b);
        });
        ASSERT_EQ(buttons.size(), 2u);
        buttons[yes ? 1 : 0]->activate();
    }
    void Yes() { Answer(true); }
};

// The question is asked in the game's language, a long address cut to one line.
TEST(OnlineQuestion, InTheGamesLanguageWithTheServiceOnOneLine) {
    const std::string longUrl = "https://qrn-online-service.example.com:8443";
    for (Language lang : {Language::English, Language::Korean, Language::Japanese}) {
        const std::string q = ConsentQuestion(longUrl, lang);
        EXPECT_NE(q.find("https://qrn-online-service"), std::string::npos) << q;
        EXPECT_EQ(q.find(longUrl), std::string::npos) << "cut to one line: " << q;
        EXPECT_EQ(q.find("Only your save") != std::string::npos, lang == Language::English) << q;
    }
    EXPECT_NE(
        ConsentQuestion("http://127.0.0.1:8787", Language::Korean).find("http://127.0.0.1:8787\n"),
        std::string::npos);
}

TEST_F(OnlineGameTest, NothingGoesOutBeforeThePlayersYesThenTheWorldBoardShows) {
    const auto dir = std::filesystem::path(options.savePath).parent_path() / "service";
    std::filesystem::create_directories(dir);
    OnlineServer server(dir);
    ASSERT_FALSE(server.url().empty()) << server.Log();
    // A name as a player might type it: shown as it is, never read as markup.
    StartOnline(server.url(), "Big <b>Boss</b>");
    OnlineSync& sync = app->online()->sync();
    h->seconds(2);
    ASSERT_TRUE(scene->exitPrompt.showing()) << "the question comes first";
    const auto question = Texts(scene->exitPrompt.picture.get());
    ASSERT_FALSE(question.empty());
    EXPECT_NE(question.front().find(server.url()), std::string::npos) << "it names the service";
    EXPECT_NE(question.front().find("save"), std::string::npos);
    EXPECT_EQ(sync.sent(), 0);

    Yes();
    PlayUntil([&] { return sync.linked() && sync.state() == OnlineSync::State::Synced; });
    ASSERT_EQ(sync.state(), OnlineSync::State::Synced) << sync.message();
    EXPECT_GT(sync.sent(), 0);
    PlayUntil([&] { return sync.nameSent(); });
    EXPECT_TRUE(sync.nameSent());

    const auto texts = Board(1, "WORLD TOP 100");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "WORLD TOP 100"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "WORLD RANK 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Big <b>Boss</b>"), texts.end())
        << "the board shows the picked name";

    // A new name goes at once, and the board shows it in place of the old.
    ASSERT_EQ(sync.SetName("  Kim  "), "");
    ASSERT_NE(sync.SetName(std::string(21, 'x')), "") << "the service's rule, told locally";
    EXPECT_EQ(sync.name(), "Kim");
    PlayUntil([&] { return sync.nameSent(); });
    const auto renamed = Board(1, "Kim");
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), "Kim"), renamed.end());
    EXPECT_EQ(std::find(renamed.begin(), renamed.end(), "Big <b>Boss</b>"), renamed.end());
}

// The phone plays on the same player's save while the desktop plays too: the desktop's
// next upload meets the phone's, the game asks which to keep, and the player's "no"
// takes the cloud's; the desktop's own is kept beside its save.
TEST_F(OnlineGameTest, AConflictIsThePlayersChoiceInTheGame) {
    const auto dir = std::filesystem::path(options.savePath).parent_path();
    std::filesystem::create_directories(dir / "service");
    OnlineServer server(dir / "service");
    ASSERT_FALSE(server.url().empty()) << server.Log();
    StartOnline(server.url());
    OnlineSync& desk = app->online()->sync();
    h->seconds(2);
    Yes();
    PlayUntil([&] { return desk.linked() && desk.state() == OnlineSync::State::Synced; });
    std::string code;
    desk.RequestCode([&](const std::string& c) { code = c; });
    PlayUntil([&] { return !code.empty(); });
    ASSERT_FALSE(code.empty()) << desk.message();

    // The phone, linked with the code, reaches floor 5 and uploads.
    OtherDevice phone(dir / "phone", server.url());
    ASSERT_TRUE(phone.sync);
    bool linked = false;
    phone.sync->ClaimCode(code, [&](bool ok) { linked = ok; });
    phone.Settle();
    ASSERT_TRUE(linked) << phone.sync->message();
    phone.ReachFloor5();
    phone.sync->Background();
    phone.Settle();
    ASSERT_EQ(phone.sync->state(), OnlineSync::State::Synced) << phone.sync->message();

    // The desktop plays on and goes to the background: its upload meets the phone's.
    h->tap(375, 900);
    h->background();
    h->foreground();
    // The question waits for what the game shows on coming back (the player closes it).
    PlayUntil([&] {
        if (scene->exitPrompt.showing()) return true;
        frame().popups.CloseAll();
        return false;
    });
    ASSERT_EQ(desk.state(), OnlineSync::State::Conflict);
    const auto question = Texts(scene->exitPrompt.picture.get());
    ASSERT_FALSE(question.empty());
    EXPECT_NE(question.front().find("Cloud: floor 5"), std::string::npos) << question.front();
    EXPECT_NE(question.front().find("This device: floor 1"), std::string::npos);

    Answer(false);  // the cloud's
    PlayUntil([&] { return desk.state() == OnlineSync::State::Synced; });
    h->seconds(3);  // the game starts again from the cloud's save
    EXPECT_EQ(h->store().getInt("BuildLevel"), 5);
    size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept += e.path().filename().string().find("before-import") != std::string::npos;
    EXPECT_EQ(kept, 1u) << "the desktop's own save is kept";
}

// The browser's menu: a name and a transfer code typed there reach the game, which asks
// before anything goes, then joins the code's player, takes its save and names it.
TEST_F(OnlineGameTest, ANameAndACodeFromThePagesMenu) {
    const auto dir = std::filesystem::path(options.savePath).parent_path();
    std::filesystem::create_directories(dir / "service");
    OnlineServer server(dir / "service");
    ASSERT_FALSE(server.url().empty()) << server.Log();

    // Another device plays at floor 5 and shows a code.
    OtherDevice desk(dir / "desk", server.url());
    ASSERT_TRUE(desk.sync);
    desk.store->setBool("isIntro", true);  // past the story
    desk.ReachFloor5();
    desk.sync->Start();
    desk.Settle([&] { return !desk.sync->busy() && desk.sync->linked(); });
    std::string code;
    desk.sync->RequestCode([&](const std::string& c) { code = c; });
    desk.Settle([&] { return !code.empty(); });
    ASSERT_FALSE(code.empty()) << desk.sync->message();
    ASSERT_EQ(desk.sync->state(), OnlineSync::State::Synced) << desk.sync->message();

    // The page offers its own address; online play is off until the code is typed.
    Open();
    h->store().setBool("isIntro", true);
    app = std::make_unique<QrnApplication>();
    ASSERT_TRUE(h->start(*app));
    h->seconds(2.6);
    scene = Running<GameScene>();
    ASSERT_NE(scene, nullptr);
    app->online()->sync().OfferServer(server.url());
    OnlineSync& sync = app->online()->sync();
    EXPECT_EQ(app->onPageRequest("name", std::string(21, 'x')).rfind("no ", 0), 0u);
    EXPECT_EQ(app->onPageRequest("name", " <i>Web</i> "), "ok <i>Web</i>");
    EXPECT_EQ(app->onPageRequest("name", ""), "ok <i>Web</i>") << "the current name";
    EXPECT_EQ(app->onPageRequest("code", "   ").rfind("no ", 0), 0u);
    EXPECT_EQ(app->onPageRequest("code", code), "ok");
    EXPECT_EQ(app->onPageRequest("linked", ""), "ok waiting");
    h->seconds(2);
    ASSERT_TRUE(scene->exitPrompt.showing()) << "the question comes first";
    EXPECT_EQ(sync.sent(), 0);

    Yes();
    PlayUntil([&] { return app->onPageRequest("linked", "") != "ok waiting"; });
    EXPECT_EQ(app->onPageRequest("linked", ""), "ok ok") << sync.message();
    PlayUntil([&] { return sync.state() == OnlineSync::State::Synced && sync.nameSent(); });
    h->seconds(3);  // the game starts again on the code's save, this device's kept aside
    size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept += e.path().filename().string().find("before-import") != std::string::npos;
    EXPECT_EQ(kept, 1u);
    PlayUntil([&] { return (scene = Running<GameScene>()) != nullptr; });
    ASSERT_NE(scene, nullptr);
    // One player on the board, at the other device's floor, under the name typed here.
    const auto texts = Board(1, "<i>Web</i>");
    const auto named = std::find(texts.begin(), texts.end(), "<i>Web</i>");
    ASSERT_NE(named, texts.end());
    ASSERT_NE(named + 1, texts.end());
    EXPECT_EQ(*(named + 1), "5") << "the code's player, at floor 5";
}

}  // namespace
