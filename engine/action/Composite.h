#pragma once
// Sequential and simultaneous composition of actions with a known length. Empty entries are
// left out with a log line.
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class CompositeAction : public FiniteTimeAction {
public:
    void update(float t) override { seek(static_cast<double>(t) * duration_); }
    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

protected:
    CompositeAction(std::vector<Ref<FiniteTimeAction>> actions, const char* kind);
    std::vector<Ref<FiniteTimeAction>> clonedActions() const;

    std::vector<Ref<FiniteTimeAction>> actions_;
};

// Runs its actions one after the other. Each starts when the one before ends, with the time left
// over from that frame; an instant action (CallFunc) runs exactly once when it is reached, even
// if one long frame passes over it and the actions around it.
class Sequence final : public CompositeAction {
public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);
    Sequence(const Sequence&) = delete;  // the leg table points into the object; use clone()

    void seek(double time) override;
    void stop() override;
    Ref<Action> clone() const override { return create(clonedActions()); }

protected:
    void onStart() override;

private:
    struct Leg {
        FiniteTimeAction* action;  // owned through actions_
        double begin, end;         // seconds from the start of the sequence
    };
    // The table is read every frame: short sequences keep it inside the object.
    static constexpr size_t kInlineLegs = 4;
    size_t current_ = 0;
    bool currentStarted_ = false;
    size_t legCount_ = 0;
    Leg* legs_ = inlineLegs_;
    Leg inlineLegs_[kInlineLegs] = {};
    std::vector<Leg> moreLegs_;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn final : public CompositeAction {
public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

    void seek(double time) override;
    void stop() override;
    Ref<Action> clone() const override { return create(clonedActions()); }

protected:
    void onStart() override;

private:
    std::vector<char> finished_;
};

}  // namespace eng
