#pragma once
// What a node runs: Node::runAction starts an action (startWithTarget(node)), the scheduler
// steps it by each frame's dt in seconds until isDone(), and stopping it, or removing or
// destroying its node, calls stop(). The actions themselves (moves, fades, sequences) are in
// engine/action/.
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

}  // namespace eng
