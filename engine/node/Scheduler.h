#pragma once
// Advances timers and actions each frame. Only nodes that have timers (or actions) and are in
// the running scene are on its lists, which are flat: a frame costs what those nodes cost,
// not what the whole tree holds. Nodes joining during a frame start on the next one; nodes
// leaving during a frame are skipped at once. Nothing is allocated per frame once the lists
// have grown to size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;

class Scheduler {
  public:
    // Timers of every listed node, then actions of every listed node.
    void update(float dt);

    void addTimerNode(Node* n);
    void removeTimerNode(Node* n);
    void addActionNode(Node* n);
    void removeActionNode(Node* n);

    // A number for the update running now (0 outside one): what is started during a pass
    // waits for the next.
    uint64_t currentPass() const { return updating_ ? pass_ : 0; }

    size_t timerNodeCount() const { return timerNodes_.size() - timerHoles_; }
    size_t actionNodeCount() const { return actionNodes_.size() - actionHoles_; }

  private:
    enum class List { Timers, Actions };
    void add(List which, Node* n);
    void remove(List which, Node* n);
    void compact(List which);

    std::vector<Node*> timerNodes_, actionNodes_;
    size_t timerHoles_ = 0, actionHoles_ = 0;
    bool updating_ = false;
    uint64_t pass_ = 0;
};

}  // namespace eng
