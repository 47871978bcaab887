#pragma once
// Runs an action (finite or not) faster or slower: the inner action gets dt × rate each frame.
// The rate may change at any time, also while a leg is under way: the leg goes on from where it
// is at the new rate. Rate 0 holds it still.
#include "engine/action/Action.h"

namespace eng {

class Speed final : public Action {
  public:
    static Ref<Speed> create(Ref<Action> inner, float rate);
    Speed(Ref<Action> inner, float rate);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    Ref<Action> clone() const override { return create(inner_->clone(), speed_); }

    float speed() const { return speed_; }
    // A negative rate would run time backwards, which no action supports: it is taken as 0.
    void setSpeed(float rate);
    Action& inner() const { return *inner_; }

  private:
    Ref<Action> inner_;
    float speed_ = 1;
};

}  // namespace eng
