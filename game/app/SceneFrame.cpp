/*
 * Holds what the parts of the game scene share: layers, money and count fields with their labels,
 * sound switches, popups, timers and tab marks. MakeLayers has to run first, because the views,
 * pictures and labels made later go onto its layers. The Load methods read the store, or write
 * starting values on a first run, and keep the result in fields. Labels do not follow those fields
 * by themselves: ShowGold, ShowGems or ChangeInfoLabels must be called after a change.
 */
#include "game/app/SceneFrame.h"

#include <utility>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/SceneUtil.h"
#include "game/state/DataManager.h"
#include "game/state/Income.h"
#include "game/state/Money.h"
#include "game/state/MoneyEffects.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
// Above the counters' plate (-1) and the number labels (0), so a flying coin or gem passes in
// front of them.
constexpr int kMoneyEffectZ = 3;  // on the UI layer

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

// The centre of each tab the affordable marks stand over, by MarkTab.
constexpr float kMarkX[] = {96, 282, 468};

// With the anchor at (0, 0), `position` is the layer's lower-left corner, which the layout sums in
// this file rely on.
eng::Ref<eng::Layer> MakeLayer(eng::Vec2 position, eng::Size size) {
    auto layer = eng::Layer::create();
    layer->setAnchorPoint({0, 0});
    layer->setPosition(position);
    layer->setContentSize(size);
    return layer;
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

// `tabs` receives this frame before the body below has run, so its constructor cannot yet count on
// the visible size, origin or language.
SceneFrame::SceneFrame(eng::Context& context, eng::Layer& sceneNode)
    : ctx(context), scene(sceneNode), tabs(*this) {
    // Reads titleShowing at each call, so the answer changes when the title goes without anything
    // being set again.
    popups.passThrough = [this] { return titleShowing; };
    eng::Size visible = ctx.director().visibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    visibleOrigin = ctx.director().visibleOrigin();
    language = LanguageFromCode(ctx.language());
}

SceneFrame::~SceneFrame() = default;

// ---- start-up ----

void SceneFrame::MakeLayers() {
    scene.setContentSize({visibleWidth, visibleHeight});
    // Extra screen height goes to the panel. At 750 x 1334 the ratio is about 0.56, so panelBase
    // is 1334 - 1254 = 80; at 750 x 1624 it is 370. From a ratio of 0.7 up it is fixed at 76.
    panelBase = visibleWidth / visibleHeight >= 0.7f ? 76 : visibleHeight - 1254;
    // Not added to the scene here, and neither is panelListLayer: MakeCityView and MakePanelView
    // hand them to their scroll views as the content that moves.
    cityLayer = MakeLayer({0, 0}, kCityLayerSize);
    backdropLayer = MakeLayer({0, visibleHeight - kCityViewHeight}, {944, 944});
    scene.addChild(backdropLayer, kBackdropZ);
    uiLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    scene.addChild(uiLayer, kUiZ);
    panelListLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight / 2});
    popupLayer = eng::Layer::create();
    scene.addChild(popupLayer, kPopupZ);
    titleLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    scene.addChild(titleLayer, kTitleZ);
}

// The view hangs from the top of the screen, at the same height as the backdrop layer, and scrolls
// sideways only. Without bounce it stops at the city's edges instead of pulling past them.
void SceneFrame::MakeCityView(eng::ScrollViewListener* listener) {
    cityScrollView = eng::ScrollView::create({visibleWidth, kCityViewHeight}, cityLayer);
    cityScrollView->setDirection(eng::ScrollDirection::Horizontal);
    cityScrollView->setAnchorPoint({0, 0});
    cityScrollView->setPosition(0, visibleHeight - kCityViewHeight);
    cityScrollView->setContentSize(kCityLayerSize);
    cityScrollView->setContentOffset({0, 0});
    cityScrollView->setBounceable(false);
    cityScrollView->setListener(listener);
    scene.addChild(cityScrollView, kCityZ);
}

void SceneFrame::MakeBottomUi() {
    bottomFrame = MakePicture(ctx, "ui/ui_main.png", {0, 0});
    uiLayer->addChild(bottomFrame, 2);
    tabs.MakePanelFrame();
}

