#pragma once
// Runs a robber's legs one at a time on its figure, and hands the time left over in the
// frame a leg ends in to the leg that follows. A leg started with runAction from the last
// callback of the leg before would only begin at the next frame: a robber crossing the
// street in 1.2 s would lose a frame at every turn and fall behind its trips.
//
// The relay never finishes on its own; stopping it (or removing its node) stops the
// current leg. Legs are any actions; the robber wraps each in eng::Speed so that its rate
// can change while it runs.
#include "engine/action/Action.h"

class LegRelay final : public eng::Action {
  public:
    static eng::Ref<LegRelay> create() { return std::make_shared<LegRelay>(); }
    LegRelay() { runsCallbacks_ = true; }

    // `leg` becomes the running leg; the one running before is stopped. Called from inside
    // the running leg (its last callback), the new leg starts with the rest of that frame.
    void Run(eng::Ref<eng::Action> leg);
    // Stops the running leg; the relay waits for the next one.
    void Halt();
    const eng::Ref<eng::Action>& current() const { return current_; }

    void startWithTarget(eng::Node* target) override;
    double advance(double dt) override;
    void stop() override;
    eng::Ref<eng::Action> clone() const override { return create(); }

  private:
    eng::Ref<eng::Action> current_;
    const eng::Action* stepping_ = nullptr;  // the leg inside advance() right now
};
