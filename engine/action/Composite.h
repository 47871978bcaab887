#pragma once
// Sequential and simultaneous composition of actions with a known length. Empty entries are
// left out with a log line.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

// Runs its actions one after the other. Each starts when the one before ends, with the time left
// over from that frame; an instant action (CallFunc) runs exactly once when it is reached, even
// if one long frame passes over it and the actions around it.
class Sequence final : public FiniteTimeAction {
  public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);
    Sequence(const Sequence&) = delete;  // use clone()

    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Ref<Action> clone() const override;
    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

  protected:
    void onStart() override;

  private:
    void enterLeg(uint32_t index);

    // The leg under way, read every frame: kept together, next to the base's state.
    FiniteTimeAction* leg_ = nullptr;   // actions_[current_]; null past the last
    double legBegin_ = 0, legEnd_ = 0;  // seconds from the start of the sequence
    uint32_t current_ = 0;
    bool currentStarted_ = false;
    std::vector<Ref<FiniteTimeAction>> actions_;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn final : public FiniteTimeAction {
  public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    void seek(double time) override;
    void stop() override;
    Ref<Action> clone() const override;
    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

  protected:
    void onStart() override;

  private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

}  // namespace eng
