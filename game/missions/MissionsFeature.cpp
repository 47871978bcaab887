/*
 * Keeps an endless round of missions going on one icon. StartQuest rolls a mission and queues the
 * icon's whole appearance as actions; if nobody taps it, HideQuest rolls the next. A tap goes
 * through TouchEnded and setQuest: a present is paid in ApplyQuest at once, while a call first
 * opens an offer whose OK leads there and starts a task that QuestTimeTick carries to EndTask.
 * Paying, ending, giving up and withdrawing all come back to StartQuest. It uses the icon without
 * a check, so CreateQuest has to run first.
 */
#include "game/missions/MissionsFeature.h"

#include <algorithm>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Random.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/crew/CrewFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/state/DataManager.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr const char* kFont = "font/qrnfont.fnt";
constexpr const char* kPresent = "ui/mission/button_present.png";
constexpr const char* kCall1 = "ui/mission/button_call1.png";
constexpr const char* kCall2 = "ui/mission/button_call2.png";
constexpr int kIconZ = 6;  // over the tabs, under the money effects
constexpr float kShowSeconds = 2;
constexpr float kPopSeconds = 0.2f;
constexpr float kDrop = 160;       // a call comes down this far, and every icon leaves up
constexpr float kAbove = 100;      // a call waits this far above the screen
constexpr float kLabelDrop = 150;  // the labels' height under the top of the screen
constexpr float kLabelScale = 4;

}  // namespace

MissionsFeature::MissionsFeature(SceneFrame& frame, Income& income, CrewFeature& crew)
    : mission(income.missionTaps, frame.missionRunning),
      frame_(frame),
      income_(income),
      crew_(crew) {}

// The icon is made even while missions are off, because SwitchOn later goes straight to
// StartQuest, which needs it to exist.
void MissionsFeature::LoadMissions() {
    CreateQuest();
    if (LoadKey(frame_.ctx.store(), key::isQuest)) StartQuest();
}

void MissionsFeature::CreateQuest() {
    icon = eng::Sprite::create(frame_.ctx);
    icon->setScale(2);
    // Parked 100 above the top edge, where TouchEnded also sends the icon after a tap.
    icon->setPosition(frame_.visibleWidth / 2, frame_.visibleHeight + kAbove);
    frame_.uiLayer->addChild(icon, kIconZ);
}

void MissionsFeature::SwitchOn() {
    // Stored so that LoadMissions starts the round by itself at the next launch.
    SaveKey(frame_.ctx.store(), key::isQuest, true);
    StartQuest();
}

void MissionsFeature::StartQuest() {
    eng::Random& random = frame_.ctx.random();
    mission.Roll(random.uniform(1, kMissionRollMax));
    const float delay = mission.delaySeconds();
    const float h = frame_.visibleHeight;
    // A call's two-picture animation repeats for ever and HideQuest does not stop it. Left
    // running, it would soon put a call picture back over a present's, and a second one would pile
    // up on the next call.
    icon->stopAllActions();
    auto hide = eng::CallFunc::create([this] { HideQuest(); });
    if (mission.info().family == MissionFamily::Present) {
        icon->setTexture(kPresent);
        const int x = random.uniform(72, 678);
        // Measured down from the top edge, so the present stands 182 to 542 below it on a screen
        // of any height.
        const int below = random.uniform(182, 542);
        icon->setPosition(static_cast<float>(x), h - static_cast<float>(below));
        icon->setScale(0);
        eng::log("StartQuest : kind %d at (%d, %.0f) in %.0f s", mission.kind(), x,
                 h - static_cast<float>(below), delay);
        // After the delay the present takes 0.2 s to grow, 2 s on show and 0.2 s to shrink, so
        // HideQuest runs 2.4 s after it began to appear.
        icon->runAction(eng::Sequence::create({
            eng::DelayTime::create(delay),
            eng::ScaleTo::create(kPopSeconds, 2),
            eng::DelayTime::create(kShowSeconds),
            eng::ScaleTo::create(kPopSeconds, 0),
            hide,
        }));
        return;
    }
    icon->setTexture(kCall1);
    // A present that ran its course leaves the icon at scale 0; without this the call would be
    // invisible.
    icon->setScale(2);
    // Runs beside the sequence below as a separate action, so the icon keeps ringing while it
    // waits, drops and stands.
    icon->runAction(eng::RepeatForever::create(eng::Animate::create({kCall1, kCall2}, 0.1f)));
    const int x = random.uniform(306, 700);
    icon->setPosition(static_cast<float>(x), h + kAbove);
    eng::log("StartQuest : kind %d at (%d, %.0f) in %.0f s", mission.kind(), x, h + kAbove - kDrop,
             delay);
    // The drop is relative: from h + 100 down by 160 to h - 60, the height logged above. HideQuest
    // adds the same 160 and brings the icon back to h + 100.
    icon->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::MoveBy::create(kPopSeconds, {0, -kDrop}),
        eng::DelayTime::create(kShowSeconds),
        hide,
    }));
}

