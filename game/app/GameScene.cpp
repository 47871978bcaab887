/*
 * Builds the main game scene and keeps its basic services: title, sound, popups and the income
 * figures. init creates the layers first, then fills them while reading the stored progress, and
 * ends with the figures and sounds that depend on both. Most stored groups have a marker key,
 * which tells a first start, where defaults are written, from a later one. Touches are taken from
 * onEnter on, and the leaving steps run once, whether leaving is asked for directly or comes
 * through onExit. Layout is measured from the visible size read in the constructor.
 */
#include "game/app/GameScene.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/QrnApplication.h"
#include "game/app/SceneUtil.h"
#include "game/economy/GameData.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr float kCityViewHeight = 944;
// Wider than the view it is shown in, which is what makes the city scroll: in a view 750 wide it
// can slide by 1136 − 750 = 386.
constexpr eng::Size kCityLayerSize{1136, 1334};
constexpr float kTitleDropSeconds = 0.5f;

// Sound effects preloaded at start, in this order.
constexpr const char* kEffects[] = {
    "sound/button1.wav",       "sound/upgrade.wav",    "sound/hire.wav",     "sound/fire.wav",
    "sound/starscore_get.wav", "sound/gold_s.wav",     "sound/gold_h.wav",   "sound/ninja.wav",
    "sound/chainsaw.wav",      "sound/rolling1.wav",   "sound/rolling2.wav", "sound/success.wav",
    "sound/failed.mp3",        "sound/cop.wav",        "sound/cop_hit.wav",  "sound/arrest.wav",
    "sound/slim_man.wav",      "sound/middle_man.wav", "sound/mask.wav",     "sound/fat_man.wav",
    "sound/demon.wav",         "sound/zombie.wav",     "sound/alien.wav",    "sound/Ring.wav",
    "sound/007.wav",           "sound/rubi.wav",       "sound/coindrop.wav",
};

// The anchor at the corner makes position the layer's lower left corner; the pictures and number
// labels below follow the same rule.
eng::Ref<eng::Layer> MakeLayer(eng::Vec2 position, eng::Size size) {
    auto layer = eng::Layer::create();
    layer->setAnchorPoint({0, 0});
    layer->setPosition(position);
    layer->setContentSize(size);
    return layer;
}