void SceneFrame::MakePanelView(eng::ScrollViewListener* listener) {
    // The view starts at y 76 and is panelBase + 506 high: on a 1334 high screen that is 586, so
    // its top lies at 662.
    panelScrollView = eng::ScrollView::create({visibleWidth, panelBase + 506}, panelListLayer);
    panelScrollView->setDirection(eng::ScrollDirection::Vertical);
    panelScrollView->setAnchorPoint({0, 0});
    panelScrollView->setPosition(0, 76);
    panelScrollView->setContentSize(panelListLayer->contentSize());
    panelScrollView->setBounceable(true);
    panelScrollView->setListener(listener);
    // Built hidden, at depth 1 under the bottom frame's 2, so rows that scroll down pass behind
    // the frame.
    panelScrollView->setVisible(false);
    uiLayer->addChild(panelScrollView, 1);
}

// Gold and total gold each have a flag of their own that tells a first run from a saved zero, so
// one can start fresh while the other is read. AllTotalGold has no flag: whenever it reads as
// zero, zero is stored. The values are read before the gold label is made, since the label takes
// its first text from pGold.
void SceneFrame::LoadMoney() {
    eng::Store& store = ctx.store();
    if (!LoadKey(store, key::Gold_Check)) {
        pGold = 0;
        SaveKey(store, key::Gold_Check, true);
        SaveKey(store, key::TouchCount, 0);
    } else {
        pGold = ReadMoney(store, key::Gold);
        touchCount = ReadCount(store, key::TouchCount);
    }
    if (!LoadKey(store, key::TGold_Check)) {
        pTotalGold = 0;
        SaveKey(store, key::TGold_Check, true);
    } else {
        pTotalGold = ReadMoney(store, key::TotalGold);
    }
    pAllTotalGold = ReadMoney(store, key::AllTotalGold);
    if (pAllTotalGold == 0) SaveKey(store, key::AllTotalGold, 0.0f);
    // The counters' plate, so that figures crossing the sky leave the numbers readable.
    auto plate = MakePicture(ctx, "ui/counters.png", {0, visibleHeight});
    plate->setAnchorPoint({0, 1});
    uiLayer->addChild(plate, -1);
    goldLabel = MakeNumberLabel(ctx, "#" + DisplayGold(pGold, true), {12, visibleHeight - 68});
    uiLayer->addChild(goldLabel, 0);
}

// The count is kept twice, in `gems` for the label and in DataManager. Both get 10 on a first run;
// later LoadGem has to come before GetGem, so that the stored count is the one copied.
void SceneFrame::LoadGems() {
    eng::Store& store = ctx.store();
    DataManager& gemStore = DataManager::shared();
    if (!LoadKey(store, key::Gem_Check)) {
        gems = 10;
        SaveKey(store, key::Gem_Check, true);
        gemStore.SetGem(10);
    } else {
        gemStore.LoadGem();
        gems = gemStore.GetGem();
    }
    gemLabel = MakeNumberLabel(ctx, "@" + std::to_string(gems), {12, visibleHeight - 108});
    uiLayer->addChild(gemLabel, 0);
}

// CheckCenter marks that the two counts have been stored before. A negative count is set to 0 in
// memory only; the store keeps the old figure until the count is next saved.
void SceneFrame::LoadCounters() {
    eng::Store& store = ctx.store();
    if (LoadKey(store, key::CheckCenter) != 0) {
        endingCount = LoadKey(store, key::EndingCount);
        retireCount = LoadKey(store, key::RetireCount);
        // A count below zero never happened: the next one is the first again.
        for (auto [count, name] :
             {std::pair{&endingCount, "EndingCount"}, std::pair{&retireCount, "RetireCount"}}) {
            if (*count < 0) {
                eng::log("saved \"%s\" is %d; counted from 0", name, *count);
                *count = 0;
            }
        }
    } else {
        SaveKey(store, key::CheckCenter, 1);
        endingCount = retireCount = 0;
        SaveKey(store, key::EndingCount, 0);
        SaveKey(store, key::RetireCount, 0);
    }
}

