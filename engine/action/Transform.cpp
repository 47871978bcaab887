/*
 * Turns progress t into positions, scales and angles on the target node. Each action's onStart()
 * reads the node's state as it begins, so it has to run before the first update(). MoveBy and
 * JumpBy also remember the position they last wrote, which lets them tell their own movement from
 * someone else's.
 */
#include "engine/action/Transform.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Node.h"

namespace eng {

Ref<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
}

void MoveTo::onStart() {
    from_ = target_->position();
}

void MoveTo::update(float t) {
    // The end is set exactly: callers compare positions with the destination.
    target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::onStart() {
    start_ = previous_ = target_->position();
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last update (another relative action) is kept.
    start_ += target_->position() - previous_;
    // With start 0 and delta 100, t = 0.5 writes 50. If something then moves the node to 60,
    // start_ becomes 10 and t = 1 writes 110.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

Ref<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : Interval(duration), delta_(delta), height_(height), jumps_(jumps) {
    if (jumps_ < 1) {
        log("JumpBy: %d jumps asked for, jumping once", jumps);
        jumps_ = 1;
    }
}

void JumpBy::onStart() {
    start_ = previous_ = target_->position();
}

void JumpBy::update(float t) {
    // arc is the progress within the current jump, and 4 * arc * (1 - arc) runs 0, 1, 0 over it,
    // so height_ is the peak. With 2 jumps, t = 0.25 gives arc 0.5 and full height; t = 1 wraps to
    // arc 0, which lands the node on the line.
    const float arc = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const Vec2 offset{delta_.x * t, delta_.y * t + height_ * 4 * arc * (1 - arc)};
    start_ += target_->position() - previous_;
    previous_ = start_ + offset;
    target_->setPosition(previous_);
}

void ScaleAction::update(float t) {
    // Set without interpolating, so rounding cannot leave the scale slightly off its end.
    if (t >= 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::onStart() {
    startX_ = target_->scaleX();
    startY_ = target_->scaleY();
    endX_ = givenX_;
    endY_ = givenY_;
}

Ref<ScaleBy> ScaleBy::create(float duration, float scale) {
    return std::make_shared<ScaleBy>(duration, scale, scale);
}

Ref<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::onStart() {
    startX_ = target_->scaleX();
    startY_ = target_->scaleY();
    // The factor applies to the scale found now: 2 with factor 1.5 ends at 3, and a fresh start
    // from 3 would end at 4.5.
    endX_ = startX_ * givenX_;
    endY_ = startY_ * givenY_;
}

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::onStart() {
    start_ = target_->rotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + angle_ * t);
}

}  // namespace eng
