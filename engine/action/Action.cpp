/*
 * Starting a timed action rewinds its clock before onStart reads the node; the default seek then
 * turns seconds into a fraction for update.
 */
#include "engine/action/Action.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace eng {

// A NaN length also becomes 0, as max keeps its first argument when the comparison fails.
FiniteTimeAction::FiniteTimeAction(double duration) : duration_(std::max(0.0, duration)) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    if (target_) onStart();
}

void FiniteTimeAction::seek(double time) {
    update(fraction(time));
}

Ref<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    // The cast is unchecked, so a subclass's clone() must return a FiniteTimeAction.
    return std::static_pointer_cast<FiniteTimeAction>(clone());
}

Ref<FiniteTimeAction> actionOrNothing(Ref<FiniteTimeAction> action, const char* who) {
    if (action) return action;
    log("%s: no inner action given; it does nothing", who);
    return DelayTime::create(0);
}

}  // namespace eng
