#pragma once
// The root of a tree the director runs. The director gives the running scene its scheduler,
// which every node in it uses for its timers and actions.
#include "engine/node/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Ref<Scene> create();
    Scene();
    std::string describe() const override;

    // Set by the director before the scene enters.
    void setScheduler(Scheduler* s) { scheduler_ = s; }
    Scheduler* scheduler() const { return scheduler_; }

  protected:
    Scheduler* ownScheduler() const override { return scheduler_; }

  private:
    Scheduler* scheduler_ = nullptr;
};

}  // namespace eng