eng::Ref<eng::Sprite> MakePicture(eng::Context& ctx, const std::string& path, eng::Vec2 position,
                                  float scale = 2) {
    auto sprite = eng::Sprite::create(ctx, path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

eng::Ref<eng::Label> MakeNumberLabel(eng::Context& ctx, const std::string& text,
                                     eng::Vec2 position) {
    auto label = eng::Label::createWithBMFont(ctx, kFont, text);
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    label->setScale(2);
    return label;
}

}  // namespace

// The visible size and origin are read once here. init places everything by these copies, so they
// must be set before it runs.
GameScene::GameScene(eng::Context& context) : ctx(context) {
    eng::Size visible = ctx.director().visibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    visibleOrigin = ctx.director().visibleOrigin();
    language = LanguageFromCode(ctx.language());
}

GameScene::~GameScene() = default;

eng::Ref<GameScene> GameScene::create(eng::Context& ctx) {
    return Initialised(std::make_shared<GameScene>(ctx));
}

eng::Ref<eng::Scene> GameScene::createScene(eng::Context& ctx) {
    return SceneHolding(create(ctx));
}

// The order matters: layers come before their children, the clock object before LoadSound reads
// it, and the counters, incomes and multiplier before the info labels are filled.
bool GameScene::init() {
    eng::Store& store = ctx.store();

    // A released back key goes to the exit prompt's handler.
    auto keys = std::make_shared<eng::KeyListener>();
    keys->onReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    addKeyListener(keys);

    // The layer stack.
    setContentSize({visibleWidth, visibleHeight});
    // Where the panels start depends on the screen's shape. 768 x 1024 has a ratio of 0.75 and
    // gets 76; 750 x 1334 has 0.56 and gets 1334 − 1254 = 80.
    panelBase = visibleWidth / visibleHeight >= 0.7f ? 76 : visibleHeight - 1254;
    // Not added to the scene here: the city scroll view takes this layer as its container below,
    // and the panel scroll view does the same with panelListLayer.
    cityLayer = MakeLayer({0, 0}, kCityLayerSize);
    // Hangs from the top edge like the city view: at a height of 1334 its lower edge is at 1334 −
    // 944 = 390.
    backdropLayer = MakeLayer({0, visibleHeight - kCityViewHeight}, {944, 944});
    addChild(backdropLayer, kBackdropZ);
    uiLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    addChild(uiLayer, kUiZ);
    panelListLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight / 2});
    popupLayer = eng::Layer::create();
    addChild(popupLayer, kPopupZ);
    titleLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    addChild(titleLayer, kTitleZ);

    LoadTitle();

    // The clock object and the city.
    state.gameTime.emplace(ctx.clock());
    LoadBGInfo();

    // The four passing cars, empty until the city gives them pictures.
    for (auto& car : cars) {
        // car has to be a reference, or the sprites would be on the layer while the array stayed
        // empty.
        car = eng::Sprite::create(ctx);
        cityLayer->addChild(car, 1);
    }

    // The city scroll view.
    cityScrollView = eng::ScrollView::create({visibleWidth, kCityViewHeight}, cityLayer);
    cityScrollView->setDirection(eng::ScrollDirection::Horizontal);
    cityScrollView->setAnchorPoint({0, 0});
    cityScrollView->setPosition(0, visibleHeight - kCityViewHeight);
    cityScrollView->setContentSize(kCityLayerSize);
    cityScrollView->setContentOffset({0, 0});
    cityScrollView->setBounceable(false);
    cityScrollView->setListener(this);
    addChild(cityScrollView, kCityZ);

    // The bottom frame, the panel background, the close button and the four tabs.
    bottomFrame = MakePicture(ctx, "ui/ui_main.png", {0, 0});
    uiLayer->addChild(bottomFrame, 2);
    panelBackground = MakePicture(ctx, "ui/ui_table.png", {0, panelBase});
    panelBackground->setVisible(false);
    uiLayer->addChild(panelBackground, 0);
    closeButton = eng::MenuItemImage::create(ctx, "ui/button_exit.png", "ui/button_exit.png", "",
                                             [this](eng::Node* sender) { CloseUI(sender); });
    closeButton->setAnchorPoint({0, 0});
    closeButton->setScale(2);
    // Measured from panelBase so the button moves with the panel's background; with a base of 76
    // it sits at y 660.
    closeButton->setPosition(686, panelBase + 584);
    closeButton->setVisible(false);
    closeMenu = eng::Menu::create({closeButton});
    uiLayer->addChild(closeMenu, 2);

    MakeTabs();

    // The panel scroll view, hidden until a tab opens.
    panelScrollView = eng::ScrollView::create({visibleWidth, panelBase + 506}, panelListLayer);
    panelScrollView->setDirection(eng::ScrollDirection::Vertical);
    panelScrollView->setAnchorPoint({0, 0});
    panelScrollView->setPosition(0, 76);
    panelScrollView->setContentSize(panelListLayer->contentSize());
    panelScrollView->setBounceable(true);
    panelScrollView->setListener(this);
    panelScrollView->setVisible(false);
    uiLayer->addChild(panelScrollView, 1);

    // The money counters and the touch count.
    if (!LoadKey(store, key::Gold_Check)) {
        // The marker key, not the amount, decides whether this is a first start, because a player
        // can also have a stored amount of 0.
        pGold = 0;
        SaveKey(store, key::Gold_Check, true);
        SaveKey(store, key::TouchCount, 0);
    } else {
        pGold = LoadGold("Gold");
        touchCount = LoadKey(store, key::TouchCount);
    }
    if (!LoadKey(store, key::TGold_Check)) {
        pTotalGold = 0;
        SaveKey(store, key::TGold_Check, true);
    } else {
        pTotalGold = LoadGold2();
    }
    pAllTotalGold = ReadMoney(store, key::AllTotalGold);
    if (pAllTotalGold == 0) SaveKey(store, key::AllTotalGold, 0.0f);
    // Comes after the gold amounts and the touch count have been read. Under an application of
    // another type the cast gives null and nothing is marked.
    if (auto* app = dynamic_cast<QrnApplication*>(ctx.director().application())) {
        app->MarkCountersLoaded();
    }

    tapGoldThisSecond = 0;
    // ShowGold rebuilds this text, so the "#" in front has to be the same in both places.
    goldLabel = MakeNumberLabel(ctx, "#" + DisplayGold(pGold, true), {12, visibleHeight - 68});
    uiLayer->addChild(goldLabel, 0);

    // Gems.
    DataManager& gemStore = DataManager::shared();
    if (!LoadKey(store, key::Gem_Check)) {
        // The starting 10 gems are set both here and in the shared DataManager, so that the two
        // agree from the start.
        gems = 10;
        SaveKey(store, key::Gem_Check, true);
        gemStore.SetGem(10);
    } else {
        gemStore.LoadGem();
        gems = gemStore.GetGem();
    }
    gemLabel = MakeNumberLabel(ctx, "@" + std::to_string(gems), {12, visibleHeight - 108});
    uiLayer->addChild(gemLabel, 0);

    // The PCs.
    hacking.hackManager = HackManager();
    hacking.hackManager.AllCreate();
    if (!LoadKey(store, key::Hack_Check)) {
        SaveKey(store, key::Hack_Check, true);
        // A new game starts with the first PC already upgraded once. It is at index 0 in the
        // manager, but its level is stored under number 1, and its income is the whole tap income
        // so far.
        Hacking& first = hacking.hackManager.at(0);
        first.Upgrade();
        hacking.hackUnlockIndex = 2;
        SaveKey(store, key::HackUnlockIndex, 2);
        SaveKey(store, key::HackLevel(1), first.level);
        tapIncomeTotal = first.income;
    } else {
        LoadHack();
        hacking.hackUnlockIndex =
            HackManager::CheckedUnlockIndex(LoadKey(store, key::HackUnlockIndex));
    }

    // The robbers: the first RobUnlockIndex, or the stored crew back on the street.
    LoadCrew();

    // Pending guidance.
    rouletFirstPending = !LoadKey(store, key::FirstRoulet);
    // The index is the number in the key's name, so entries 0 and 1 are not set here.
    tutorialPending[2] = !LoadKey(store, key::isTutorial2);
    tutorialPending[3] = !LoadKey(store, key::isTutorial3);
    tutorialPending[4] = !LoadKey(store, key::isTutorial4);
    tutorialPending[5] = !LoadKey(store, key::isTutorial5);
    tutorialPending[6] = !LoadKey(store, key::isTutorial6);
    // Kept as stored, unlike the pending flags above, which are the opposite of their keys.
    slideHintShown = LoadKey(store, key::isSlide);

    // The per-second ticker.
    schedule(
        "SaveGoldTick", [this](float dt) { SaveGoldTick(dt); }, 1.0f);

    // The next floor's threshold.
    nextFloorThreshold = GameData::UpgradeBuild(buildingLevel);
    schedule(
        "CutsceneTick", [this](float dt) { CutsceneTick(dt); }, 1.0f);

    // The company income multiplier; 0 or absent means none yet.
    companyIncomeMultiplier = LoadKey(store, key::UpgradeApply);
    // Written as !(x > 0) so that NaN is caught too, which x <= 0 would let through; isfinite then
    // catches infinity.
    if (!(companyIncomeMultiplier > 0) || !std::isfinite(companyIncomeMultiplier)) {
        // 0 is the normal value before any upgrade and becomes 1.0 silently. Only a negative,
        // infinite or NaN value is logged.
        if (companyIncomeMultiplier != 0) {
            eng::log("UpgradeApply: stored %f is not a multiplier; using 1.0",
                     companyIncomeMultiplier);
        }
        companyIncomeMultiplier = 1.0f;
        SaveKey(store, key::UpgradeApply, 1.0f);
    }

    // Endings and retirements.
    if (LoadKey(store, key::CheckCenter) != 0) {
        endingCount = LoadKey(store, key::EndingCount);
        retireCount = LoadKey(store, key::RetireCount);
    } else {
        SaveKey(store, key::CheckCenter, 1);
        endingCount = retireCount = 0;
        SaveKey(store, key::EndingCount, 0);
        SaveKey(store, key::RetireCount, 0);
    }

    // The info panel.
    infoPanel = MakePicture(ctx, Localized("info_text.png"), {0, 80}, 1);
    uiLayer->addChild(infoPanel, -1);
    // The night-work notice shares the panel's depth but was added first; left there the
    // panel would hide it for good, so it goes back in front of the panel.
    if (city.nightWork) city.nightWork->setLocalZOrder(-1);
    // Created empty; ChangeInfoLabels fills all five below, once they exist and the amounts they
    // show are loaded.
    infoAllTotalGold = MakeNumberLabel(ctx, "", {506, 292});
    infoTouchCount = MakeNumberLabel(ctx, "", {471, 240});
    infoGoldPerTap = MakeNumberLabel(ctx, "", {506, 136});
    infoGoldPerSecond = MakeNumberLabel(ctx, "", {506, 84});
    infoGoldPerSecondWithTaps = MakeNumberLabel(ctx, "", {506, 188});
    // The labels share the panel's depth and are added after it, which keeps them in front of it.
    // The list holds copies of the references, which is enough here because the labels themselves
    // are not replaced.
    for (auto& label : {infoAllTotalGold, infoTouchCount, infoGoldPerTap, infoGoldPerSecond,
                        infoGoldPerSecondWithTaps}) {
        uiLayer->addChild(label, -1);
    }
    ChangeInfoLabels();

    // The second close button (pictures set by the tab that opens) and the hack cut-in.
    secondCloseButton = eng::MenuItemImage::create(ctx, "", "", "", nullptr);
    secondCloseButton->setAnchorPoint({0, 0});
    secondCloseButton->setVisible(false);
    secondCloseMenu = eng::Menu::create({secondCloseButton});
    uiLayer->addChild(secondCloseMenu, 4);
    // Scale 0 keeps the picture out of sight, although it is on the layer from the start.
    hackCutscene = MakePicture(ctx, "ui/hcut1.png", {12, visibleHeight - 362}, 0);
    uiLayer->addChild(hackCutscene, -1);

    // Where each panel's list starts: the newest row of the hacking and bank-job
    // lists, the top of the ETC and shop lists.
    panelOffsets[0] = NewestRowOffset(hacking.hackUnlockIndex);
    panelOffsets[1] = NewestRowOffset(crew.robUnlockIndex);
    // The offsets are negative because a list's top shows at its lowest offset. With a panelBase
    // of 80 this one is 80 + 500 − 1500 − 5 = −925, and the next −1075.
    panelOffsets[2] = panelBase + 500 - 1500 - 5;
    panelOffsets[3] = panelBase + 500 - 1650 - 5;

    LoadSound();

    // Not built yet, and so not started here: day and night changing while the game runs,
    // the safe box, the shop, buffs, cops and the roulette, the building's floor ticks, the
    // riot, the blacklist, the missions and the company upgrade.
    return true;
}

