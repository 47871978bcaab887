#pragma once
// Repetition. Each round starts the inner action afresh (it reads the node's values again), at
// exact multiples of its duration, so repeating adds no drift however long it runs.
#include "engine/action/Action.h"

namespace eng {

class Repeat final : public FiniteTimeAction {
  public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> inner, unsigned times);
    Repeat(Ref<FiniteTimeAction> inner, unsigned times);

    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Ref<Action> clone() const override { return create(inner_->cloneFinite(), times_); }
    FiniteTimeAction& inner() const { return *inner_; }

  protected:
    void onStart() override;

  private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned round_ = 0;
    bool roundStarted_ = false;
};

// Repeats until stopped; never done on its own. An inner action that takes no time runs once a
// frame.
class RepeatForever final : public Action {
  public:
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> inner);
    explicit RepeatForever(Ref<FiniteTimeAction> inner);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    Ref<Action> clone() const override { return create(inner_->cloneFinite()); }
    FiniteTimeAction& inner() const { return *inner_; }

  private:
    Ref<FiniteTimeAction> inner_;
    bool instantInner_;
};

}  // namespace eng