// Reached as the last step of either appearance. A present is already at scale 0 here, so for it
// the move is just a 0.2 s pause before the next roll.
void MissionsFeature::HideQuest() {
    icon->runAction(eng::Sequence::create({
        eng::MoveBy::create(kPopSeconds, {0, kDrop}),
        eng::CallFunc::create([this] { StartQuest(); }),
    }));
}

bool MissionsFeature::TouchEnded(eng::Vec2 p) {
    if (!icon || frame_.ModalOpen() || frame_.titleShowing) return false;
    // Once a call's offer or task is under way, a further tap must not open a second one.
    if (mission.kind() == 0 || mission.running()) return false;
    // A present waiting to show is there at scale 0: not to be hit, not even dead centre.
    const eng::Rect box = icon->boundingBox();
    if (box.size.width <= 0 || !box.containsPoint(p)) return false;
    // This also cancels the pending HideQuest, which would otherwise roll a new mission while the
    // offer for this one is still up.
    icon->stopAllActions();
    icon->setPosition(frame_.visibleWidth / 2, frame_.visibleHeight + kAbove);
    setQuest();
    return true;
}

void MissionsFeature::setQuest() {
    const int kind = mission.kind();
    const MissionKindInfo& row = mission.info();
    // prize feeds the offer's label. The sum paid for a task comes from the step that mission.Tick
    // returns, not from here.
    prize = row.family == MissionFamily::TapChallenge
                ? Mission::Reward(kind, income_.MissionTermsNow())
                : 0;
    // A present has no offer, so it goes to ApplyQuest without mission.Offer or a popup.
    if (row.family == MissionFamily::Present) {
        ApplyQuest(kind);
        return;
    }
    SceneFrame& f = frame_;
    f.tabs.CloseUI(nullptr);
    mission.Offer();
    auto popup = eng::Sprite::create(f.ctx, "ui/event/popup_table.png");
    popup->setScale(2);
    popup->setPosition(f.PopupCentre());
    auto text = eng::Sprite::create(
        f.ctx, f.Localized("mission/mission_text" + std::to_string(kind) + ".png"));
    text->setAnchorPoint({0, 0});
    text->setScale(0.5f);
    text->setPosition(4, 100);
    popup->addChild(text, 1);
    auto agent = eng::Sprite::create(f.ctx, "ui/mission/agent.png");
    agent->setAnchorPoint({0, 0});
    agent->setPosition(240, 98);
    popup->addChild(agent, 1);
    // The button keeps its own copy of kind, which lets ApplyQuest notice that the mission has
    // changed since the offer was opened.
    popup->addChild(eng::Menu::create({f.LocalizedImageButton(
                        "etc/button_ok.png", "etc/button_ok_pushed.png",
                        [this, kind](eng::Node*) { ApplyQuest(kind); }, {100, 10}, 0.5f)}),
                    1);
    if (row.family == MissionFamily::TapChallenge) {
        auto label = eng::Label::createWithBMFont(f.ctx, kFont, "#" + DisplayGold(prize, true));
        label->setAnchorPoint({0, 0});
        label->setPosition(123, 78);
        popup->addChild(label, 1);
    }
    f.OpenPopup(popup);
    offer = popup;
}

// The lock is taken before the reset so the popup can still be handed to the frame. With no offer
// up, as for a present, nothing happens.
void MissionsFeature::RemoveOffer() {
    auto popup = offer.lock();
    offer.reset();
    if (popup) frame_.ClosePopupOf(popup.get());
}

// Two callers meet here: setQuest for a present, and an offer's OK button for a call. The family
// is looked up from the kind passed in, and a call is checked against the current mission further
// down.
void MissionsFeature::ApplyQuest(int kind) {
    RemoveOffer();
    SceneFrame& f = frame_;
    const MissionKindInfo& row = MissionInfo(kind);
    if (row.family == MissionFamily::Present) {
        if (row.gemPresent) {
            f.gems = AddGems(f.gems, 1);
            DataManager::shared().SetGem(f.gems);
            f.ShowGems();
            f.GemEffect();
        } else {
            // Worked out once, so the sum paid and the sum shown are the same.
            const float reward = Mission::Reward(kind, income_.MissionTermsNow());
            Pay(reward);
            ShowResult("#" + DisplayGold(reward, true));
            f.PlayEffect("sound/coindrop.wav");
            QuestEffect(row.coins);
        }
        // The present is closed off before StartQuest rolls over it.
        mission.Finish();
        StartQuest();
        return;
    }
    if (mission.kind() != kind) return;  // an offer that is no longer the mission's
    mission.Start();
    const float x = f.visibleWidth / 2;
    const float top = f.visibleHeight - kLabelDrop;
    auto makeLabel = [&](const std::string& text, float y) {
        auto label = eng::Label::createWithBMFont(f.ctx, kFont, text);
        label->setScale(kLabelScale);
        label->setPosition(x, y);
        f.uiLayer->addChild(label, kIconZ);
        return label;
    };
    // The timer stands 150 under the top of the screen. The taps label takes that place when there
    // is no timer, and otherwise goes 50 lower, at 200.
    if (mission.showsTimer()) timerLabel = makeLabel(MissionTimerText(mission.framesLeft()), top);
    if (mission.showsTaps()) {
        tapsLabel =
            makeLabel(MissionTapsText(mission.tapsLeft()), mission.showsTimer() ? top - 50 : top);
    }
    if (row.family == MissionFamily::TimedBoost && row.tapBoost == 1) {
        // The whole crew runs faster for 30 s.
        crew_.ApplyCrewBuff();
        // This timer is separate from the task's: EndTask does not unschedule it, so a task given
        // up early leaves the buff to run out by itself.
        f.Schedule(timer::EndAllBuffTick, [this](float dt) { EndAllBuffTick(dt); });
    }
    f.Schedule(timer::QuestTimeTick, [this](float dt) { QuestTimeTick(dt); });
}

