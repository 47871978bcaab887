#include "engine/action/Action.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace eng {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = target == nullptr;  // nothing to drive: the stepper drops it
}

void Action::step(float dt) {
    if (!target_ || done_) return;
    if (!(dt > 0)) dt = 0;  // time never runs backwards (nor turns NaN)
    if (runsCallbacks_) {
        // A callback may drop the last owner of this action (stopAllActions, removing the node).
        Ref<Action> keep = shared_from_this();
        advance(dt);
        return;
    }
    advance(dt);
}

void Action::stop() {
    target_ = nullptr;
    done_ = true;
}

FiniteTimeAction::FiniteTimeAction(double duration) : duration_(std::max(0.0, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    if (target_) onStart();
}

double FiniteTimeAction::advance(double dt) {
    if (!target_ || done_) return dt;
    elapsed_ += dt;
    const bool finishing = elapsed_ >= duration_;
    seek(finishing ? duration_ : elapsed_);
    if (done_) return 0;  // stopped by a callback
    if (!finishing) return 0;
    done_ = true;
    return elapsed_ - duration_;
}

void FiniteTimeAction::seek(double time) { update(fraction(time)); }

Ref<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::static_pointer_cast<FiniteTimeAction>(clone());
}

Ref<FiniteTimeAction> actionOrNothing(Ref<FiniteTimeAction> action, const char* who) {
    if (action) return action;
    log("%s: no inner action given; it does nothing", who);
    return DelayTime::create(0);
}

}  // namespace eng
