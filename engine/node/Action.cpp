#include "engine/node/Action.h"

namespace eng {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = target == nullptr;  // nothing to drive: the stepper drops it
}

void Action::stop() {
    target_ = nullptr;
    done_ = true;
}

}  // namespace eng
