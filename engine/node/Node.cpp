/*
 * Implements the scene tree: ownership of children, transforms, lifecycle, actions, timers and
 * drawing. A parent holds strong references to its children, sorted by z, and each child points
 * back with a plain pointer that is cleared on removal. Entering a scene hands the scheduler down
 * from the parent, and a node is listed there only while it runs and has timers or actions.
 * Callbacks may change the very lists being stepped, so removals wait until the outermost step is
 * over. Drawing walks the tree from parent to child, passing on the world transform and the
 * opacity.
 */
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// Float frame times summed in double land a hair short of round intervals; this much
// slack keeps a 1 s timer firing on its 60th frame at 60 fps.
constexpr double kTimeSlack = 1e-5;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

// What every frame reads first, the key (read only when scheduling) last.
struct Node::Timer {
    // Set in place of erasing while stepTimers() walks the list. A dead timer no longer fires or
    // answers to its key, and dropDeadTimers() removes it afterwards.
    bool dead = false;
    unsigned firesLeft = 0;  // kRepeatForever = unlimited
    // The scheduler pass in which the timer was made. It is skipped during that pass, so its time
    // starts counting with the next frame.
    uint64_t createdIn = 0;
    double interval = 0;
    double untilFire = 0;  // seconds left before the next firing
    double sinceLast = 0;  // seconds since the last firing (or scheduling)
    std::function<void(float)> fn;
    std::string key;
};

