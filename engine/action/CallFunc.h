#pragma once
// Runs a function once, taking no time: at its place in a Sequence, or on the next frame when it
// runs alone. The function may remove the node, stop this or any other action, or run new ones.
#include <functional>

#include "engine/action/Action.h"

namespace eng {

class CallFunc final : public FiniteTimeAction {
  public:
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn);
    void update(float t) override;
    Ref<Action> clone() const override { return create(fn_); }

  protected:
    void onStart() override { called_ = false; }

  private:
    std::function<void()> fn_;
    bool called_ = false;
};

}  // namespace eng
