/*
 * Passes reshaped progress to an inner action, which is started on the same node but driven
 * through update alone, so its own elapsed time stays at 0. Length and callback flag are taken
 * from the inner action.
 */
#include "engine/action/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

Ease::Ease(Ref<FiniteTimeAction> inner, float rate)
    : FiniteTimeAction(0), inner_(actionOrNothing(std::move(inner), "Ease")), rate_(rate) {
    duration_ = inner_->exactDuration();
    runsCallbacks_ = inner_->runsCallbacks();
    // Written as a negation so that NaN is caught too; easeOutCurve divides by the rate.
    if (!(rate_ > 0)) {
        log("Ease: rate %g is not positive; using 1", static_cast<double>(rate));
        rate_ = 1;
    }
}

void Ease::update(float t) {
    // The ends are pinned so that an eased action lands exactly where the plain one would.
    inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : shape(t));
}

void Ease::stop() {
    if (target_ && !done_) inner_->stop();
    FiniteTimeAction::stop();
}

float easeInCurve(float t, float rate) {
    return std::pow(t, rate);
}

float easeOutCurve(float t, float rate) {
    return std::pow(t, 1 / rate);
}

// Two mirrored halves meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float easeInOutCurve(float t, float rate) {
    const float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate);
    return 1.0f - 0.5f * std::pow(2 - u, rate);
}

float sineOutCurve(float t, float) {
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

float sineInOutCurve(float t, float) {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
}

}  // namespace eng