// A transform that flattens everything, such as one with scale 0, has no inverse. The all-zero
// result then maps every point to (0, 0) instead of dividing by zero. For scale 2 and translation
// (10, 20) the inverse has scale 0.5 and translation (-5, -10).
Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Returns the upright box around the transformed rectangle. All four corners are needed because a
// rotation can make any of them the extreme one.
Rect Affine::apply(const Rect& r) const {
    const Vec2 c[4] = {apply(r.origin), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Ref<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// The scheduler and the actions refer to this node without owning it, so both must let go here. A
// slot of SIZE_MAX means the node is not in that scheduler list. Children that someone else still
// holds live on as roots, so their parent pointer is cleared.
Node::~Node() {
    for (auto& ra : actions_) ra.action->stop();
    if (sched_) {
        if (timerSlot_ != SIZE_MAX) sched_->removeTimerNode(this);
        if (actionSlot_ != SIZE_MAX) sched_->removeActionNode(this);
    }
    for (auto& c : children_) c->parent_ = nullptr;
}

// ---- tree ----

// By value: it is virtual, and a subclass may keep the node it is given.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Node::addChild(Ref<Node> child, int z) {
    if (!child) {
        log("addChild: no node given");
        return;
    }
    // Either case would close a loop of parents, and walks such as root() or
    // nodeToWorldTransform() would never end.
    if (child.get() == this || isDescendantOf(child.get())) {
        log("addChild: a node cannot be its own descendant (%s)", child->describe().c_str());
        return;
    }
    if (child->parent_) {
        log("addChild: %s already has a parent", child->describe().c_str());
        return;
    }
    child->parent_ = this;
    // Must come before onEnter(): a node removed with cleanup refuses new actions and timers, and
    // onEnter() is a usual place to start them.
    child->clearCleanedUp();
    insertChild(child, z);
    // If this node is not running yet, the child enters later, together with it, through
    // Node::onEnter().
    if (running_ && !child->running_) child->onEnter();
}

void Node::addChild(Ref<Node> child, int z, int tag) {
    if (child) child->setTag(tag);
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z, const std::string& name) {
    if (child) child->setName(name);
    addChild(std::move(child), z);
}

// Keeps children_ sorted by z, which the binary search here and the split in visit() both rely on.
// Adding z 0 to siblings with z 0, 0 and 5 puts the child at index 2.
void Node::insertChild(const Ref<Node>& child, int z) {
    child->z_ = z;
    child->arrival_ = nextArrival_++;
    // After every sibling of the same z: ties keep the order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Ref<Node>& n) { return zz < n->z_; });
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

void Node::detachChild(const Ref<Node>& child, bool cleanup) {
    // onExit() runs while the child is still attached, so it can still reach its parent and its
    // scheduler.
    if (child->running_) child->onExit();
    // onExit may have re-arranged the children; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
    // Without cleanup the actions and timers stay on the child, at rest, and go on when it is
    // added to a running tree again.
    if (cleanup) child->cleanupTree();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Goes from the back, so no remaining child has to be moved on an erase. The list is read
    // afresh each round because onExit() may change it.
    while (!children_.empty()) {
        Ref<Node> keep = children_.back();
        detachChild(keep, cleanup);
        // A child whose onExit re-added itself stays; stop rather than loop for ever.
        if (!children_.empty() && children_.back() == keep) break;
    }
}

// Stops everything in the subtree and marks each node, after which runAction() and schedule()
// refuse work until the node is added to a parent again.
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
    // The parent's list may hold the only reference, so the node is kept alive between the erase
    // and the insert. It also gets a new arrival number: setting the z it already has moves it
    // behind its equals in the list, and so in front of them on screen.
    Ref<Node> self = *it;
    sib.erase(it);
    parent_->insertChild(self, z);
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// Strict: a node does not count as its own descendant, so addChild() tests that case separately.
bool Node::isDescendantOf(const Node* ancestor) const {
    if (!ancestor) return false;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// ---- transform ----

void Node::setContentSize(Size s) {
    contentSize_ = s;
}

Affine Node::nodeToParentTransform() const {
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor).
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float r = rotation_ * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine m;
    // Positive angles turn clockwise with y up. At 90 degrees and scale 1, a = 0, b = -1, c = 1
    // and d = 0, so the point (1, 0) goes to (0, -1).
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // The translation is chosen so that the anchor point lands on the position. A 100x50 node
    // anchored at its centre with position (200, 100), unrotated and at scale 1, has its origin at
    // (150, 75).
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each parent is multiplied on the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

// In the parent's coordinates, from this node's content size alone; children that stick out are
// not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- lifecycle ----

void Node::onEnter() {
    running_ = true;
    // Children copy the parent's scheduler, so the parent must have its own before the loop below
    // lets them enter. A node without a parent takes the one from ownScheduler().
    sched_ = parent_ ? parent_->sched_ : ownScheduler();
    updateSchedulerMembership();
    // A child's onEnter may add or remove siblings: walk a copy, skipping what left.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && running_ && !c->running_) c->onEnter();
}

void Node::onExit() {
    // Children leave first, the reverse of entering. A copy is walked because an onExit() may
    // change the list.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    // The scheduler pointer is still needed to leave its lists, so it is cleared only afterwards.
    // In the other order the scheduler would keep pointing at a node that has left.
    updateSchedulerMembership();
    sched_ = nullptr;
}

// Brings the scheduler lists in line with the node's state. It can be called after any change,
// since the slot checks make a repeated call do nothing, and nodes without timers or actions cost
// the scheduler no time.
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

// 0 means no scheduler is attached. The step functions therefore do not treat a match on 0 as
// "started in this pass".
uint64_t Node::currentPass() const {
    return sched_ ? sched_->currentPass() : 0;
}

// ---- actions ----

Ref<Action> Node::runAction(Ref<Action> action) {
    if (!action) return action;
    if (cleanedUp_) {
        verbose("runAction: %s was removed; the action is not run", describe().c_str());
        return action;
    }
    Node* owner = action->target();
    // An action serves one target at a time, so one still at work on another node is refused. A
    // finished one may be used again.
    if (owner && owner != this && !action->isDone()) {
        log("runAction: the action already runs on %s; run a clone instead",
            owner->describe().c_str());
        return action;
    }
    bool listed = false;
    // Running an action that is already listed restarts it in its old entry. A second entry would
    // step it twice per frame.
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
        // During stepping the entry stays, because stepEachAction() walks the list by index. The
        // flag makes it tidy up at the end.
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
    // Stops only the first unfinished action with this tag; others with the same tag go on.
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
    // The list is emptied before any stop() runs, so the loop does not walk a list that could
    // change under it.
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

// Steps this node's actions by dt. An action started in pass 7 is skipped in pass 7 and takes its
// first step in pass 8, so it does not receive frame time from before it began.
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
        // The reference may dangle once a step adds an action and the vector grows. Everything
        // needed is read from it before step(), and only the action pointer is used afterwards.
        const RunningAction& ra = actions_[i];
        if (ra.startedIn == pass && pass != 0) continue;
        Action* a = ra.action.get();  // the list holds it until the stepping is over
        if (a->runsCallbacks() && !keep) keep = weak_from_this().lock();
        a->step(dt);
        finished = finished || a->isDone();
        // A step may have taken this node out of the scene, in which case the remaining actions
        // must not run.
        if (!running_ || cleanedUp_) break;
    }
    // Only the outermost stepping may erase, as an outer loop would otherwise lose its place.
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
            // Only actions that still point at this node are stopped below. One that has since
            // been given another target is dropped from the list and left alone.
            if (ra.action->target() == this) finished.push_back(ra.action);
            return true;
        });
        actions_.erase(it, actions_.end());
        // Stopped after the erase, so the list is already consistent when stop() runs.
        for (auto& a : finished) a->stop();
    }
    updateSchedulerMembership();
}

