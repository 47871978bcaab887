// A node's running actions, and their stepping each frame.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Action.h"
#include "engine/node/Node.h"

namespace eng {

Ref<Action> Node::runAction(Ref<Action> action) {
    if (!action) return action;
    if (cleanedUp_) {
        verbose("runAction: %s was removed; the action is not run", describe().c_str());
        return action;
    }
    Node* owner = action->target();
    if (owner && owner != this && !action->isDone()) {
        log("runAction: the action already runs on %s; run a clone instead",
            owner->describe().c_str());
        return action;
    }
    bool listed = false;
    for (auto& ra : actions_) {
        if (ra.action == action) {
            ra.startedIn = currentPass();
            listed = true;
        }
    }
    if (!listed) actions_.push_back({action, currentPass()});
    action->startWithTarget(this);
    updateSchedulerMembership();
    return action;
}

void Node::stopAction(const Ref<Action>& action) {
    if (!action) return;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action != action) continue;
        // Held here: the list's may be the last reference to it.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        Ref<Action> keep = action;
        if (actionDepth_ == 0)
            actions_.erase(actions_.begin() + static_cast<long>(i));
        else
            actionsStopped_ = true;
        keep->stop();
        break;
    }
    if (actionDepth_ == 0) updateSchedulerMembership();
}

void Node::stopActionByTag(int tag) {
    for (auto& ra : actions_) {
        if (ra.action->tag() == tag && !ra.action->isDone()) {
            Ref<Action> a = ra.action;
            stopAction(a);
            return;
        }
    }
}

void Node::stopAllActions() {
    if (actions_.empty()) return;
    if (actionDepth_ > 0) {
        // Stepping: stop them all; the stepper drops them once it is back.
        actionsStopped_ = true;
        for (size_t i = 0; i < actions_.size(); ++i) {
            Ref<Action> a = actions_[i].action;
            a->stop();
        }
        return;
    }
    std::vector<RunningAction> stopping;
    stopping.swap(actions_);
    for (auto& ra : stopping) ra.action->stop();
    updateSchedulerMembership();
}

Action* Node::getActionByTag(int tag) const {
    for (auto& ra : actions_)
        if (ra.action->tag() == tag && !ra.action->isDone()) return ra.action.get();
    return nullptr;
}

size_t Node::numberOfRunningActions() const {
    size_t n = 0;
    for (auto& ra : actions_)
        if (!ra.action->isDone()) ++n;
    return n;
}

void Node::stepActions(float dt) {
    stepActions(dt, currentPass());
}

void Node::stepActions(float dt, uint64_t pass) {
    if (updatesPaused_ || actions_.empty()) return;
    if (actions_.size() > 1 || actions_[0].action->runsCallbacks()) {
        stepEachAction(dt, pass);
        return;
    }
    // The usual case: one action that runs no game code, so nothing can touch this node or
    // its list while it steps.
    Action* a = actions_[0].action.get();
    if (actions_[0].startedIn == pass && pass != 0) return;
    a->step(dt);
    if (a->isDone()) dropDoneActions();
}

void Node::stepEachAction(float dt, uint64_t pass) {
    Ref<Node> keep;  // taken only when game code may run and drop the last owner
    ++actionDepth_;
    bool finished = false;
    // Actions started while stepping wait for the next frame, and none is removed until the
    // stepping is over: the first `n` are the ones to step.
    for (size_t i = 0, n = actions_.size(); i < n; ++i) {
        const RunningAction& ra = actions_[i];
        if (ra.startedIn == pass && pass != 0) continue;
        Action* a = ra.action.get();  // the list holds it until the stepping is over
        if (a->runsCallbacks() && !keep) keep = weak_from_this().lock();
        a->step(dt);
        finished = finished || a->isDone();
        if (!running_ || cleanedUp_) break;
    }
    if (--actionDepth_ == 0 && (finished || actionsStopped_)) dropDoneActions();
}

void Node::dropDoneActions() {
    actionsStopped_ = false;
    bool any = false;
    for (auto& ra : actions_) any = any || ra.action->isDone();
    if (any) {
        // Let go of finished actions so none keeps pointing at this node.
        std::vector<Ref<Action>> finished;
        auto it = std::remove_if(actions_.begin(), actions_.end(), [&](RunningAction& ra) {
            if (!ra.action->isDone()) return false;
            if (ra.action->target() == this) finished.push_back(ra.action);
            return true;
        });
        actions_.erase(it, actions_.end());
        for (auto& a : finished) a->stop();
    }
    updateSchedulerMembership();
}

}  // namespace eng
