#pragma once
// Actions with a length, the ground of every action here (the protocol a node steps is
// engine/node/Action.h). Time is exact: when an action finishes inside a frame,
// the rest of that frame's time goes to whatever comes next (the next leg of a Sequence, the
// next round of a Repeat), so long chains neither lag nor drift.
#include "engine/base/Types.h"
#include "engine/node/Action.h"

namespace eng {

// An action with a known length. Leaves implement update(t); composites implement seek(time).
class FiniteTimeAction : public Action {
  public:
    // Seconds; 0 for an instant action.
    float duration() const { return static_cast<float>(duration_); }
    double exactDuration() const { return duration_; }
    // Seconds since the start (stops at the duration).
    double elapsed() const { return elapsed_ < duration_ ? elapsed_ : duration_; }

    void startWithTarget(Node* target) override;
    // Final and inline, so that composites (Sequence, Repeat) advance their parts without a
    // virtual call.
    double advance(double dt) final {
        if (!target_ || done_) return dt;
        elapsed_ += dt;
        const bool finishing = elapsed_ >= duration_;
        seek(finishing ? duration_ : elapsed_);
        if (done_) return 0;  // stopped by a callback
        if (!finishing) return 0;
        done_ = true;
        return elapsed_ - duration_;
    }

    // Puts the node at fraction t (0 = start, 1 = end) of the way through. Eases call this
    // with a reshaped t.
    virtual void update(float t) = 0;
    // Puts the action at `time` seconds since its start (0..duration). Composites move their
    // parts by absolute time, which keeps long runs exact; the default calls update.
    virtual void seek(double time);

    Ref<FiniteTimeAction> cloneFinite() const;

  protected:
    // How far through `time` seconds is, 0..1 (1 for an instant action).
    float fraction(double time) const {
        if (!(duration_ > 0)) return 1;
        const double t = time / duration_;
        return t <= 0 ? 0.0f : t >= 1 ? 1.0f : static_cast<float>(t);
    }
    explicit FiniteTimeAction(double duration);
    FiniteTimeAction(const FiniteTimeAction&) = default;

    // Called by startWithTarget once target_ is set (never with no target): read the node's
    // starting values here.
    virtual void onStart() {}

    double duration_;
    double elapsed_ = 0;
};

// A leaf that interpolates over its duration: seek() calls Self::update directly, so a frame costs
// one virtual call into the leaf rather than two.
template <class Self>
class Interval : public FiniteTimeAction {
  public:
    void seek(double time) final { static_cast<Self*>(this)->Self::update(fraction(time)); }

  protected:
    using FiniteTimeAction::FiniteTimeAction;
};

// An inner action that was not given stands for one that does nothing and takes no time (logged
// with `who`, the wrapper that missed it).
Ref<FiniteTimeAction> actionOrNothing(Ref<FiniteTimeAction> action, const char* who);

}  // namespace eng
