/*
 * Keeps two flat lists of node pointers, one for timers and one for actions, and steps both once
 * per update. Each node stores its own index in each list, so removal needs no search: it leaves a
 * null hole, and compaction later closes the holes and rewrites the indices. The lists do not own
 * the nodes, so a node has to be removed before it is destroyed.
 */
#include "engine/node/Scheduler.h"

#include "engine/node/Node.h"

namespace eng {

void Scheduler::update(float dt) {
    updating_ = true;
    ++pass_;
    // Nodes added during the pass are past `n` and wait for the next frame; nodes removed
    // leave a null behind.
    for (size_t i = 0, n = timerNodes_.size(); i < n; ++i)
        if (Node* node = timerNodes_[i]) node->stepTimers(dt, pass_);
    // The count is read after the timers ran, so a node that a timer put on the action list is
    // already visited in this pass.
    for (size_t i = 0, n = actionNodes_.size(); i < n; ++i)
        if (Node* node = actionNodes_[i]) node->stepActions(dt, pass_);
    updating_ = false;
    // Compacting waits until both loops are done, since it shifts entries and would make a running
    // loop skip nodes.
    if (timerHoles_) compact(List::Timers);
    if (actionHoles_) compact(List::Actions);
}

void Scheduler::addTimerNode(Node* n) {
    add(List::Timers, n);
}
void Scheduler::removeTimerNode(Node* n) {
    remove(List::Timers, n);
}
void Scheduler::addActionNode(Node* n) {
    add(List::Actions, n);
}
void Scheduler::removeActionNode(Node* n) {
    remove(List::Actions, n);
}

void Scheduler::add(List which, Node* n) {
    auto& list = which == List::Timers ? timerNodes_ : actionNodes_;
    size_t& slot = which == List::Timers ? n->timerSlot_ : n->actionSlot_;
    // SIZE_MAX means not listed, so adding a node twice keeps its first place.
    if (slot != SIZE_MAX) return;
    slot = list.size();
    list.push_back(n);
}

void Scheduler::remove(List which, Node* n) {
    auto& list = which == List::Timers ? timerNodes_ : actionNodes_;
    size_t& holes = which == List::Timers ? timerHoles_ : actionHoles_;
    size_t& slot = which == List::Timers ? n->timerSlot_ : n->actionSlot_;
    // Also ignores a node whose slot belongs to another scheduler's list.
    if (slot == SIZE_MAX || slot >= list.size() || list[slot] != n) return;
    list[slot] = nullptr;
    slot = SIZE_MAX;
    ++holes;
    // Outside a pass, keep the list tight once holes pile up (order is kept).
    if (!updating_ && holes > 32 && holes * 2 > list.size()) compact(which);
}

void Scheduler::compact(List which) {
    auto& list = which == List::Timers ? timerNodes_ : actionNodes_;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Node* n = list[i];
        if (!n) continue;
        (which == List::Timers ? n->timerSlot_ : n->actionSlot_) = out;
        // out never passes i, so entries move down in place without overwriting one still to be
        // read.
        list[out++] = n;
    }
    list.resize(out);
    (which == List::Timers ? timerHoles_ : actionHoles_) = 0;
}

}  // namespace eng