void GameScene::onEnter() {
    eng::Layer::onEnter();
    auto touches = std::make_shared<eng::TouchListener>();
    // A touch that onTouchBegan claims goes no further; one it turns down is passed on.
    touches->swallow = true;
    touches->onBegan = [this](eng::Touch& touch) { return onTouchBegan(touch); };
    touches->onEnded = [this](eng::Touch& touch) { onTouchEnded(touch); };
    touches->onCancelled = [this](eng::Touch& touch) { onTouchCancelled(touch); };
    addTouchListener(touches);
}

void GameScene::onExit() {
    // The leaving steps run before the base class takes the scene out.
    LeaveScene();
    eng::Layer::onExit();
}

void GameScene::LeaveScene() {
    // Leaving can be asked for twice, by the exit prompt's yes and then by onExit. The flag is set
    // before the steps run, so a call made from within them returns at once too.
    if (left_) return;
    left_ = true;
    RunLeavingSteps(ctx, *this);
}

// ---- title ----

void GameScene::LoadTitle() {
    // Set first, since DismissTitle does nothing unless it is true.
    titleShowing = true;
    titleBackground = MakePicture(ctx, "ui/titlebg.png", {0, 0});
    titleLayer->addChild(titleBackground, 0);

    // A drop from above the screen with a small bounce at the bottom.
    titlePicture = MakePicture(ctx, "ui/title.png", {0, visibleHeight});
    titleLayer->addChild(titlePicture, 1);
    // The picture starts just above the screen and falls by exactly the screen's height to y 0.
    // The moves of 20 up and 20 down cancel out, so it comes to rest there.
    titlePicture->runAction(eng::Sequence::create({
        eng::MoveBy::create(kTitleDropSeconds, {0, -visibleHeight}),
        eng::MoveBy::create(0.05f, {0, 20}),
        eng::MoveBy::create(0.05f, {0, -20}),
    }));

    tapToStart = eng::Label::createWithBMFont(ctx, kFont, "Tap to Start");
    tapToStart->setScale(3);
    tapToStart->setAnchorPoint({0.5f, 0.5f});
    tapToStart->setPosition(visibleWidth / 2, 200);
    titleLayer->addChild(tapToStart, 2);
    tapToStart->runAction(eng::RepeatForever::create(eng::Blink::create(1, 2)));

    LoadWebview();
}

