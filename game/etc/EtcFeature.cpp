/*
 * Builds the ETC list and answers its buttons. LoadSafeInfo discards the old list, lets each
 * registered ListRow build its own row, makes the remaining rows itself and then starts the two
 * per-frame timers. After that SafeUIRefrash only switches buttons between enabled and disabled,
 * while the button callbacks play the click and pass on to GameSharing, the credits popup or one
 * of the two slots. The button references are weak and belong to one build of the list, so each
 * rebuild clears them first. Row owners have to be registered before the list is built, because a
 * row without one gets only its background.
 */
#include "game/etc/EtcFeature.h"

#include <algorithm>

#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/bridge/GameSharing.h"
#include "game/city/CityFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/safe/SafeFeature.h"

namespace {

// Rows with two functions: a second icon, and a button beside each icon.
constexpr eng::Vec2 kSecondIcon{372, 10};
constexpr eng::Vec2 kFirstSwitch{134, 10};
constexpr eng::Vec2 kSecondSwitch{496, 10};

const char* kClick = "sound/button1.wav";

}  // namespace

EtcFeature::EtcFeature(SceneFrame& frame, SafeFeature& safe, CityFeature& city)
    : frame_(frame), safe_(safe), city_(city) {}

// Only the address is kept, so the owner must live as long as this panel may use it. kOnlineRow is
// 9, beyond the four entries of featureRows_, and so has a pointer of its own. Rows 4 to 8 are
// ignored, and a second call for the same row replaces the first owner.
void EtcFeature::SetRow(Row row, ListRow& owner) {
    if (row >= 0 && row < kFeatureRows) featureRows_[row] = &owner;
    if (row == kOnlineRow) onlineRow_ = &owner;
}

HoldTarget* EtcFeature::Hold() {
    return &safe_;
}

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
    // A list that still has children is being rebuilt. Its timers stop before the nodes are
    // removed, and the first two start again at the end of this method. An empty list skips all
    // this.
    if (!list.children().empty()) {
        frame_.Unschedule(timer::AutoUpgrade);
        frame_.Unschedule(timer::UIRefrash);
        frame_.Unschedule(timer::PrisonTimeTick);
        list.removeAllChildren();
    }
    // Without this, a button that the new build does not make, such as moreGames on a host that
    // offers none, could still be reached through the reference from the last build.
    buttons = {};
    // Read before the content changes size: the view may move its content to fit, and the
    // scroll handler remembers every move.
    // The content runs a row's height past the last row: the list opens again with that
    // row a list foot above the tabs' marks, not on the empty band under it.
    const float offset =
        std::min(frame_.tabs.Offset(PanelId::Etc), kListFoot + 10 - RowOrigin(kRows - 1).y);
    view.setContentSize({frame_.visibleWidth, kListHeight});
    view.setContentOffset({0, offset}, false);
    if (!view.isTouchEnabled()) view.setTouchEnabled(true);

    // All ten backgrounds go in before any row's content, so a feature row that nobody registered
    // still shows its empty table and leaves no gap.
    for (int i = 0; i < kRows; ++i) {
        AddRowPicture(frame_.ctx, list, "ui/ui_smalltable.png", RowOrigin(i), 0, 2);
    }
    for (int i = 0; i < kFeatureRows; ++i) {
        if (ListRow* row = featureRows_[i]) row->BuildRow(list, RowOrigin(i));
    }
    if (onlineRow_) onlineRow_->BuildRow(list, RowOrigin(kOnlineRow));
    BuildSoundRow(list);
    BuildServiceRows(list);

    // Started last, when the rows and buttons are in place.
    frame_.Schedule(timer::AutoUpgrade, [this](float dt) { frame_.tabs.AutoUpgrade(dt); });
    frame_.Schedule(timer::UIRefrash, [this](float dt) { frame_.tabs.UIRefrash(dt); });
}

void EtcFeature::BuildSoundRow(eng::Node& list) {
    const std::string on = frame_.Localized("etc/tbutton_on.png");
    const std::string off = frame_.Localized("etc/tbutton_off.png");
    soundIcon = RowPicture(list, kSoundRow, "ui/etc/sound.png", listrow::kIcon);
    musicIcon = RowPicture(list, kSoundRow, "ui/etc/music.png", kSecondIcon);
    // The twins of a switch share one position, and each has the other's normal picture as its
    // pressed one, so a press already shows the state it leads to. The "on" twin is the one seen
    // while sound is on, which is why it passes 0.
    buttons.soundOn = RowButton(list, kSoundRow, kFirstSwitch, {on, off, ""},
                                [this](eng::Node* s) { SetBGM(s, 0); });
    buttons.soundOff = RowButton(list, kSoundRow, kFirstSwitch, {off, on, ""},
                                 [this](eng::Node* s) { SetBGM(s, 1); });
    buttons.musicOn = RowButton(list, kSoundRow, kSecondSwitch, {on, off, ""},
                                [this](eng::Node* s) { SetMusic(s, 0); });
    buttons.musicOff = RowButton(list, kSoundRow, kSecondSwitch, {off, on, ""},
                                 [this](eng::Node* s) { SetMusic(s, 1); });
    // Until this call both twins of each switch would show, and both icons would have the unmuted
    // picture whatever the stored setting.
    ShowSwitches();
}