// A label exists just for what the mission shows, so either lock may come back empty and is then
// skipped. Any outcome other than Running ends the task in the same call.
void MissionsFeature::QuestTimeTick(float) {
    const Mission::Step step = mission.Tick(income_.MissionTermsNow());
    if (step.outcome == Mission::Outcome::Running) {
        if (auto label = timerLabel.lock())
            label->setString(MissionTimerText(mission.framesLeft()));
        if (auto label = tapsLabel.lock()) label->setString(MissionTapsText(mission.tapsLeft()));
        return;
    }
    EndTask(step);
}

void MissionsFeature::EndTask(const Mission::Step& step) {
    SceneFrame& f = frame_;
    // Stopped first, since StartQuest below rolls a new mission that this tick must not advance.
    f.Unschedule(timer::QuestTimeTick);
    RemoveTaskLabels();
    switch (step.outcome) {
        case Mission::Outcome::Paid:
            Pay(step.gold);
            ShowResult("#" + DisplayGold(step.gold, true));
            f.PlayEffect("sound/success.wav");
            break;
        // Differs from Paid in one point: the sum is displayed, but Pay is not called, so no gold
        // is added here.
        case Mission::Outcome::Shown:
            ShowResult("#" + DisplayGold(step.gold, true));
            f.PlayEffect("sound/success.wav");
            break;
        case Mission::Outcome::Failed:
            ShowResult("Fail");
            f.PlayEffect("sound/failed.mp3");
            break;
        // Other outcomes show no result, yet the next mission still starts below.
        default:
            break;
    }
    StartQuest();
}

void MissionsFeature::RemoveTaskLabels() {
    // Loops over pointers to the fields themselves, so that the reset empties the members and not
    // copies. A slot whose label was not made simply locks to nothing.
    for (auto* slot : {&timerLabel, &tapsLabel}) {
        if (auto label = slot->lock()) label->removeFromParent();
        slot->reset();
    }
}

// The gold is added first, so that both the label and the save see the new sum.
void MissionsFeature::Pay(float gold) {
    AddGold(frame_.ctx.store(), gold);
    frame_.ShowGold();
    frame_.SaveGold();
}

void MissionsFeature::ShowResult(const std::string& text) {
    SceneFrame& f = frame_;
    auto label = eng::Label::createWithBMFont(f.ctx, kFont, text);
    // The same spot as the task's top label, which is why EndTask removes the labels before it
    // shows a result.
    label->setPosition(f.visibleWidth / 2, f.visibleHeight - kLabelDrop);
    f.uiLayer->addChild(label, kIconZ);
    // The action belongs to the label, so capturing a Ref would make the label keep itself alive.
    // The raw pointer is enough because the callback runs on that very node, 1.5 s after the
    // start.
    eng::Label* raw = label.get();
    label->runAction(eng::Sequence::create({
        eng::ScaleTo::create(0.5f, kLabelScale),
        eng::DelayTime::create(0.5f),
        eng::FadeOut::create(0.5f),
        eng::CallFunc::create([raw] { raw->removeFromParent(); }),
    }));
}

void MissionsFeature::QuestEffect(int count) {
    coins.Drop(frame_.ctx, *frame_.uiLayer, {frame_.visibleWidth, frame_.visibleHeight}, count);
}

void MissionsFeature::EndAllBuffTick(float) {
    // Unschedules itself at its first call, which makes it a one-shot.
    frame_.Unschedule(timer::EndAllBuffTick);
    crew_.EndCrewBuff();
}

std::string MissionsFeature::GiveUpQuestion() const {
    switch (frame_.language) {
        case Language::Korean:
            return "미션을 포기할까요?";
        case Language::Japanese:
            return "ミッションをあきらめますか？";
        default:
            return "Give up the mission?";
    }
}

void MissionsFeature::GiveUp() {
    // An offer not yet accepted is not started and is left alone here; PopupsClosed deals with
    // that case.
    if (!mission.started()) return;
    EndTask(mission.GiveUp());
}

void MissionsFeature::PopupsClosed() {
    // Running but not started is the state between Offer and Start, when the offer is up. An
    // accepted task is started, so closing popups does not disturb it.
    if (!mission.running() || mission.started()) return;
    offer.reset();
    mission.Withdraw();
    StartQuest();
}
