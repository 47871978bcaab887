// The game scene's start-up, in the game's order.
#include "engine/app/Context.h"
#include "engine/input/Touch.h"
#include "game/app/GameScene.h"
#include "game/app/StoryScene.h"
#include "game/frame/SceneUtil.h"

// The parts take references to one another, and the body adds the links that run the other way.
// For example, `etc` is given `safe` directly, so `safe` reaches `etc` through refreshPanel;
// `police` is given `city`, so `city` reaches `police` through blacklistCheck. The body runs once
// all parts exist, so these callbacks can use any of them.
GameScene::GameScene(eng::Context& ctx, Session& shared)
    : session(shared),
      frame(ctx, *this, &tabs),
      tabs(frame),
      city(frame, income),
      hacking(frame, income),
      crew(frame, income),
      safe(frame, crew),
      etc(frame, safe, city),
      police(frame, income, city, crew),
      missions(frame, income, crew),
      shop(frame, hacking, crew),
      riot(frame, income),
      retire(frame, city),
      guidance(frame, hacking, crew, city, police, missions),
      title(frame),
      exitPrompt(frame),
      onlineRow(*this) {
    frame.tabs.SetPanel(PanelId::Hacking, hacking);
    frame.tabs.SetPanel(PanelId::BankJob, crew);
    frame.tabs.SetPanel(PanelId::Etc, etc);
    safe.refreshPanel = [this] { etc.SafeUIRefrash(); };
    frame.tabs.SetPanel(PanelId::Shop, shop);
    retire.onYes = [this] { ApplyRetireYes(nullptr); };
    retire.endingScene = [this] { return EndingScene::createScene(frame.ctx, session); };
    etc.SetRow(EtcFeature::kSafeRow, safe);
    etc.SetRow(EtcFeature::kUpgradeRow, city);
    etc.SetRow(EtcFeature::kRiotRow, riot);
    etc.SetRow(EtcFeature::kRetireRow, retire);
    etc.SetRow(EtcFeature::kOnlineRow, onlineRow);
    riot.rebuildPanel = [this] { etc.LoadSafeInfo(); };
    city.blacklistCheck = [this] { police.BlackListStep(city.building.level()); };
    etc.loadBlacklist = [this] { police.LoadBlackList(); };
    safe.afterCollect = [this] { police.ResumeRoulette(); };
    // The ending leaves the scene: a safe box still waiting is collected first.
    police.startEnding = [this] {
        Quitting();
        retire.Ending();
    };
    etc.loadTutorial = [this] { guidance.LoadPopuptuto(); };
}

GameScene::~GameScene() {
    // Clears the pointer only if it is still this scene's own: a newer game scene may have
    // registered itself in init() before this one is destroyed.
    if (session.game == this) session.game = nullptr;
}

eng::Ref<GameScene> GameScene::create(eng::Context& ctx, Session& session) {
    return Initialised(std::make_shared<GameScene>(ctx, session));
}

eng::Ref<eng::Scene> GameScene::createScene(eng::Context& ctx, Session& session) {
    return SceneHolding(create(ctx, session));
}

// The order matters: layers come before anything placed on them, and stored state is loaded before
// the labels that show it.
bool GameScene::init() {
    session.game = this;
    eng::Context& ctx = frame.ctx;
    auto keys = std::make_shared<eng::KeyListener>();
    keys->onReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(keys);

    frame.MakeLayers();
    title.LoadTitle();
    frame.gameTime.emplace(ctx.clock());
    city.LoadBGInfo();
    city.MakeCars();
    city.LoadBGGimmik1();
    city.LoadBGGimmik2();
    frame.Schedule(timer::BGTick, [this](float dt) { city.BGTick(dt); });
    frame.MakeCityView(this);
    frame.MakeBottomUi();
    tabs.MakePanelFrame();
    frame.MakePanelView(this);
    police.CheckStoredRoulette();
    frame.LoadMoney();
    // Set only after LoadMoney. From here on, leaving the program stores the counters; any earlier
    // it would write fields that had not been read yet.
    session.countersLoaded = true;
    frame.LoadGems();
    hacking.LoadHacking();
    crew.LoadCrew();
    safe.LoadSafeBoxAtStart();
    guidance.LoadGuidance();
    // The repeating work of crew and police is registered after the money, gems and crew are
    // loaded, so no tick runs on unloaded values.
    frame.Schedule(timer::BuffTick, [this](float dt) { crew.BuffTick(dt); });
    frame.Schedule(timer::DebuffTick, [this](float dt) { crew.DebuffTick(dt); });
    frame.Schedule(timer::CopTick, [this](float dt) { police.CopTick(dt); });
    frame.Schedule(timer::RouletTick, [this](float dt) { police.RouletTick(dt); });
    frame.Schedule(timer::SaveGoldTick, [this](float dt) { SaveGoldTick(dt); });
    frame.Schedule(timer::BuildLvTick, [this](float dt) { city.BuildLvTick(dt); });
    frame.Schedule(timer::CutsceneTick, [this](float dt) { hacking.CutsceneTick(dt); });
    riot.LoadRiotState();
    income.LoadCompanyMultiplier(ctx.store());
    frame.LoadCounters();
    frame.MakeInfoPicture();
    city.BringNightWorkForward();
    // Fills the labels at once, so it follows LoadMoney, which supplies the total and the tap
    // count, and LoadCompanyMultiplier, which sets up the income.
    frame.MakeInfoLabels(income);
    police.LoadBlackListState();
    frame.tabs.MakeSecondCloseButton();
    hacking.MakeCutscene();
    frame.tabs.SetFirstOffsets(hacking.hackUnlockIndex, crew.robUnlockIndex,
                               EtcFeature::kListHeight);
    // The city chooses the opening track; LoadSound starts it and applies the stored music switch.
    frame.LoadSound(city.MusicNow());
    missions.LoadMissions();
    city.LoadCompanyUpgrade();
    return true;
}