// ---- timers ----

Node::Timer* Node::findTimer(const std::string& key) const {
    for (auto& t : timers_)
        if (!t->dead && t->key == key) return t.get();
    return nullptr;
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    unsigned repeat, float delay) {
    if (cleanedUp_) {
        verbose("schedule: %s was removed; timer \"%s\" not started", describe().c_str(),
                key.c_str());
        return;
    }
    const double iv = interval > 0 ? interval : 0.0;
    // For a key already in use only the interval changes. The function, repeat count and delay
    // passed in are ignored, and the countdown under way is kept, so the new interval counts from
    // the next firing on.
    if (Timer* t = findTimer(key)) {
        t->interval = iv;
        return;
    }
    if (!fn) {
        log("schedule: timer \"%s\" has no function", key.c_str());
        return;
    }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = iv;
    // A delay replaces the interval for the first firing only. Delay 3 with interval 1 fires after
    // 3, 4 and 5 seconds.
    t->untilFire = delay > 0 ? static_cast<double>(delay) : iv;
    // The repeat count is the number of firings after the first: 0 fires once, 2 fires three
    // times. The unlimited value is kept as it is, without the added one.
    t->firesLeft = repeat >= kRepeatForever ? kRepeatForever : repeat + 1;
    t->createdIn = currentPass();
    timers_.push_back(std::move(t));
    updateSchedulerMembership();
}

// If the key is already scheduled, its pending countdown goes on and this delay has no effect.
void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay > 0 ? delay : 0);
}

void Node::unschedule(const std::string& key) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->dead || timers_[i]->key != key) continue;
        if (timerDepth_ > 0) {
            // The timer may be the one whose callback is running now. Erasing it would destroy the
            // function in the middle of its call, so it is only marked.
            timers_[i]->dead = true;
            timersDied_ = true;
        } else {
            timers_.erase(timers_.begin() + static_cast<long>(i));
            updateSchedulerMembership();
        }
        return;
    }
}

void Node::unscheduleAll() {
    if (timerDepth_ > 0) {
        for (auto& t : timers_) t->dead = true;
        timersDied_ = true;
        return;
    }
    timers_.clear();
    updateSchedulerMembership();
}

bool Node::isScheduled(const std::string& key) const {
    return findTimer(key) != nullptr;
}

std::vector<std::string> Node::scheduledKeys() const {
    std::vector<std::string> keys;
    for (const auto& t : timers_)
        if (!t->dead) keys.push_back(t->key);
    return keys;
}

// Pausing concerns this node alone, not its children. Paused time is not counted at all, so timers
// and actions go on where they stopped.
void Node::pauseUpdates() {
    updatesPaused_ = true;
}
void Node::resumeUpdates() {
    updatesPaused_ = false;
}

void Node::stepTimers(float dt) {
    stepTimers(dt, currentPass());
}

void Node::stepTimers(float dt, uint64_t pass) {
    if (updatesPaused_ || timers_.empty()) return;
    Ref<Node> keep;  // a timer may remove this node: held from the first firing on
    ++timerDepth_;
    // Timers added by a callback land beyond n and wait for a later frame. The list may grow
    // meanwhile, but each Timer is allocated separately, so the pointer t stays valid.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || (t->createdIn == pass && pass != 0)) continue;
        t->sinceLast += dt;
        t->untilFire -= dt;
        if (t->untilFire > kTimeSlack) continue;
        if (!keep) keep = weak_from_this().lock();
        // The callback is given the real time since its last firing, which may differ from the
        // interval by part of a frame.
        const float since = static_cast<float>(t->sinceLast);
        t->sinceLast = 0;
        // The last firing marks the timer dead before the callback runs, so the callback can
        // schedule the same key anew.
        if (t->firesLeft != kRepeatForever && --t->firesLeft == 0) {
            t->dead = true;
            timersDied_ = true;
        }
        // Adding the interval instead of resetting to it keeps the rhythm: a 1 s timer that fires
        // 0.005 s late has 0.995 s to go. A timer fires at most once per frame. With interval 0.1
        // and a frame of 0.35 it stands at -0.15 after firing and is set back to 0.1. Interval 0
        // fires every frame.
        t->untilFire += t->interval;
        t->fn(since);
        // The callback may have rescheduled (a new interval): carry the phase over unless
        // a long frame left it behind, in which case the backlog is dropped.
        if (t->untilFire <= kTimeSlack) t->untilFire = t->interval;
        // The callback may have removed this node from the scene; its other timers must then stay
        // silent.
        if (!running_ || cleanedUp_) break;
    }
    --timerDepth_;
    if (timerDepth_ == 0 && timersDied_) dropDeadTimers();
}

