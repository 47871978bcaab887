/*
 * Runs the online sync from the game scene's tick and turns its states into questions on the exit
 * prompt. The constructor gives the sync hooks that store the running game before a cloud save
 * comes in and restart from the logo afterwards. Tick starts the sync or claims a waiting code
 * once online play is enabled and agreed to, updates it, and asks what the state calls for. The
 * flags started_, asking_ and consentAsked_ carry this between ticks; Link, Switch and the consent
 * answer reset them to make a step happen again.
 */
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

// The service as the player named it (its scheme kept: http says it is not encrypted),
// short enough for one line of the prompt.
std::string ServiceName(const std::string& url) {
    std::string name = url;
    if (!name.empty() && name.back() == '/') name.pop_back();
    constexpr size_t kMost = 32;
    // A name of 32 characters stays whole; one of 33 or more is cut to 29 plus three dots, 32 in
    // all.
    if (name.size() > kMost) name = name.substr(0, kMost - 3) + "...";
    return name;
}

std::string Figures(const SaveSummary& s, Language lang) {
    const std::string floor = std::to_string(s.floor),
                      gold = DisplayGold(static_cast<float>(s.gold), true);
    switch (lang) {
        case Language::Korean:
            return floor + "층, 골드 " + gold + ", " + OnlineDate(s.saved);
        case Language::Japanese:
            return floor + "階、ゴールド " + gold + "、" + OnlineDate(s.saved);
        default:
            return "floor " + floor + ", " + gold + " gold, " + OnlineDate(s.saved);
    }
}

}  // namespace

std::string ConsentQuestion(const std::string& url, Language lang) {
    const std::string service = ServiceName(url);
    switch (lang) {
        case Language::Korean:
            return "온라인으로 플레이할까요?\n" + service + "\n세이브, 이름, 점수만 보내요.";
        case Language::Japanese:
            return "オンラインで遊びますか？\n" + service + "\n送るのはセーブ、名前、スコアだけ。";
        default:
            return "Play online with\n" + service + "?\nOnly your save, name and scores go.";
    }
}

namespace {

// The wording must match the handlers in AskConflict: yes keeps this device's save, no takes the
// cloud's.
std::string ConflictQuestion(const SaveSummary& device, const SaveSummary& cloud, Language lang) {
    switch (lang) {
        case Language::Korean:
            return "두 세이브가 모두 바뀌었어요.\n이 기기 것을 쓸까요?\n이 기기: " +
                   Figures(device, lang) + "\n클라우드: " + Figures(cloud, lang) +
                   "\n아니요는 클라우드 것. 다른 쪽은 보관돼요.";
        case Language::Japanese:
            return "両方のセーブが変わりました。\nこの端末のを使いますか？\nこの端末: " +
                   Figures(device, lang) + "\nクラウド: " + Figures(cloud, lang) +
                   "\nいいえはクラウドの。もう一方は残ります。";
        default:
            return "Both saves changed. Keep this one?\nThis device: " + Figures(device, lang) +
                   "\nCloud: " + Figures(cloud, lang) +
                   "\nNO takes the cloud's. The other is kept.";
    }
}

}  // namespace

std::string OnlineDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // UTC, so a save shows the same time on each device whatever its time zone; 0 gives
    // "1970-01-01 00:00".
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
        // LeaveScene does its work once, so when Restart replaces this scene its onExit does not
        // run the leaving steps again over the imported save.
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
    // Going through the logo makes NextScene read the stored intro flag again, now from the
    // imported save.
    ctx_.director().replaceScene(LogoScene::createScene(ctx_, session_));
}

void OnlinePlay::Tick(GameScene& game) {
    OnlineSync& s = *sync_;
    // started_ lets this run once per start. With a code waiting, the claim takes the place of the
    // plain start.
    if (!started_ && s.enabled() && s.consented()) {
        started_ = true;
        if (!pendingCode_.empty()) {
            s.ClaimCode(pendingCode_, [this](bool ok) {
                // Only Link sets linkOutcome_ to "waiting". For a code given at start-up it is
                // still empty, so that result is not recorded here.
                if (!linkOutcome_.empty()) linkOutcome_ = ok ? "ok" : sync_->message();
            });
            pendingCode_.clear();
        } else {
            s.Start();
        }
    }
    s.Update();
    // The prompt can also go without an answer, as when another popup opens over it. Without this
    // reset no further question would be asked.
    if (asking_ && !game.exitPrompt.showing()) asking_ = false;
    if (asking_ || game.frame.popups.Modal()) return;
    if (s.state() == OnlineSync::State::NeedsConsent && !consentAsked_) AskConsent(game);
    if (s.state() == OnlineSync::State::Conflict) AskConflict(game);
}

std::string OnlinePlay::Link(const std::string& typed) {
    // Only spaces at the ends are trimmed: " ABCD-EFGH " becomes "ABCD-EFGH". Blank input, or more
    // than 16 characters after trimming, is refused before any state changes.
    const size_t a = typed.find_first_not_of(' '), z = typed.find_last_not_of(' ');
    const std::string code = a == std::string::npos ? "" : typed.substr(a, z - a + 1);
    if (code.empty() || code.size() > 16) return "a code is what another device shows (ABCD-EFGH)";
    if (sync_->url().empty()) return "there is no online service to join";
    pendingCode_ = code;
    linkOutcome_ = "waiting";
    if (!sync_->enabled()) {
        sync_->SetEnabled(true);
        consentAsked_ = false;  // the question comes first
    }
    // It is true while a sync is already running, and Tick would then never reach the claim.
    started_ = false;  // the next tick claims it, once online play is agreed to
    return "";
}

void OnlinePlay::AskConsent(GameScene& game) {
    // Keeps Tick from asking again if the prompt is closed unanswered. Switching on, or a Link
    // that has to switch on, clears it.
    consentAsked_ = true;
    asking_ = true;
    const std::string question = ConsentQuestion(sync_->url(), game.frame.language);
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
    // No flag like consentAsked_ is set here: if the prompt closes unanswered, Tick asks again for
    // as long as the state stays Conflict and no modal popup is open.
    asking_ = true;
    const std::string question =
        ConflictQuestion(sync_->deviceSave(), sync_->cloudSave(), game.frame.language);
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
        // The row shows a code in preference to the status, so an old one would hide "OFF".
        code_.clear();
        return;
    }
    if (sync_->url().empty()) return;
    sync_->SetEnabled(true);
    consentAsked_ = false;
    if (!sync_->consented()) {
        AskConsent(game);
    } else {
        // Set along with the direct Start, so the next tick does not start the sync a second time.
        started_ = true;
        sync_->Start();
    }
}

void OnlinePlay::ShowCode() {
    // The row falls back to the status until the new code arrives.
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
        // Work in progress and a finished sync both read "ON", so the row's text does not flicker
        // between them.
        case OnlineSync::State::Working:
        case OnlineSync::State::Synced:
            break;
    }
    return "ON";
}
