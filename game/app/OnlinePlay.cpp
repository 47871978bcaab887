#include "game/app/OnlinePlay.h"

#include <ctime>

#include "engine/app/Context.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/store/Store.h"
#include "game/app/GameScene.h"
#include "game/app/LogoScene.h"
#include "game/services/online/StoreHooks.h"
#include "game/state/MoneyText.h"

namespace {

// Small enough for the questions' longer words to fit the prompt's table.
constexpr float kQuestionSize = 10;

int64_t WallClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string Figures(const SaveSummary& s) {
    return "floor " + std::to_string(s.floor) + ", " +
           DisplayGold(static_cast<float>(s.gold), true) + " gold, " + OnlineDate(s.saved);
}

}  // namespace

std::string OnlineDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M", &tm);
    return out;
}

OnlinePlay::OnlinePlay(eng::Context& ctx, Session& session,
                       const std::function<void()>& storeCounters)
    : ctx_(ctx), session_(session) {
    GameHooks hooks;
    hooks.beforeExport = storeCounters;
    hooks.beforeImport = [this, storeCounters] {
        // The game as it stands goes into the copy kept beside the save; from here on it
        // stores nothing more (a new game scene starts from the cloud's save).
        if (storeCounters) storeCounters();
        if (session_.game) session_.game->LeaveScene();
        session_.countersLoaded = false;
    };
    hooks.afterImport = [this] { Restart(); };
    hooks.now = WallClock;
    sync_ = std::make_unique<OnlineSync>(OnlineDevicePath(ctx.store().path()),
                                         StoreHooks(ctx.store(), std::move(hooks)));
}

OnlinePlay::~OnlinePlay() = default;

void OnlinePlay::Restart() {
    ctx_.director().replaceScene(LogoScene::createScene(ctx_, session_));
}

void OnlinePlay::Tick(GameScene& game) {
    OnlineSync& s = *sync_;
    if (!started_ && s.enabled() && s.consented()) {
        started_ = true;
        if (!pendingCode_.empty()) {
            s.ClaimCode(pendingCode_, [](bool) {});
            pendingCode_.clear();
        } else {
            s.Start();
        }
    }
    s.Update();
    if (asking_ && !game.exitPrompt.showing()) asking_ = false;
    if (asking_ || game.frame.popups.Modal()) return;
    if (s.state() == OnlineSync::State::NeedsConsent && !consentAsked_) AskConsent(game);
    if (s.state() == OnlineSync::State::Conflict) AskConflict(game);
}

void OnlinePlay::AskConsent(GameScene& game) {
    consentAsked_ = true;
    asking_ = true;
    const std::string question = "Play online with\n" + sync_->url() +
                                 "?\nIt gets your save, your name\nand your scores. Nothing else.";
    game.exitPrompt.Ask(
        question,
        [this, &game](eng::Node*) {
            game.exitPrompt.Hide();
            sync_->SetEnabled(false);
        },
        [this, &game](eng::Node*) {
            game.exitPrompt.Hide();
            // The next tick claims a code given with --link, or starts the first sync.
            started_ = false;
            sync_->Consent();
        },
        kQuestionSize);
}

void OnlinePlay::AskConflict(GameScene& game) {
    asking_ = true;
    const std::string question =
        "Both saves changed. Keep this one?\nThis device: " + Figures(sync_->deviceSave()) +
        "\nCloud: " + Figures(sync_->cloudSave()) + "\nNO takes the cloud's. The other is kept.";
    game.exitPrompt.Ask(
        question,
        [this, &game](eng::Node*) {
            game.exitPrompt.Hide();
            sync_->ChooseCloud();
        },
        [this, &game](eng::Node*) {
            game.exitPrompt.Hide();
            sync_->ChooseDevice();
        },
        kQuestionSize);
}

void OnlinePlay::Switch(GameScene& game, bool on) {
    if (!on) {
        sync_->SetEnabled(false);
        code_.clear();
        return;
    }
    if (sync_->url().empty()) return;
    sync_->SetEnabled(true);
    consentAsked_ = false;
    if (!sync_->consented()) {
        AskConsent(game);
    } else {
        started_ = true;
        sync_->Start();
    }
}

void OnlinePlay::ShowCode() {
    code_.clear();
    sync_->RequestCode([this](const std::string& code) { code_ = code; });
}

std::string OnlinePlay::Status() const {
    switch (sync_->state()) {
        case OnlineSync::State::Off:
            return "OFF";
        case OnlineSync::State::NeedsConsent:
            return "ASK";
        case OnlineSync::State::Offline:
            return "OFFLINE";
        case OnlineSync::State::Conflict:
            return "CHOOSE";
        case OnlineSync::State::Refused:
            return "REFUSED";
        case OnlineSync::State::Working:
        case OnlineSync::State::Synced:
            break;
    }
    return "ON";
}
