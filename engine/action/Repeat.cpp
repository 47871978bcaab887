/*
 * Loops an inner action in two ways. Repeat has a known length and places the inner action by
 * absolute time through seek, counting rounds itself. RepeatForever has no length, so it uses the
 * inner action's advance, whose done flag and leftover time tell it when to restart and with how
 * much.
 */
#include "engine/action/Repeat.h"

namespace eng {

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> inner, unsigned times) {
    return std::make_shared<Repeat>(std::move(inner), times);
}

Repeat::Repeat(Ref<FiniteTimeAction> inner, unsigned times)
    : FiniteTimeAction(0), inner_(actionOrNothing(std::move(inner), "Repeat")), times_(times) {
    // With times 0 the duration is 0 and seek never starts the inner action.
    duration_ = inner_->exactDuration() * times_;
    runsCallbacks_ = inner_->runsCallbacks();
}

void Repeat::onStart() {
    round_ = 0;
    roundStarted_ = false;
}

// With length 2 and 3 times, a first seek to 5 completes rounds 0 and 1, then puts round 2 at 1.
void Repeat::seek(double time) {
    const double length = inner_->exactDuration();
    while (round_ < times_) {
        if (!roundStarted_) {
            inner_->startWithTarget(target_);
            roundStarted_ = true;
        }
        // Round boundaries are multiples of the length, never a running sum.
        const double begin = length * round_;
        // The last round ends at duration_ itself, so the closing seek to duration_ always
        // completes it.
        const double end = round_ + 1 == times_ ? duration_ : length * (round_ + 1);
        if (time < end) {
            inner_->seek(time - begin);
            return;
        }
        inner_->seek(length);
        if (done_) return;  // a callback stopped the repeat
        ++round_;
        roundStarted_ = false;
    }
}

void Repeat::stop() {
    if (target_ && !done_ && roundStarted_ && round_ < times_) inner_->stop();
    FiniteTimeAction::stop();
}

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
}

RepeatForever::RepeatForever(Ref<FiniteTimeAction> inner)
    : inner_(actionOrNothing(std::move(inner), "RepeatForever")),
      instantInner_(inner_->exactDuration() <= 0) {
    runsCallbacks_ = inner_->runsCallbacks();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (target_) inner_->startWithTarget(target_);
}

double RepeatForever::advance(double dt) {
    if (!target_ || done_) return dt;
    if (instantInner_) {
        // Looping something that takes no time would never end the frame.
        inner_->advance(dt);
        // Restarted for the next frame, which gives one run per frame, unless a callback has
        // stopped the loop.
        if (!done_) inner_->startWithTarget(target_);
        return 0;
    }
    // For a length of 2 and a dt of 5, 3 and then 1 are left over, and the third round stands at
    // 1.
    double left = inner_->advance(dt);
    while (!done_ && inner_->isDone()) {
        inner_->startWithTarget(target_);
        if (done_) break;
        left = inner_->advance(left);
    }
    return 0;
}

void RepeatForever::stop() {
    if (target_ && !done_) inner_->stop();
    Action::stop();
}

}  // namespace eng
