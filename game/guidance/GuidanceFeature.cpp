// The hints and the tutorial steps: when they come, what they show, and their end.
#include "game/guidance/GuidanceFeature.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/city/CityFeature.h"
#include "game/crew/CrewFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/hacking/HackingFeature.h"
#include "game/missions/MissionsFeature.h"
#include "game/police/PoliceFeature.h"
#include "game/state/Money.h"
#include "game/state/StoredKeys.h"

namespace {

// Shows hints and tutorial steps from a per-second tick and ends them on the player's gestures.
// LoadGuidance has to run before the ticks, as it turns the stored keys into the pending flags,
// which live in the frame. TutorialTick then shows each step that is pending, due and not yet in
// shown_. Gestures come back through RobbersTapped, OfficerHit and SlideLearned, which take the
// pictures away and store the key. shown_ and stoodAside_ are never stored.
constexpr int kIdleSecondsBeforeHint = 4;  // the hint comes on the fifth idle second
constexpr float kBlinkSeconds = 0.25f;     // each half of a hint's blink
constexpr float kFingerSeconds = 0.2f;     // each picture of the swipe's finger
constexpr float kSwipeSeconds = 0.4f;
constexpr float kSwipeLength = 560;
constexpr int kOfferedRobber = 1;  // step 4 points at robber 1's buff offer
constexpr int kCursedRobber = 2;   // step 5 at robber 2's debuff
// The arrows' heights on their figures, from the figure's top downwards (steps 4, 5).
constexpr float kOfferArrow = 86, kDebuffArrow = 124;

// Fades out and in for ever, a quarter second each way.
void Blink(eng::Node& node) {
    node.runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::FadeOut::create(kBlinkSeconds),
        eng::FadeIn::create(kBlinkSeconds),
    })));
}

// An empty or expired reference is passed over, so callers can remove a hint without asking
// whether it still exists or was removed before.
void Remove(eng::WeakRef<eng::Sprite>& weak) {
    if (auto node = weak.lock()) node->removeFromParent();
    weak.reset();
}

}  // namespace

// A key that is not set means its step is pending. isSlide is read without the negation because it
// means "learned", and a learned swipe must keep its hint away.
void GuidanceFeature::LoadGuidance() {
    const eng::Store& store = frame_.ctx.store();
    rouletFirstPending = !LoadKey(store, key::FirstRoulet);
    frame_.tutorialPending[2] = !LoadKey(store, key::isTutorial2);
    frame_.tutorialPending[3] = !LoadKey(store, key::isTutorial3);
    frame_.tutorialPending[4] = !LoadKey(store, key::isTutorial4);
    frame_.tutorialPending[5] = !LoadKey(store, key::isTutorial5);
    frame_.tutorialPending[6] = !LoadKey(store, key::isTutorial6);
    slideHintShown = LoadKey(store, key::isSlide);
}

void GuidanceFeature::TapHintTick(float tapGold) {
    if (tapGold > 0) {
        if (tapHintShown) {
            Remove(tapHint);
            tapHintShown = false;
        }
        return;
    }
    if (!tapHintShown) ++idleSeconds;
    // The count also grows in untapped seconds while the player has gold. With 30 gathered that
    // way, the hint comes on the first untapped second that finds the gold at 0, not five seconds
    // later.
    if (idleSeconds > kIdleSecondsBeforeHint && pGold == 0 && !tapHintShown) {
        tapHintShown = true;
        idleSeconds = 0;
        auto hint = eng::Sprite::create(frame_.ctx, "ui/tutorial/ttap.png");
        hint->setAnchorPoint({0, 0});
        hint->setPosition(267, frame_.visibleHeight - 392);
        frame_.uiLayer->addChild(hint, 18);
        Blink(*hint);
        tapHint = hint;
    }
}

TutorialFacts GuidanceFeature::Facts() const {
    TutorialFacts f;
    f.gold = pGold;
    f.totalGold = pTotalGold;
    const Hacking& pc = hacking_.hackManager.at(0);
    // A PC not yet bought is paid for with its base price, so that is the figure step 2 must
    // compare, as BuyHack does.
    f.pc1Price = pc.bought ? pc.price : pc.basePrice;
    if (crew_.robManager) {
        const Robber& first = crew_.robber(kOfferedRobber - 1);
        const Robber& second = crew_.robber(kCursedRobber - 1);
        f.robber1Price = first.hired ? first.price : first.basePrice;
        f.robber1Hired = first.hired;
        f.robber2Hired = second.hired;
        f.robber1Free = !first.inPrison;
        f.robber2Free = !second.inPrison;
        f.robber1Buffed = first.buffed;
        // Without a figure x stays 0, which is outside the street's 300 to 700, so steps 4 and 5
        // do not come due for a robber who cannot be pointed at.
        if (first.figure) f.robber1X = first.figure->position().x;
        if (second.figure) f.robber2X = second.figure->position().x;
    }
    return f;
}