// Fills the four rows from the ranking to the blacklist. The actions capture this, so the panel
// must outlive the buttons it puts on the list.
void EtcFeature::BuildServiceRows(eng::Node& list) {
    const std::string go = frame_.Localized("etc/button_go");
    const ButtonPictures goButton{go + ".png", go + "_pushed.png", ""};
    RowPicture(list, kRankingRow, "ui/etc/ranking.png", listrow::kIcon);
    RowPicture(list, kRankingRow, "ui/etc/achievement.png", kSecondIcon);
    buttons.ranking = RowButton(list, kRankingRow, kFirstSwitch, goButton,
                                [this](eng::Node* s) { LoadReder(s); });
    buttons.achievements = RowButton(list, kRankingRow, kSecondSwitch, goButton,
                                     [this](eng::Node* s) { LoadAchi(s); });

    const std::string credit = frame_.Localized("etc/button_credit");
    RowPicture(list, kCreditRow, "ui/etc/credit.png", listrow::kIcon);
    buttons.credit =
        RowButton(list, kCreditRow, kFirstSwitch, {credit + ".png", credit + "_pushed.png", ""},
                  [this](eng::Node* s) { LoadCredit(s); });
    // A host without other games to show gets no button that would do nothing.
    if (GameSharing::OffersMoreGames(frame_.ctx.host())) {
        RowPicture(list, kCreditRow, "ui/etc/moregame.png", kSecondIcon);
        buttons.moreGames = RowButton(list, kCreditRow, kSecondSwitch, goButton,
                                      [this](eng::Node* s) { LoadZantor(s); });
    }

    const ButtonPictures ok{frame_.Localized("etc/button_ok.png"),
                            frame_.Localized("etc/button_ok_pushed.png"), ""};
    RowPicture(list, kTutorialRow, frame_.Localized("etc/tutorial.png"), listrow::kIcon, 1);
    // The slot is looked up at the press, not copied here, so the button runs whatever
    // loadTutorial holds by then. Its visibility, set below, is decided once per build.
    buttons.tutorial = RowButton(list, kTutorialRow, listrow::kButton, ok, [this](eng::Node*) {
        if (loadTutorial) loadTutorial();
    });
    RowPicture(list, kBlacklistRow, frame_.Localized("etc/blacklist.png"), listrow::kIcon, 1);
    buttons.blacklist = RowButton(list, kBlacklistRow, listrow::kButton, ok, [this](eng::Node*) {
        if (loadBlacklist) loadBlacklist();
    });
    // A row whose feature is not in the game has no button to offer.
    buttons.tutorial.lock()->setVisible(static_cast<bool>(loadTutorial));
    // The result of lock() is used unchecked because the list has just taken the button and keeps
    // it alive.
    buttons.blacklist.lock()->setVisible(static_cast<bool>(loadBlacklist));
}

// A reference that is empty, or whose button went with an earlier list, is passed over, so callers
// need not know which buttons this build made.
void EtcFeature::EnableIfVisible(const eng::WeakRef<eng::MenuItemImage>& weak,
                                 bool available) const {
    if (auto button = weak.lock()) button->setEnabled(available && InListView(frame_, *button));
}

// The registered owners look after their own buttons; the loop below handles the eight that always
// have something to call. Both twins of each switch are included, the hidden one too, because
// visibility is left to ShowSwitches and only the enabled state is set here.
void EtcFeature::SafeUIRefrash() {
    for (ListRow* row : featureRows_) {
        if (row) row->RefreshRow();
    }
    if (onlineRow_) onlineRow_->RefreshRow();
    for (const auto* b :
         {&buttons.soundOn, &buttons.soundOff, &buttons.musicOn, &buttons.musicOff,
          &buttons.ranking, &buttons.achievements, &buttons.credit, &buttons.moreGames}) {
        EnableIfVisible(*b);
    }
    // An empty slot keeps the button disabled as well as hidden, even when its row is inside the
    // viewport.
    EnableIfVisible(buttons.tutorial, static_cast<bool>(loadTutorial));
    EnableIfVisible(buttons.blacklist, static_cast<bool>(loadBlacklist));
}

// The scores go out first so that the submissions precede the request to show the boards: building
// level under 1, company upgrade level under 2, ending count under 3. No result is looked at here.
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

// The panel closes before the popup opens. The text is a child of the table, so it takes on the
// table's scale: its offset of 20 puts it 40 units in from the table's lower-left corner.
void EtcFeature::LoadCredit(eng::Node*) {
    frame_.tabs.CloseUI(nullptr);
    auto table = eng::Sprite::create(frame_.ctx, "ui/event/popup_table.png");
    table->setScale(2);
    table->setPosition(frame_.PopupCentre());
    frame_.OpenPopup(table, 0, PopupRole::TapClose);
    auto text = eng::Sprite::create(frame_.ctx, "ui/etc/credit_text.png");
    text->setAnchorPoint({0, 0});
    text->setPosition(20, 20);
    table->addChild(text, 1);
    frame_.PlayEffect(kClick);
}
