#include "game/etc/EtcFeature.h"

#include <cstdio>

#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/SceneFrame.h"
#include "game/bridge/GameSharing.h"
#include "game/city/CityFeature.h"
#include "game/city/Company.h"
#include "game/crew/CrewText.h"
#include "game/safe/SafeFeature.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr eng::Color3 kLevelColor{255, 149, 127};
constexpr eng::Color3 kAmountColor{255, 234, 127};
constexpr eng::Color3 kNextColor{127, 234, 255};
// The company upgrade is offered from the build once the run has earned this much; from
// the next frame on the unlocking decides.
constexpr float kUpgradeOfferGold = 5000;

// Where a row's pieces lie, from its lower-left corner.
constexpr eng::Vec2 kIcon{10, 10};
constexpr eng::Vec2 kTitle{140, 66};
constexpr eng::Vec2 kButton{484, 10};
constexpr eng::Vec2 kPrice{604, 28};
constexpr eng::Vec2 kGives{604, 62};
// Rows with two functions: a second icon, and a button beside each icon.
constexpr eng::Vec2 kSecondIcon{372, 10};
constexpr eng::Vec2 kFirstSwitch{134, 10};
constexpr eng::Vec2 kSecondSwitch{496, 10};

enum Row {
    kSafeRow,
    kUpgradeRow,
    kRiotRow,
    kRetireRow,
    kSoundRow,
    kRankingRow,
    kCreditRow,
    kTutorialRow,
    kBlacklistRow
};

const char* kClick = "sound/button1.wav";

}  // namespace

EtcFeature::EtcFeature(SceneFrame& frame, SafeFeature& safe, CityFeature& city)
    : frame_(frame), safe_(safe), city_(city) {}

eng::Ref<eng::Sprite> EtcFeature::RowPicture(eng::Node& list, int row, const std::string& path,
                                             eng::Vec2 at, float scale) {
    return AddRowPicture(frame_.ctx, list, path, RowOrigin(row) + at, 1, scale);
}

eng::Ref<eng::MenuItemImage> EtcFeature::RowButton(eng::Node& list, int row, eng::Vec2 at,
                                                   const ButtonPictures& pictures,
                                                   std::function<void(eng::Node*)> action) {
    return AddRowButton(frame_.ctx, list, pictures, RowOrigin(row) + at, 1, std::move(action));
}

void EtcFeature::LoadSafeInfo() {
    eng::ScrollView& view = *frame_.panelScrollView;
    eng::Node& list = *frame_.panelListLayer;
    if (!list.children().empty()) {
        frame_.Unschedule(timer::AutoUpgrade);
        frame_.Unschedule(timer::UIRefrash);
        frame_.Unschedule(timer::PrisonTimeTick);
        list.removeAllChildren();
    }
    buttons = {};
    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    const float offset = frame_.tabs.Offset(PanelId::Etc);
    view.setContentSize({frame_.visibleWidth, kListHeight});
    view.setContentOffset({0, offset}, false);
    if (!view.isTouchEnabled()) view.setTouchEnabled(true);

    for (int i = 0; i < kRows; ++i) {
        AddRowPicture(frame_.ctx, list, "ui/ui_smalltable.png", RowOrigin(i), 0, 2);
    }
    BuildSafeRow(list);
    BuildUpgradeRow(list);
    BuildRiotRow(list);
    BuildRetireRow(list);
    BuildSoundRow(list);
    BuildServiceRows(list);

    frame_.Schedule(timer::AutoUpgrade, [this](float dt) { frame_.tabs.AutoUpgrade(dt); });
    frame_.Schedule(timer::UIRefrash, [this](float dt) { frame_.tabs.UIRefrash(dt); });
}

void EtcFeature::BuildSafeRow(eng::Node& list) {
    eng::Context& ctx = frame_.ctx;
    const SafeBox& box = safe_.box;
    const eng::Vec2 o = RowOrigin(kSafeRow);
    RowPicture(list, kSafeRow, "ui/safebox/safe.png", kIcon);
    RowPicture(list, kSafeRow, frame_.Localized("safebox/safename_01.png"), kTitle, 1);
    safe_.labels.level =
        AddRowLabel(ctx, list, LevelText(box.level), o + eng::Vec2{7, 112}, 2, 1.5f, kLevelColor);
    safe_.labels.capacity = AddRowLabel(ctx, list, DisplayGold(box.capacity, true),
                                        o + eng::Vec2{144, 22}, 1, 2, kAmountColor);
    safe_.labels.price = AddRowLabel(ctx, list, "#" + DisplayGold2(box.price, true), o + kPrice, 2,
                                     1.5f, eng::Color3::White, {0.5f, 0});
    safe_.labels.nextCapacity = AddRowLabel(ctx, list, DisplayGold(box.nextCapacity, true),
                                            o + kGives, 2, 1.5f, kNextColor, {0.5f, 0});
    upgradePictures_ = LocalizedButton(frame_.language, "hacking/button_upgrade");
    auto button = RowButton(list, kSafeRow, kButton, upgradePictures_,
                            [this](eng::Node* s) { safe_.BuySafeBox(s, true); });
    button->setEnabled(box.price <= pGold);
    buttons.safe = button;
}