// Sends the title off on the first tap; a second tap during the half second it takes finds
// titleShowing false and does nothing. The layer itself is removed by DeleteTitle when the picture
// has left.
void GameScene::DismissTitle() {
    if (!titleShowing || !titleLayer) return;
    titleShowing = false;
    // The blinking has to stop before the text is hidden, or it would make the text visible again.
    tapToStart->stopAllActions();
    tapToStart->setVisible(false);
    // A tap may come while the title is still dropping. The move up is relative, so it clears the
    // screen from wherever the picture is: from y 600 on a screen 1334 high it ends at 1934.
    titlePicture->stopAllActions();
    titlePicture->runAction(eng::Sequence::create({
        eng::MoveBy::create(kTitleDropSeconds, {0, visibleHeight}),
        eng::CallFunc::create([this] { DeleteTitle(nullptr); }),
    }));
    // Takes as long as the picture's move, so the background has faded out by the time the layer
    // is removed.
    titleBackground->runAction(eng::FadeOut::create(kTitleDropSeconds));
    PlayEffect("sound/button1.wav");
}

// Can be called again without harm. The references are dropped along with the nodes, so an empty
// titleLayer means that the title is gone.
void GameScene::DeleteTitle(eng::Node*) {
    if (!titleLayer) return;
    titleLayer->removeAllChildren();
    titleLayer->removeFromParent();
    titleLayer.reset();
    titleBackground.reset();
    titlePicture.reset();
    tapToStart.reset();
}