void Node::dropDeadTimers() {
    timersDied_ = false;
    auto it = std::remove_if(timers_.begin(), timers_.end(),
                             [](const std::unique_ptr<Timer>& t) { return t->dead; });
    if (it != timers_.end()) timers_.erase(it, timers_.end());
    updateSchedulerMembership();
}

// ---- input ----

void Node::addTouchListener(Ref<TouchListener> listener) {
    touchListener_ = std::move(listener);
}
void Node::removeTouchListener() {
    touchListener_.reset();
}
void Node::addKeyListener(Ref<KeyListener> listener) {
    keyListener_ = std::move(listener);
}
void Node::removeKeyListener() {
    keyListener_.reset();
}

// ---- drawing ----

void Node::draw(Renderer&, const Affine&, uint8_t) {}

// By default nothing is clipped. A subclass that clips fills in the rectangle in its own
// coordinates and returns true; visit() converts it to world coordinates.
bool Node::clipRect(Rect&) const {
    return false;
}

void Node::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParentTransform();
    // Multiplies the two opacities on the 0 to 255 scale, rounded to the nearest: 128 under 128
    // gives 16511 / 255 = 64, and 255 under 255 stays 255.
    const uint8_t shown =
        static_cast<uint8_t>((static_cast<unsigned>(opacity_) * parentOpacity + 127) / 255);
    // Without cascading, children start again from full opacity, whatever this node and its
    // ancestors have.
    const uint8_t passed = cascadeOpacity_ ? shown : 255;
    Rect clip;
    const bool clipping = clipRect(clip);
    if (clipping) renderer.pushClip(world.apply(clip));
    size_t i = 0;
    // The count is taken once, so drawing code must not add or remove children of a node being
    // visited.
    const size_t n = children_.size();
    // Children with negative z are drawn before the node itself and so appear behind it. This
    // works because the list is sorted by z.
    for (; i < n && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world, passed);
    // Only the node's own drawing is skipped when the clip leaves nothing. The children are still
    // visited, and the clip pushed above is popped at the end in either case.
    if (!renderer.clippedAway()) draw(renderer, world, shown);
    for (; i < n; ++i) children_[i]->visit(renderer, world, passed);
    if (clipping) renderer.popClip();
}

// ---- introspection ----

std::string Node::describe() const {
    // Label::describe() cuts off these first four characters, so the text must keep starting with
    // "Node".
    std::string s = "Node";
    if (!name_.empty()) s += " name=\"" + name_ + "\"";
    if (tag_ != kNoTag) s += " tag=" + std::to_string(tag_);
    return s;
}

// Searches the whole subtree depth first and starts with this node itself, unlike
// getChildByName(), which looks at direct children only.
Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* f = c->findByName(name)) return f;
    return nullptr;
}

// Visits a node before its children and leaves out the starting node. The callback must not add or
// remove children of a node whose list is being walked, since that would invalidate the loop.
void Node::forEachDescendant(const std::function<void(Node&)>& fn) {
    for (auto& c : children_) {
        fn(*c);
        c->forEachDescendant(fn);
    }
}

std::string Node::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

void Node::dumpInto(std::string& out, int depth) const {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe();
    // The buffer takes only the numbers. Names and label texts can have any length, so describe()
    // is appended to the string directly.
    char buf[96];
    std::snprintf(buf, sizeof buf, " z=%d pos=(%.1f,%.1f) size=(%.0fx%.0f)%s", z_,
                  static_cast<double>(position_.x), static_cast<double>(position_.y),
                  static_cast<double>(contentSize_.width), static_cast<double>(contentSize_.height),
                  visible_ ? "" : " hidden");
    out += buf;
    out += '\n';
    for (auto& c : children_) c->dumpInto(out, depth + 1);
}

}  // namespace eng