void SceneFrame::LoadSound(const char* music) {
    eng::Store& store = ctx.store();
    if (LoadKey(store, key::CheckSound)) {
        // The key names mislead: BGM holds the switch for sound effects, which PlayEffect checks,
        // while Music holds the one for the music.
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

    audio.playMusic(music, true);
    // The track is started even with music off and then paused, so a later resume has something to
    // continue.
    if (!musicOn) audio.pauseMusic();
    audio.setEffectsVolume(1.0f);
}

void SceneFrame::MakeInfoPicture() {
    info.picture = MakePicture(ctx, Localized("info_text.png"), {0, 80}, 1);
    uiLayer->addChild(info.picture, -1);
    // On a screen taller than 16:9 the city ends above the info panel: a console fills
    // the gap (elsewhere it lies under the info panel).
    auto console = MakePicture(ctx, "ui/console.png", {0, visibleHeight - 944});
    console->setAnchorPoint({0, 1});
    uiLayer->addChild(console, -2);
}

// The labels start empty and are filled by the call at the end, so the first figures and later
// refreshes share one formatting path. LoadMoney must have run, as two of the figures come from
// its fields.
void SceneFrame::MakeInfoLabels(const Income& income) {
    info.allTotalGold = MakeNumberLabel(ctx, "", {506, 292});
    info.touchCount = MakeNumberLabel(ctx, "", {471, 240});
    info.goldPerTap = MakeNumberLabel(ctx, "", {506, 136});
    info.goldPerSecond = MakeNumberLabel(ctx, "", {506, 84});
    info.goldPerSecondWithTaps = MakeNumberLabel(ctx, "", {506, 188});
    for (auto& label : {info.allTotalGold, info.touchCount, info.goldPerTap, info.goldPerSecond,
                        info.goldPerSecondWithTaps}) {
        uiLayer->addChild(label, -1);
    }
    ChangeInfoLabels(income);
}

void SceneFrame::ChangeInfoLabels(const Income& income) {
    float perSecond = income.ShownCrewIncome();
    info.allTotalGold->setString(DisplayGold(pAllTotalGold, true));
    info.touchCount->setString(std::to_string(touchCount));
    info.goldPerTap->setString(DisplayGold(income.ShownTapIncome(), true));
    info.goldPerSecond->setString(DisplayGold(perSecond, false));
    // Adds this second's taps to the crew's income: with 100 from the crew and 30 tapped, the
    // label above gets 100 and this one 130.
    info.goldPerSecondWithTaps->setString(DisplayGold(perSecond + income.tapGoldThisSecond, false));
}

// ---- shared operations ----

void SceneFrame::Schedule(const timer::Timer& t, std::function<void(float)> tick) {
    // Timers run on the scene node and are known by name alone, so Unschedule and IsScheduled find
    // one by t.name whatever its interval.
    scene.schedule(t.name, std::move(tick), t.interval);
}

void SceneFrame::Unschedule(const timer::Timer& t) {
    scene.unschedule(t.name);
}

bool SceneFrame::IsScheduled(const timer::Timer& t) const {
    return scene.isScheduled(t.name);
}

void SceneFrame::PlayEffect(const char* path) {
    if (soundOn) ctx.audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

// Only creates the button; the caller still has to put it in a menu and on a layer.
eng::Ref<eng::MenuItemImage> SceneFrame::LocalizedImageButton(
    const std::string& picture, const std::string& pressed, std::function<void(eng::Node*)> action,
    eng::Vec2 position, float scale) {
    auto button = eng::MenuItemImage::create(ctx, Localized(picture), Localized(pressed), "",
                                             std::move(action));
    button->setAnchorPoint({0, 0});
    button->setPosition(position);
    button->setScale(scale);
    return button;
}

void SceneFrame::OpenPopup(const eng::Ref<eng::Node>& popup, int z, PopupRole role,
                           std::function<void()> onClosed) {
    popups.Open(popup, z, role, std::move(onClosed));
}

// The node argument is unused and lets this serve as a button action. It closes the newest popup,
// whichever button called it; ClosePopupOf closes a particular one, without the sound.
void SceneFrame::ClosePopup(eng::Node*) {
    PlayEffect("sound/button1.wav");
    popups.CloseNewest();
}

bool SceneFrame::ClosePopupOf(const eng::Node* popup) {
    return popups.Close(popup);
}

void SceneFrame::CloseAllPopups() {
    popups.CloseAll();
}

void SceneFrame::CloseTapClosePopup() {
    // Leaves before any sound is played when no popup of this kind is open.
    if (!popups.TapCloseOpen()) return;
    PlayEffect("sound/button1.wav");
    popups.CloseTapClose();
    PlayEffect("sound/button1.wav");
}

void SceneFrame::SaveGold() {
    WriteMoneyCounters(ctx.store());
}

void SceneFrame::ShowGold() {
    // The label does not exist until LoadMoney has made it, so an earlier call does nothing.
    if (goldLabel) goldLabel->setString("#" + DisplayGold(pGold, true));
}

void SceneFrame::ShowGems() {
    if (gemLabel) gemLabel->setString("@" + std::to_string(gems));
}

void SceneFrame::ShowAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = affordableMarks_[static_cast<int>(tab)];
    // The slot is a weak reference and the UI layer keeps the mark alive. A mark still there is
    // kept, so repeated calls do not stack several on one tab; one that has gone leaves the slot
    // empty and a new one is made.
    if (slot.lock()) return;
    slot = AddTabMark(tab);
}

eng::Ref<eng::Sprite> SceneFrame::AddTabMark(MarkTab tab) {
    auto mark = eng::Sprite::create(ctx, "ui/tutorial/texcl.png");
    mark->setAnchorPoint({0.5f, 0});
    // The enum's value is the index: value 1 stands at x 282. Anchored at its bottom centre, the
    // mark grows upwards and to both sides as it pulses, once every 0.5 s.
    mark->setPosition(kMarkX[static_cast<int>(tab)], 6);
    uiLayer->addChild(mark, 5);
    mark->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.25f, 1.5f),
        eng::ScaleTo::create(0.25f, 1),
    })));
    return mark;
}