void GameScene::ShowGold() {
    if (goldLabel) goldLabel->setString("#" + DisplayGold(pGold, true));
}

// Both pictures are looked up for the current language. The callback keeps a bare pointer to the
// scene, so the button must not be pressed after the scene is gone.
eng::Ref<eng::MenuItemImage> GameScene::LocalizedImageButton(const std::string& picture,
                                                             const std::string& pressed,
                                                             void (GameScene::*action)(eng::Node*),
                                                             eng::Vec2 position, float scale) {
    auto button = eng::MenuItemImage::create(ctx, Localized(picture), Localized(pressed), "",
                                             [this, action](eng::Node* s) { (this->*action)(s); });
    button->setAnchorPoint({0, 0});
    button->setPosition(position);
    button->setScale(scale);
    return button;
}

// ---- sound ----

void GameScene::LoadSound() {
    eng::Store& store = ctx.store();
    if (LoadKey(store, key::CheckSound)) {
        // The names mislead: the value under BGM switches the sound effects, as PlayEffect reads
        // soundOn, and the one under Music switches the music.
        soundOn = LoadKey(store, key::BGM);
        musicOn = LoadKey(store, key::Music);
    } else {
        SaveKey(store, key::CheckSound, true);
        SaveKey(store, key::BGM, true);
        SaveKey(store, key::Music, true);
        soundOn = musicOn = true;
    }

    eng::Audio& audio = ctx.audio();
    audio.preloadMusic("sound/bgm1.mp3");
    audio.preloadMusic("sound/bgm2.mp3");
    for (const char* effect : kEffects) audio.preloadEffect(effect);

    // The same split that makes the last twenty minutes of every hour night.
    int minute = state.gameTime->getnowTime().minute;
    // Minute 39 still gets the first track, minute 40 the second. The choice is made once here,
    // and the track then loops.
    audio.playMusic(minute < 40 ? "sound/bgm1.mp3" : "sound/bgm2.mp3", true);
    // With music off the track is started and then paused, so there is something to resume when it
    // is switched on.
    if (!musicOn) audio.pauseMusic();
    audio.setEffectsVolume(1.0f);
}

