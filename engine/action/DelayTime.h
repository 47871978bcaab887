#pragma once
// Waits; used to space out the actions of a Sequence.
#include "engine/action/Action.h"

namespace eng {

class DelayTime final : public FiniteTimeAction {
  public:
    static Ref<DelayTime> create(float duration) { return std::make_shared<DelayTime>(duration); }
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    void update(float) override {}
    Ref<Action> clone() const override { return create(duration()); }
};

}  // namespace eng