void SceneFrame::RemoveAffordableMark(MarkTab tab) {
    eng::WeakRef<eng::Sprite>& slot = affordableMarks_[static_cast<int>(tab)];
    if (auto mark = slot.lock()) mark->removeFromParent();
    slot.reset();
}

// Acts only when `affordable` differs from the caller's `shown`, so it can be called again and
// again without touching the nodes. When the mark appears it replaces the tutorial's mark; losing
// affordability removes only the affordable one.
void SceneFrame::UpdateAffordableMark(bool& shown, bool affordable, MarkTab tab,
                                      eng::WeakRef<eng::Sprite>& tutorialMark) {
    if (affordable && !shown) {
        shown = true;
        ShowAffordableMark(tab);
        if (auto mark = tutorialMark.lock()) mark->removeFromParent();
        tutorialMark.reset();
    } else if (!affordable && shown) {
        shown = false;
        RemoveAffordableMark(tab);
    }
}

bool SceneFrame::BackFromAway() const {
    // Waits while the shop is actually open: the open panel keeps its last value after
    // closing, and a closed shop must not hold this up.
    return LoadKey(ctx.store(), key::isEnter) && !(panelOpen && openPanel == PanelId::Shop);
}

// Clears the flag set when the application returns to the foreground. Until this is called
// BackFromAway keeps answering true, so the coming-back work would be repeated.
void SceneFrame::SettledComingBack() {
    SaveKey(ctx.store(), key::isEnter, false);
}

// ---- money effects ----

void SceneFrame::GoldEffect(const std::string& text, eng::Vec2 position) {
    // pGold is not changed here. The callback reads it when it runs, so the label shows the amount
    // held at that moment rather than the one at the start of the flight.
    CoinFlight(ctx, *uiLayer, kMoneyEffectZ, text, position + eng::Vec2{0, 100}, position,
               {28, visibleHeight - 49}, [this] {
                   if (!goldLabel) return;
                   BumpCounter(*goldLabel);
                   ShowGold();
               });
}

void SceneFrame::GemEffect() {
    PlayEffect("sound/rubi.wav");
    auto gem = eng::Sprite::create(ctx, "ui/fgem.png");
    gem->setPosition(visibleWidth / 2, visibleHeight / 2);
    gem->setScale(20);
    uiLayer->addChild(gem, kMoneyEffectZ);
    // A plain pointer, because a counted reference inside the sprite's own action would make the
    // sprite keep itself alive.
    eng::Node* gemNode = gem.get();
    // Shrinking from 20 to 1 and moving to the gem counter run together; removal and bump wait for
    // both. The number is not rewritten here, which is left to ShowGems.
    gem->runAction(eng::Sequence::create({
        eng::Spawn::create({
            eng::ScaleTo::create(kMoneyFlightSeconds, 1),
            eng::MoveTo::create(kMoneyFlightSeconds, {28, visibleHeight - 89}),
        }),
        eng::CallFunc::create([this, gemNode] {
            gemNode->removeFromParent();
            if (gemLabel) BumpCounter(*gemLabel);
        }),
    }));
}