// Effects that should obey the player's sound switch have to go through here, since the audio
// object does not know of it.
void GameScene::PlayEffect(const char* path) {
    if (soundOn) ctx.audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

// ---- popups ----

void GameScene::OpenPopup(const eng::Ref<eng::Node>& popup, int z) {
    // The popup is held twice, by the layer for drawing and by openPopups for order, so that
    // ClosePopup can find the newest.
    popupLayer->addChild(popup, z);
    openPopups.push_back(popup);
    modalPopupOpen = true;
}

// Takes away the popup opened last. The flag and the click come before the empty check, so they
// also serve a popup that was never put in the list.
void GameScene::ClosePopup(eng::Node*) {
    modalPopupOpen = false;
    PlayEffect("sound/button1.wav");
    if (openPopups.empty()) return;
    openPopups.back()->removeFromParent();
    openPopups.pop_back();
}

// Clears the whole popup layer, including nodes that were added to it without OpenPopup.
void GameScene::CloseAllPopups() {
    modalPopupOpen = false;
    openPopups.clear();
    popupLayer->removeAllChildren();
    tapClosePopupOpen = false;
}

// ---- panel refresh and info labels ----

void GameScene::UIRefrash(float) {
    // Only the panel now open is rebuilt; with any value other than 0 or 1 nothing happens.
    switch (openPanel) {
        case 0:
            HackUIRefrash();
            break;
        case 1:
            RobUIRefrash();
            break;
        // 2 ETC, 3 shop: their panels are not built yet.
        default:
            break;
    }
}

// For display only: it changes no stored amount. A tap income of 10 during a riot with a
// multiplier of 1.5 is shown as 10 × 2 × 2 × 1.5 = 60.
float GameScene::ShownTapIncome() const {
    float income = tapIncomeTotal * 2;
    if (riotOn) income *= 2;
    return income * companyIncomeMultiplier;
}

// Like the tap income, but night adds half as much again: 10 per second in a riot at night with a
// multiplier of 1 goes 20, 40, 60.
float GameScene::ShownCrewIncome() const {
    float income = crewGoldPerSecond * 2;
    if (riotOn) income *= 2;
    if (night) income *= 1.5f;
    return income * companyIncomeMultiplier;
}

// Needs all five labels to exist, as none is checked. The last figure adds the gold tapped this
// second to the crew's income as it stands, without applying the multipliers here.
void GameScene::ChangeInfoLabels() {
    float perSecond = ShownCrewIncome();
    infoAllTotalGold->setString(DisplayGold(pAllTotalGold, true));
    infoTouchCount->setString(std::to_string(touchCount));
    infoGoldPerTap->setString(DisplayGold(ShownTapIncome(), true));
    infoGoldPerSecond->setString(DisplayGold(perSecond, false));
    infoGoldPerSecondWithTaps->setString(DisplayGold(perSecond + tapGoldThisSecond, false));
}
