// The tree and the node's life in it: adding, removing, ordering, entering and leaving the
// running scene (and with it the scheduler's lists).
#include "engine/node/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Action.h"
#include "engine/node/NodeTimer.h"
#include "engine/node/Scheduler.h"

namespace eng {

Ref<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// Children are shared references and can outlive this node, so their raw parent_ pointers are
// cleared here. The slots tell whether the scheduler still lists this node; an entry left behind
// would point at freed memory.
Node::~Node() {
    for (auto& ra : actions_) ra.action->stop();
    if (sched_) {
        if (timerSlot_ != SIZE_MAX) sched_->removeTimerNode(this);
        if (actionSlot_ != SIZE_MAX) sched_->removeActionNode(this);
    }
    for (auto& c : children_) c->parent_ = nullptr;
}

// By value: it is virtual, and a subclass may keep the node it is given.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Node::addChild(Ref<Node> child, int z) {
    if (!child) {
        log("addChild: no node given");
        return;
    }
    // Accepting an ancestor as a child would close a loop of parent_ links, and root() would then
    // never finish.
    if (child.get() == this || isDescendantOf(child.get())) {
        log("addChild: a node cannot be its own descendant (%s)", child->describe().c_str());
        return;
    }
    if (child->parent_) {
        log("addChild: %s already has a parent", child->describe().c_str());
        return;
    }
    // The order matters: onEnter copies sched_ from parent_, and runAction refuses a node whose
    // cleanedUp_ is still set, so both are put right before the child enters.
    child->parent_ = this;
    child->clearCleanedUp();
    insertChild(child, z);
    if (running_ && !child->running_) child->onEnter();
}

// The tag goes on first, so the child's onEnter already sees it.
void Node::addChild(Ref<Node> child, int z, int tag) {
    if (child) child->setTag(tag);
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z, const std::string& name) {
    if (child) child->setName(name);
    addChild(std::move(child), z);
}

void Node::insertChild(const Ref<Node>& child, int z) {
    child->z_ = z;
    child->arrival_ = nextArrival_++;
    // After every sibling of the same z: ties keep the order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Ref<Node>& n) { return zz < n->z_; });
    // With siblings at z -1, 0, 0, 5, a new child at z 0 goes in at index 3, just before the 5.
    children_.insert(at, child);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    for (auto& c : children_) {
        if (c.get() == child) {
            Ref<Node> keep = c;  // the vector may change under onExit
            detachChild(keep, cleanup);
            return;
        }
    }
}

// `child` must be a reference the caller holds, not an element of children_, since the erase below
// would change it. onExit runs while the child is still attached, so overrides can still reach the
// parent.
void Node::detachChild(const Ref<Node>& child, bool cleanup) {
    if (child->running_) child->onExit();
    // onExit may have re-arranged the children; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
    if (cleanup) child->cleanupTree();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) {
        Ref<Node> keep = children_.back();
        detachChild(keep, cleanup);
        // A child whose onExit re-added itself stays; stop rather than loop for ever.
        if (!children_.empty() && children_.back() == keep) break;
    }
}

void Node::cleanupTree() {
    stopAllActions();
    unscheduleAll();
    cleanedUp_ = true;
    for (auto& c : children_) c->cleanupTree();
}

void Node::clearCleanedUp() {
    cleanedUp_ = false;
    for (auto& c : children_) c->clearCleanedUp();
}

// Looks at direct children only; with duplicate tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Moves the node without onExit or onEnter, so its timers and actions carry on. Setting the same z
// still moves it: with A, B, C all at 0, A.setLocalZOrder(0) gives B, C, A.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        z_ = z;
        return;
    }
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(),
                           [this](const Ref<Node>& n) { return n.get() == this; });
    if (it == sib.end()) {
        z_ = z;
        return;
    }
    Ref<Node> self = *it;
    sib.erase(it);
    parent_->insertChild(self, z);
}

// A node without a parent is its own root, so the result is not null.
Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    if (!ancestor) return false;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// ---- lifecycle ----

void Node::onEnter() {
    running_ = true;
    // Parents enter before their children, so the scheduler passes down from the root one level at
    // a time.
    sched_ = parent_ ? parent_->sched_ : ownScheduler();
    updateSchedulerMembership();
    // A child's onEnter may add or remove siblings: walk a copy, skipping what left.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && running_ && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    // Clearing running_ makes updateSchedulerMembership take the node off both lists, which needs
    // sched_; clearing sched_ first would leave the node listed.
    running_ = false;
    updateSchedulerMembership();
    sched_ = nullptr;
}

// Brings the scheduler's lists in line with the node's state; a slot of SIZE_MAX means not listed,
// so repeated calls change nothing. Pausing is not looked at here: a paused node stays listed and
// stepActions returns early.
void Node::updateSchedulerMembership() {
    const bool wantTimers = running_ && sched_ && !timers_.empty();
    const bool wantActions = running_ && sched_ && !actions_.empty();
    if (sched_) {
        if (wantTimers && timerSlot_ == SIZE_MAX) sched_->addTimerNode(this);
        if (!wantTimers && timerSlot_ != SIZE_MAX) sched_->removeTimerNode(this);
        if (wantActions && actionSlot_ == SIZE_MAX) sched_->addActionNode(this);
        if (!wantActions && actionSlot_ != SIZE_MAX) sched_->removeActionNode(this);
    }
}

// runAction stamps new actions with this number, so one started during pass 7 is skipped in pass 7
// and first steps in pass 8.
uint64_t Node::currentPass() const {
    return sched_ ? sched_->currentPass() : 0;
}

}  // namespace eng
