/*
 * Feeds an inner action scaled time and hands back, in the caller's own seconds, whatever that
 * action did not use.
 */
#include "engine/action/Speed.h"

#include "engine/base/Log.h"

namespace eng {

Ref<Speed> Speed::create(Ref<Action> inner, float rate) {
    return std::make_shared<Speed>(std::move(inner), rate);
}

Speed::Speed(Ref<Action> inner, float rate)
    : inner_(inner ? std::move(inner) : Ref<Action>(actionOrNothing(nullptr, "Speed"))) {
    runsCallbacks_ = inner_->runsCallbacks();
    setSpeed(rate);
}

void Speed::setSpeed(float rate) {
    // Negated so that NaN is refused too.
    if (!(rate >= 0)) {
        log("Speed: rate %g is not allowed; using 0", static_cast<double>(rate));
        rate = 0;
    }
    speed_ = rate;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target_) inner_->startWithTarget(target_);
}

double Speed::advance(double dt) {
    if (!target_ || done_) return dt;
    // Copied first: a callback inside advance() may change speed_, and the leftover must be
    // divided by the rate it was multiplied with.
    const double rate = speed_;
    const double left = inner_->advance(dt * rate);
    if (done_ || !inner_->isDone()) return 0;
    done_ = true;
    // At rate 2, a dt of 0.5 feeds in 1.0; 0.4 left over returns 0.2.
    return rate > 0 ? left / rate : 0;
}

void Speed::stop() {
    if (target_ && !done_) inner_->stop();
    Action::stop();
}

}  // namespace eng
