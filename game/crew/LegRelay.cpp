#include "game/crew/LegRelay.h"

namespace {

// A chain of legs that take no time (a walker put right on the bank edge turns at once)
// ends here for the frame; the rest waits for the next frame.
constexpr int kMaxLegsPerFrame = 8;

}  // namespace

void LegRelay::Run(eng::Ref<eng::Action> leg) {
    // The leg being stepped finishes by itself: its callback is its last part.
    if (current_ && current_.get() != stepping_) current_->stop();
    current_ = std::move(leg);
    if (current_ && target_) current_->startWithTarget(target_);
}

void LegRelay::Halt() {
    if (current_ && current_.get() != stepping_) current_->stop();
    current_.reset();
}

void LegRelay::startWithTarget(eng::Node* target) {
    eng::Action::startWithTarget(target);
    if (current_ && target_) current_->startWithTarget(target_);
}

double LegRelay::advance(double dt) {
    if (!target_ || done_) return dt;
    double left = dt;
    for (int n = 0; n < kMaxLegsPerFrame && current_; ++n) {
        eng::Ref<eng::Action> leg = current_;  // its callback may replace it
        stepping_ = leg.get();
        left = leg->advance(left);
        stepping_ = nullptr;
        if (done_ || !target_) break;  // the relay was stopped from inside
        if (!leg->isDone()) break;
        if (current_ == leg) {
            current_.reset();  // nothing follows
            break;
        }
        // The leg's callback ran the next one: it takes the rest of the frame.
    }
    return 0;
}

void LegRelay::stop() {
    if (current_ && current_.get() != stepping_) current_->stop();
    current_.reset();
    eng::Action::stop();
}