void GuidanceFeature::CheckMarks() {
    if (!crew_.robManager) return;
    for (int step : {4, 5}) {
        if (!Waiting(step)) continue;
        const Robber& r = crew_.robber((step == 4 ? kOfferedRobber : kCursedRobber) - 1);
        const bool marked = step == 4 ? r.buffOffered : r.debuffOffered;
        // Prison is tested before the mark, so a jailed robber makes the step stand aside even if
        // the mark went too. Clearing the pending flag makes Waiting false and keeps the ticker
        // off the step, while stoodAside_ still lets RobbersTapped finish it.
        if (r.inPrison) {
            Withdraw(step);
            stoodAside_[step] = true;
            frame_.tutorialPending[step] = false;
        } else if (!marked) {
            Withdraw(step);
            // The step stays pending, so clearing shown_ is enough for TutorialTick to show it
            // again once Due holds.
            shown_[step] = false;
        }
    }
}

void GuidanceFeature::Withdraw(int step) {
    Remove(pointers[step].arrow);
    Remove(pointers[step].text);
}

void GuidanceFeature::TutorialTick() {
    // Comes before the loop, so that a step whose mark has just gone can be shown again in this
    // same tick. The facts are read once: what one step changes is seen by the others a second
    // later.
    CheckMarks();
    const TutorialFacts facts = Facts();
    for (int step = tutorial::kFirst; step <= tutorial::kLast; ++step) {
        if (!frame_.tutorialPending[step] || shown_[step]) continue;
        if (!tutorial::Due(step, facts)) continue;
        shown_[step] = true;
        switch (step) {
            case 2:
                Tutorial2();
                break;
            case 3:
                Tutorial3();
                break;
            case 4:
                Tutorial4();
                break;
            case 5:
                Tutorial5();
                break;
            default:
                Tutorial6();
                break;
        }
    }
}

// Steps 2 and 3 answer from their own features. For other numbers the range test comes before the
// arrays are indexed, so an unknown step is simply not waiting.
bool GuidanceFeature::Waiting(int step) const {
    if (step == 2) return hacking_.tutorial2.waiting;
    if (step == 3) return crew_.tutorial3.waiting;
    if (step < tutorial::kFirst || step > tutorial::kLast) return false;
    return shown_[step] && frame_.tutorialPending[step];
}

void GuidanceFeature::Tutorial2() {
    hacking_.ShowTutorial2();
}

void GuidanceFeature::Tutorial3() {
    crew_.ShowTutorial3();
}

// The old arrow and text go first, so a step has one pair at a time. The arrow is a child of the
// figure and moves with it; the text stays put on the UI layer.
void GuidanceFeature::Point(int step, eng::Sprite& figure, float y, const char* text) {
    Pointer& p = pointers[step];
    Remove(p.arrow);
    Remove(p.text);
    auto arrow = eng::Sprite::create(frame_.ctx, "ui/tutorial/ttap_arrow.png");
    arrow->setScale(0.5f);
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setPosition(figure.contentSize().width / 2, y);
    figure.addChild(arrow, 1);  // it follows the figure
    Blink(*arrow);
    p.arrow = arrow;

    auto caption = eng::Sprite::create(frame_.ctx, frame_.Localized(text));
    caption->setAnchorPoint({0, 0});
    caption->setPosition(0, frame_.visibleHeight - SceneFrame::kCityViewHeight + 682);
    frame_.uiLayer->addChild(caption, 5);
    p.text = caption;
}

void GuidanceFeature::Tutorial4() {
    frame_.tabs.CloseUI(nullptr);
    Robber& r = crew_.robber(kOfferedRobber - 1);
    r.Buff(kOfferedRobber);
    if (!r.figure) return;
    // For a figure 60 units high, y comes to 86 - 60 = 26; the taller the figure, the smaller the
    // value.
    Point(4, *r.figure, kOfferArrow - r.figure->contentSize().height, "tutorial/ttext1.png");
}

void GuidanceFeature::Tutorial5() {
    frame_.tabs.CloseUI(nullptr);
    Robber& r = crew_.robber(kCursedRobber - 1);
    r.Debuf(kCursedRobber);
    if (!r.figure) return;
    Point(5, *r.figure, kDebuffArrow - r.figure->contentSize().height, "tutorial/ttext2.png");
}

