/*
 * Builds the online row and keeps its switch, status and code button in step with the sync.
 * BuildRow creates the pieces and RefreshRow decides which of them show and take taps. The row
 * keeps no online state of its own: it reads the session's online object each time, and where
 * there is none the row reads "OFF".
 */
#include "game/app/OnlineRow.h"

#include "engine/node/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameScene.h"
#include "game/app/OnlinePlay.h"

namespace {

// As the two-function rows of the list: an icon, a switch, the state where a second icon
// would be, and a button.
constexpr eng::Vec2 kSwitch{134, 10};
constexpr eng::Vec2 kOnlineTitle{432, 102};
constexpr eng::Vec2 kStatus{432, 48};  // on the row's dark band
constexpr eng::Vec2 kCodeButton{496, 10};
constexpr float kTitleScale = 1.5f, kStatusScale = 1.0f;

const char* kClick = "sound/button1.wav";

}  // namespace

std::string OnlineRow::StatusText() const {
    const OnlinePlay* online = game_.session.online;
    if (!online) return "OFF";
    // A transfer code takes the place of the status for as long as OnlinePlay holds one.
    if (!online->code().empty()) return online->code();
    return online->Status();
}

void OnlineRow::BuildRow(eng::Node& list, eng::Vec2 origin) {
    SceneFrame& f = game_.frame;
    // Drops the references to an earlier build, so RefreshRow works only on the pieces made below.
    pieces = {};
    AddRowPicture(f.ctx, list, "ui/etc/ranking.png", origin + listrow::kIcon, 1, 2);
    const std::string on = f.Localized("etc/tbutton_on.png");
    const std::string off = f.Localized("etc/tbutton_off.png");
    const auto flip = [this](bool to) {
        game_.frame.PlayEffect(kClick);
        OnlinePlay* online = game_.session.online;
        if (!online) return;
        // With no service chosen, switching on only explains how to choose one. Both buttons just
        // close the prompt, and the switch stays as it was.
        if (to && online->sync().url().empty()) {
            game_.exitPrompt.Ask(
                game_.frame.language == Language::Korean
                    ? "먼저 서비스를 고르세요:\n--server URL로\n게임을 시작하세요"
                : game_.frame.language == Language::Japanese
                    ? "先にサービスを選んでください：\n--server URL で\nゲームを始めてください"
                    : "Choose a service first:\nstart the game with\n--server URL",
                [this](eng::Node*) { game_.exitPrompt.Hide(); },
                [this](eng::Node*) { game_.exitPrompt.Hide(); }, 10);
            return;
        }
        online->Switch(game_, to);
        RefreshRow();
    };
    // Two buttons share one spot, and RefreshRow shows one at a time. This one shows while online
    // play is on, so tapping it switches off; the next does the reverse.
    pieces.on = AddRowButton(f.ctx, list, {on, off, ""}, origin + kSwitch, 1,
                             [flip](eng::Node*) { flip(false); });
    pieces.off = AddRowButton(f.ctx, list, {off, on, ""}, origin + kSwitch, 1,
                              [flip](eng::Node*) { flip(true); });
    AddRowLabel(f.ctx, list, "ONLINE", origin + kOnlineTitle, 2, kTitleScale, eng::Color3::White,
                {0.5f, 0.5f});
    pieces.status = AddRowLabel(f.ctx, list, StatusText(), origin + kStatus, 2, kStatusScale,
                                listrow::kNextColor, {0.5f, 0.5f});
    const std::string go = f.Localized("etc/button_go");
    pieces.code = AddRowButton(f.ctx, list, {go + ".png", go + "_pushed.png", ""},
                               origin + kCodeButton, 1, [this](eng::Node*) {
                                   game_.frame.PlayEffect(kClick);
                                   if (OnlinePlay* online = game_.session.online)
                                       online->ShowCode();
                               });
    // Both switch buttons exist by now; this hides the one that does not apply.
    RefreshRow();
}

void OnlineRow::RefreshRow() {
    const OnlinePlay* online = game_.session.online;
    const bool enabled = online && online->sync().enabled();
    // Being switched on is not enough for the code button: it stays hidden until the player has
    // agreed.
    const bool agreed = enabled && online->sync().consented();
    // The references are weak, so a piece that is already gone is skipped.
    if (auto b = pieces.on.lock()) {
        b->setVisible(enabled);
        // A button scrolled out of the list's view is disabled too, so it cannot take taps meant
        // for what lies there.
        b->setEnabled(enabled && InListView(game_.frame, *b));
    }
    if (auto b = pieces.off.lock()) {
        b->setVisible(!enabled);
        b->setEnabled(!enabled && InListView(game_.frame, *b));
    }
    if (auto b = pieces.code.lock()) {
        b->setVisible(agreed);
        b->setEnabled(agreed && InListView(game_.frame, *b));
    }
    if (auto l = pieces.status.lock()) {
        // The label is left alone when its text has not changed.
        if (const std::string text = StatusText(); l->string() != text) l->setString(text);
    }
}
