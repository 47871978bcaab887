/*
 * Drives several actions from one clock, handing each part a time measured from its own start.
 * Sequence walks a cursor of legs that only moves forward until the next start; Spawn starts its
 * parts together and flags those that have ended. Parts are moved by seek, which does not set
 * their done_, so the composite keeps track of what is finished and of what stop() still has to
 * reach.
 */
#include "engine/action/Composite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions,
                                                const char* who) {
    // std::remove keeps the remaining actions in order, which Sequence depends on.
    const auto gone = std::remove(actions.begin(), actions.end(), nullptr);
    if (gone != actions.end()) {
        log("%s: %zu empty action(s) left out", who, static_cast<size_t>(actions.end() - gone));
        actions.erase(gone, actions.end());
    }
    return actions;
}

bool anyCallbacks(const std::vector<Ref<FiniteTimeAction>>& actions) {
    return std::any_of(actions.begin(), actions.end(), [](auto& a) { return a->runsCallbacks(); });
}

std::vector<Ref<FiniteTimeAction>> clones(const std::vector<Ref<FiniteTimeAction>>& actions) {
    std::vector<Ref<FiniteTimeAction>> out;
    out.reserve(actions.size());
    for (const auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}

}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

// The base gets 0 because the length is known only once actions_ is filled. Nulls have to be gone
// by then, as the body dereferences each entry.
Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions), "Sequence")) {
    runsCallbacks_ = anyCallbacks(actions_);
    for (const auto& a : actions_) duration_ += a->exactDuration();
    enterLeg(0);
}

void Sequence::onStart() {
    enterLeg(0);
}

void Sequence::enterLeg(uint32_t index) {
    // Leg ends are the running sum of the lengths, added up in the same order as duration_,
    // so the last one is the duration exactly.
    legBegin_ = index == 0 ? 0.0 : legEnd_;
    current_ = index;
    currentStarted_ = false;
    // Past the last leg, or with no actions at all, the null leg_ ends the loop in seek.
    if (index >= actions_.size()) {
        leg_ = nullptr;
        return;
    }
    leg_ = actions_[index].get();
    legEnd_ = legBegin_ + leg_->exactDuration();
}

// One call may cross several legs. With lengths 1, 0 and 2, a first seek to 1.5 completes leg 0,
// runs the instant leg 1, and puts leg 2 at 0.5.
void Sequence::seek(double time) {
    while (leg_) {
        // A leg starts only when reached, so its onStart reads the node as the leg before left it.
        if (!currentStarted_) {
            leg_->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (time < legEnd_) {
            leg_->seek(time - legBegin_);
            return;
        }
        leg_->seek(leg_->exactDuration());
        if (done_) return;  // a callback stopped the sequence
        enterLeg(current_ + 1);
    }
}

void Sequence::stop() {
    // The leg is stopped first, while done_ still tells a first stop from a repeated one.
    if (target_ && !done_ && leg_ && currentStarted_) leg_->stop();
    FiniteTimeAction::stop();
}

Ref<Action> Sequence::clone() const {
    return create(clones(actions_));
}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions), "Spawn")) {
    runsCallbacks_ = anyCallbacks(actions_);
    for (const auto& a : actions_) duration_ = std::max(duration_, a->exactDuration());
    finished_.assign(actions_.size(), 0);
}

void Spawn::onStart() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = 0;
        actions_[i]->startWithTarget(target_);
    }
}

void Spawn::seek(double time) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& action = *actions_[i];
        const double length = action.exactDuration();
        // Flagged before the seek, so that if a callback in this part stops the spawn, stop()
        // passes over it. With lengths 1 and 3, a time of 2 ends the first part at 1 and puts the
        // second at 2.
        if (time >= length) finished_[i] = 1;
        action.seek(std::min(time, length));
        if (done_) return;
    }
}

void Spawn::stop() {
    if (target_ && !done_)
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

Ref<Action> Spawn::clone() const {
    return create(clones(actions_));
}

}  // namespace eng