void EtcFeature::BuildUpgradeRow(eng::Node& list) {
    eng::Context& ctx = frame_.ctx;
    const eng::Vec2 o = RowOrigin(kUpgradeRow);
    city_.upgrade.level = CompanyUpgrade::CheckedLevel(LoadKey(ctx.store(), key::UpgradeLv));
    const CompanyUpgrade& up = city_.upgrade;
    RowPicture(list, kUpgradeRow, frame_.Localized("etc/rnd.png"), kIcon);
    CityFeature::UpgradeRow& row = city_.upgradeRow;
    row.current =
        AddRowLabel(ctx, list, up.CurrentText(), o + eng::Vec2{150, 40}, 1, 3, kAmountColor);
    row.price =
        AddRowLabel(ctx, list, up.PriceText(), o + kPrice, 2, 1.5f, eng::Color3::White, {0.5f, 0});
    row.next = AddRowLabel(ctx, list, up.NextText(), o + kGives, 2, 1.5f, kNextColor, {0.5f, 0});
    auto button = RowButton(list, kUpgradeRow, kButton,
                            LocalizedButton(frame_.language, "hacking/button_buy"),
                            [this](eng::Node* s) { city_.LoadUpgrade(s); });
    button->setEnabled(frame_.gems >= up.Price() && pTotalGold >= kUpgradeOfferGold);
    buttons.upgrade = button;
    row.button = button;

    // The finger that shows where to tap while the upgrade's mark stands over the tab.
    if (city_.UpgradeMarkShowing()) {
        const eng::Vec2 price = o + kPrice;
        city_.upgradeHint = AddTapHint(ctx, list, {price.x, price.y - 50});
    }
}

void EtcFeature::BuildRiotRow(eng::Node& list) {
    eng::Context& ctx = frame_.ctx;
    const eng::Vec2 o = RowOrigin(kRiotRow);
    auto icon = RowPicture(list, kRiotRow, frame_.Localized("etc/riot.png"), kIcon);
    RowPicture(list, kRiotRow, frame_.Localized("etc/etcname_riot.png"), kTitle, 1);
    auto price = AddRowLabel(ctx, list, "@" + std::to_string(kRiotGems), o + kPrice, 2, 1.5f,
                             eng::Color3::White, {0.5f, 0});
    riotIcon = icon;
    riotPrice = price;
    const bool running = riotRunning && riotRunning();
    if (running) {
        price->setVisible(false);
        icon->setTexture(frame_.Localized("etc/riot_locked.png"));
        RowPicture(list, kRiotRow, frame_.Localized("etc/button_use_locked.png"), kButton, 1);
    } else if (frame_.gems < kRiotGems) {
        RowPicture(list, kRiotRow, frame_.Localized("etc/button_use_nem.png"), kButton, 1);
    } else {
        const std::string use = frame_.Localized("etc/button_use");
        // Greyed while it cannot be used (no riot to start yet).
        auto button =
            RowButton(list, kRiotRow, kButton,
                      {use + ".png", use + "_pushed.png", use + "_nem.png"}, [this](eng::Node*) {
                          if (loadRiot) loadRiot();
                      });
        button->setEnabled(static_cast<bool>(loadRiot));
        buttons.riot = button;
    }
    if (riotRowBuilt) riotRowBuilt();
}

void EtcFeature::BuildRetireRow(eng::Node& list) {
    RowPicture(list, kRetireRow, frame_.Localized("etc/retirement.png"), kIcon);
    RowPicture(list, kRetireRow, frame_.Localized("etc/etcname_retirement.png"), kTitle, 1);
    // Korean and Japanese share the Korean locked picture.
    const std::string locked = frame_.language == Language::English
                                   ? "ui/etc/button_ok_locked.png"
                                   : "ui_kor/etc/button_ok_locked.png";
    auto button = RowButton(list, kRetireRow, kButton,
                            {frame_.Localized("etc/button_ok.png"),
                             frame_.Localized("etc/button_ok_pushed.png"), locked},
                            [this](eng::Node*) {
                                if (loadRetire) loadRetire();
                            });
    button->setEnabled(city_.building.level() >= kRetireFloor && loadRetire);
    buttons.retire = button;
}

