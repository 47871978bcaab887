#pragma once
// Actions change a node over time: Node::runAction starts one (startWithTarget(node)), the
// director steps it by each frame's dt in seconds until isDone(), and stopping it, or removing
// or destroying its node, calls stop(). Time is exact: when an action finishes inside a frame,
// the rest of that frame's time goes to whatever comes next (the next leg of a Sequence, the
// next round of a Repeat), so long chains neither lag nor drift.
#include "engine/base/Types.h"

namespace eng {

class Node;

// Not enable_shared_from_this: nothing needs it, and every action would carry it.
class Action {
  public:
    static constexpr int kNoTag = -1;

    virtual ~Action();

    // Binds the action to its node and puts it back at its start, so a finished or stopped
    // action can be run again.
    virtual void startWithTarget(Node* target);
    // One frame of dt seconds. A callback run from inside (CallFunc) may remove the node, stop
    // this action or run others on the node: the step notices and ends cleanly. Whoever steps
    // the action holds it meanwhile (a node's list holds its actions until its stepping is
    // over). Inline: it is called for every running action every frame.
    void step(float dt) {
        if (!target_ || done_) return;
        advance(dt > 0 ? dt : 0);  // time never runs backwards (nor turns NaN)
    }
    // True once the action has finished or been stopped; the stepper then drops it. Not
    // virtual: it is asked of every action every frame.
    bool isDone() const { return done_; }
    // Ends the action where it stands and lets go of the node (Blink puts the node's visibility
    // back). Calling it again does nothing.
    virtual void stop();

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // A fresh, unstarted copy with the same settings: one action drives one node at a time.
    virtual Ref<Action> clone() const = 0;

    // Advances by dt seconds and returns the part of dt left over after the action finished
    // (0 while it is still running). Composite actions drive their parts through this.
    virtual double advance(double dt) = 0;

    // Whether a step can run game code (a CallFunc somewhere inside). An action of the game's
    // own that calls game code sets it: a node steps an action that does not without guarding
    // against changes to itself.
    bool runsCallbacks() const { return runsCallbacks_; }

  protected:
    Action() = default;
    Action(const Action&) = default;
    Action& operator=(const Action&) = delete;

    Node* target_ = nullptr;
    bool done_ = false;
    bool runsCallbacks_ = false;
    int tag_ = kNoTag;
};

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