void GuidanceFeature::Tutorial6() {
    frame_.tabs.CloseUI(nullptr);
    police_.RunCop(false);  // this one never arrests
    // RunCop may leave no officer or no figure; the step then counts as shown, without an arrow.
    // CheckMarks does not look at step 6, so only a hit or a retirement takes its pointer away.
    if (!police_.cop || !police_.cop->figure) return;
    eng::Sprite& figure = *police_.cop->figure;
    Point(6, figure, figure.contentSize().height, "tutorial/ttext3.png");
}

// Serves steps 4 to 6. The key of step 2 is stored by BuyHack, where its gesture is made.
void GuidanceFeature::Done(int step) {
    Withdraw(step);
    stoodAside_[step] = false;
    frame_.tutorialPending[step] = false;
    eng::Store& store = frame_.ctx.store();
    if (step == 4) SaveKey(store, key::isTutorial4, true);
    if (step == 5) SaveKey(store, key::isTutorial5, true);
    if (step == 6) SaveKey(store, key::isTutorial6, true);
}

void GuidanceFeature::RobbersTapped(RobberTaps hit) {
    // The two tests are independent: one tap that hits both an offering and a cursed robber ends
    // both steps.
    if (hit.offer && (Waiting(4) || stoodAside_[4])) Done(4);
    if (hit.debuff && (Waiting(5) || stoodAside_[5])) Done(5);
}

void GuidanceFeature::OfficerHit() {
    // Officers hit in ordinary play stop here. Done clears the pending flag, so a second hit
    // cannot switch the missions on again.
    if (!Waiting(6)) return;
    Done(6);
    missions_.SwitchOn();  // stored "isQuest", and the first mission at once
    city_.StartUpgrade();
}

void GuidanceFeature::ResetForRetirement() {
    for (int step = 4; step <= tutorial::kLast; ++step) {
        // Finished steps, and those that stood aside, are not waiting and keep their state.
        if (!Waiting(step)) continue;
        Withdraw(step);
        shown_[step] = false;
    }
}

void GuidanceFeature::SlideHintTick() {
    if (!(pGold > 10) || slideHintShown) return;
    slideHintShown = true;
    slideDone = false;
    // Stored as false until SlideLearned stores true, so a hint shown but not followed comes again
    // after a restart.
    SaveKey(frame_.ctx.store(), key::isSlide, false);
    auto arrow = eng::Sprite::create(frame_.ctx, "ui/tutorial/tsarrow.png");
    arrow->setScale(2);
    arrow->setAnchorPoint({0, 0});
    arrow->setPosition(94, frame_.visibleHeight - 382);
    frame_.uiLayer->addChild(arrow, 4);
    slideArrow = arrow;
    SlideAction();
}

// One round takes 0.2 s here, 0.2 + 0.4 + 0.2 s in SlideAction2 and 0.2 s in SlideAction3: 1.2 s
// in all. The finger travels from x 654 to 654 - 560 = 94, where the arrow begins.
void GuidanceFeature::SlideAction() {
    Remove(slideFinger);
    auto finger = eng::Sprite::create(frame_.ctx, "ui/tutorial/tstap1.png");
    finger->setScale(2);
    finger->setPosition(654, frame_.visibleHeight + 610 - SceneFrame::kCityViewHeight);
    frame_.uiLayer->addChild(finger, 5);
    slideFinger = finger;
    finger->runAction(eng::Sequence::create({
        eng::DelayTime::create(kFingerSeconds),
        eng::CallFunc::create([this] { SlideAction2(); }),
    }));
}

void GuidanceFeature::SlideAction2() {
    auto finger = slideFinger.lock();
    // SlideLearned empties the reference, so a step called after it finds no finger and the loop
    // ends.
    if (!finger) return;
    finger->setTexture("ui/tutorial/tstap2.png");
    finger->runAction(eng::Sequence::create({
        eng::DelayTime::create(kFingerSeconds),
        eng::MoveBy::create(kSwipeSeconds, {-kSwipeLength, 0}),
        eng::DelayTime::create(kFingerSeconds),
        eng::CallFunc::create([this] { SlideAction3(); }),
    }));
}

void GuidanceFeature::SlideAction3() {
    auto finger = slideFinger.lock();
    if (!finger) return;
    finger->setTexture("ui/tutorial/tstap1.png");
    finger->runAction(eng::Sequence::create({
        eng::DelayTime::create(kFingerSeconds),
        eng::CallFunc::create([this] { SlideAction(); }),  // a new finger, back at the right
    }));
}

// May be called on every scroll: slideDone lets only the first through. A scroll before the hint
// came also counts, and as slideHintShown is set too, the hint then stays away.
void GuidanceFeature::SlideLearned() {
    if (slideDone) return;
    slideDone = true;
    slideHintShown = true;
    SaveKey(frame_.ctx.store(), key::isSlide, true);
    Remove(slideArrow);
    Remove(slideFinger);
}