void EtcFeature::BuildSoundRow(eng::Node& list) {
    const std::string on = frame_.Localized("etc/tbutton_on.png");
    const std::string off = frame_.Localized("etc/tbutton_off.png");
    soundIcon = RowPicture(list, kSoundRow, "ui/etc/sound.png", kIcon);
    musicIcon = RowPicture(list, kSoundRow, "ui/etc/music.png", kSecondIcon);
    buttons.soundOn = RowButton(list, kSoundRow, kFirstSwitch, {on, off, ""},
                                [this](eng::Node* s) { SetBGM(s, 0); });
    buttons.soundOff = RowButton(list, kSoundRow, kFirstSwitch, {off, on, ""},
                                 [this](eng::Node* s) { SetBGM(s, 1); });
    buttons.musicOn = RowButton(list, kSoundRow, kSecondSwitch, {on, off, ""},
                                [this](eng::Node* s) { SetMusic(s, 0); });
    buttons.musicOff = RowButton(list, kSoundRow, kSecondSwitch, {off, on, ""},
                                 [this](eng::Node* s) { SetMusic(s, 1); });
    ShowSwitches();
}

void EtcFeature::BuildServiceRows(eng::Node& list) {
    const std::string go = frame_.Localized("etc/button_go");
    const ButtonPictures goButton{go + ".png", go + "_pushed.png", ""};
    RowPicture(list, kRankingRow, "ui/etc/ranking.png", kIcon);
    RowPicture(list, kRankingRow, "ui/etc/achievement.png", kSecondIcon);
    buttons.ranking = RowButton(list, kRankingRow, kFirstSwitch, goButton,
                                [this](eng::Node* s) { LoadReder(s); });
    buttons.achievements = RowButton(list, kRankingRow, kSecondSwitch, goButton,
                                     [this](eng::Node* s) { LoadAchi(s); });

    const std::string credit = frame_.Localized("etc/button_credit");
    RowPicture(list, kCreditRow, "ui/etc/credit.png", kIcon);
    RowPicture(list, kCreditRow, "ui/etc/moregame.png", kSecondIcon);
    buttons.credit =
        RowButton(list, kCreditRow, kFirstSwitch, {credit + ".png", credit + "_pushed.png", ""},
                  [this](eng::Node* s) { LoadCredit(s); });
    buttons.moreGames = RowButton(list, kCreditRow, kSecondSwitch, goButton,
                                  [this](eng::Node* s) { LoadZantor(s); });

    const ButtonPictures ok{frame_.Localized("etc/button_ok.png"),
                            frame_.Localized("etc/button_ok_pushed.png"), ""};
    RowPicture(list, kTutorialRow, frame_.Localized("etc/tutorial.png"), kIcon, 1);
    buttons.tutorial = RowButton(list, kTutorialRow, kButton, ok, [this](eng::Node*) {
        if (loadTutorial) loadTutorial();
    });
    RowPicture(list, kBlacklistRow, frame_.Localized("etc/blacklist.png"), kIcon, 1);
    buttons.blacklist = RowButton(list, kBlacklistRow, kButton, ok, [this](eng::Node*) {
        if (loadBlacklist) loadBlacklist();
    });
    // A row whose feature is not in the game has no button to offer.
    buttons.tutorial.lock()->setVisible(static_cast<bool>(loadTutorial));
    buttons.blacklist.lock()->setVisible(static_cast<bool>(loadBlacklist));
}

bool EtcFeature::Visible(const eng::MenuItemImage& button) const {
    return frame_.panelScrollView->isNodeVisible(&button);
}

void EtcFeature::EnableIfVisible(const eng::WeakRef<eng::MenuItemImage>& weak) const {
    if (auto button = weak.lock()) button->setEnabled(Visible(*button));
}

void EtcFeature::SafeUIRefrash() {
    // 1. The safe box: payable and in view (a finger holding it keeps its pressed look).
    if (auto button = buttons.safe.lock()) {
        const bool enabled = safe_.box.price <= pGold && Visible(*button);
        if (!enabled || !button->isSelected()) KeepNormalPicture(*button, upgradePictures_.normal);
        button->setEnabled(enabled);
    }
    // 2. The buttons that only need to be in view.
    for (const auto* b :
         {&buttons.soundOn, &buttons.soundOff, &buttons.musicOn, &buttons.musicOff,
          &buttons.ranking, &buttons.achievements, &buttons.credit, &buttons.moreGames}) {
        EnableIfVisible(*b);
    }
    if (auto button = buttons.tutorial.lock()) button->setEnabled(loadTutorial && Visible(*button));
    if (auto button = buttons.blacklist.lock())
        button->setEnabled(loadBlacklist && Visible(*button));
    // 3. The company upgrade.
    if (auto button = buttons.upgrade.lock()) {
        button->setEnabled(frame_.gems >= city_.upgrade.Price() && Visible(*button) &&
                           city_.upgradeUnlocked);
    }
    // 4. The riot's button, while it stands (no riot, gems enough when built).
    if (auto button = buttons.riot.lock()) {
        const bool running = riotRunning && riotRunning();
        if (!running && frame_.gems >= kRiotGems) button->setEnabled(loadRiot && Visible(*button));
    }
    // 5. Retirement, from floor 30.
    if (auto button = buttons.retire.lock()) {
        button->setEnabled(loadRetire && Visible(*button) &&
                           city_.building.level() >= kRetireFloor);
    }
}

