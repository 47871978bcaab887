/*
 * Changes a node's opacity or visibility from a value read in onStart, so each run begins from the
 * node's current state. Blink also needs that value to put the visibility back, whether it ends or
 * is stopped.
 */
#include "engine/action/Fade.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace eng {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::onStart() {
    from_ = target_->opacity();
}

void FadeTo::update(float t) {
    // From 255 to 0 at t = 0.5 this is 127.5, which is set as 128.
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // value is 0..255: adding a half and truncating rounds it.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    target_->setOpacity(t >= 1 ? to_ : static_cast<uint8_t>(value + 0.5f));
}

Ref<FadeIn> FadeIn::create(float duration) {
    return std::make_shared<FadeIn>(duration);
}

Ref<FadeOut> FadeOut::create(float duration) {
    return std::make_shared<FadeOut>(duration);
}

Ref<Blink> Blink::create(float duration, int blinks) {
    return std::make_shared<Blink>(duration, blinks);
}

Blink::Blink(float duration, int blinks) : Interval(duration), blinks_(blinks) {
    // At least one blink keeps the division in update valid.
    if (blinks_ < 1) {
        log("Blink: %d blinks asked for, blinking once", blinks);
        blinks_ = 1;
    }
}

void Blink::onStart() {
    originallyVisible_ = target_->isVisible();
}

void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.2 hides the node, t = 0.3 shows it.
    const float slice = 1.0f / static_cast<float>(blinks_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Has to come before the base stop, which clears target_.
    if (target_ && !done_) target_->setVisible(originallyVisible_);
    FiniteTimeAction::stop();
}

}  // namespace eng
