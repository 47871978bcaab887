/*
 * Sets called_ before running the function, so a further seek, even from inside it, cannot repeat
 * the call.
 */
#include "engine/action/CallFunc.h"

namespace eng {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

CallFunc::CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {
    runsCallbacks_ = true;
}

void CallFunc::update(float) {
    if (called_) return;
    called_ = true;
    if (fn_) fn_();
}

}  // namespace eng