bool EtcFeature::Held(int) const {
    auto button = buttons.safe.lock();
    const bool held = button && button->isSelected();
    if (held) eng::verbose("button select");
    return held;
}

void EtcFeature::BuyHeld(int) {
    safe_.BuySafeBox(nullptr, true);
}

void EtcFeature::SetBGM(eng::Node*, int on) {
    eng::Audio& audio = frame_.ctx.audio();
    frame_.soundOn = on != 0;
    SaveKey(frame_.ctx.store(), key::BGM, frame_.soundOn);
    if (frame_.soundOn) {
        audio.resumeAllEffects();
    } else {
        audio.stopAllEffects();
    }
    ShowSwitches();
    // Turning effects on is heard; turning them off is silent.
    frame_.PlayEffect(kClick);
}

void EtcFeature::SetMusic(eng::Node*, int on) {
    eng::Audio& audio = frame_.ctx.audio();
    frame_.musicOn = on != 0;
    SaveKey(frame_.ctx.store(), key::Music, frame_.musicOn);
    if (frame_.musicOn) {
        // Day may have turned to night (or back) while the music was off, and the switch
        // then started no track: the hour's own track plays instead of the paused one.
        const char* track = city_.MusicNow();
        if (audio.currentMusic() != track) {
            audio.playMusic(track, true);
        } else {
            audio.resumeMusic();
        }
    } else {
        audio.pauseMusic();
    }
    ShowSwitches();
    frame_.PlayEffect(kClick);
}

void EtcFeature::MuteKey() {
    const int on = frame_.soundOn || frame_.musicOn ? 0 : 1;
    SetMusic(nullptr, on);
    SetBGM(nullptr, on);
}

void EtcFeature::ShowSwitches() {
    if (auto icon = soundIcon.lock()) {
        icon->setTexture(frame_.soundOn ? "ui/etc/sound.png" : "ui/etc/sound_off.png");
    }
    if (auto icon = musicIcon.lock()) {
        icon->setTexture(frame_.musicOn ? "ui/etc/music.png" : "ui/etc/music_off.png");
    }
    // Each switch has an "on" and an "off" twin in one place; the one that applies shows.
    auto pair = [](const eng::WeakRef<eng::MenuItemImage>& onSwitch,
                   const eng::WeakRef<eng::MenuItemImage>& offSwitch, bool on) {
        if (auto b = onSwitch.lock()) b->setVisible(on);
        if (auto b = offSwitch.lock()) b->setVisible(!on);
    };
    pair(buttons.soundOn, buttons.soundOff, frame_.soundOn);
    pair(buttons.musicOn, buttons.musicOff, frame_.musicOn);
}

void EtcFeature::LoadReder(eng::Node*) {
    frame_.PlayEffect(kClick);
    eng::HostCalls& host = frame_.ctx.host();
    GameSharing::SubmitScore(host, city_.building.level(), 1);
    GameSharing::SubmitScore(host, city_.upgrade.level, 2);
    GameSharing::SubmitScore(host, frame_.endingCount, 3);
    GameSharing::ShowLeaderboards(host, 1);
}

void EtcFeature::LoadAchi(eng::Node*) {
    frame_.PlayEffect(kClick);
    GameSharing::ShowAchievementsUI(frame_.ctx.host());
}

void EtcFeature::LoadZantor(eng::Node*) {
    frame_.PlayEffect(kClick);
    GameSharing::ShowMoreGames(frame_.ctx.host());
}

void EtcFeature::LoadCredit(eng::Node*) {
    frame_.tabs.CloseUI(nullptr);
    auto table = eng::Sprite::create(frame_.ctx, "ui/event/popup_table.png");
    table->setScale(2);
    table->setPosition(frame_.visibleWidth / 2, frame_.visibleHeight / 2);
    frame_.OpenPopup(table, 0, PopupRole::TapClose);
    auto text = eng::Sprite::create(frame_.ctx, "ui/etc/credit_text.png");
    text->setAnchorPoint({0, 0});
    text->setPosition(20, 20);
    table->addChild(text, 1);
    frame_.PlayEffect(kClick);
}
