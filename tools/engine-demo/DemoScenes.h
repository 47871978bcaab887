#pragma once
// The showcase: one scene with sprites running actions, bitmap-font and system-font labels
// in English, Korean and Japanese, buttons (one plays a sound and makes a coin jump), a
// dragged list of thirty rows, and a fade to a second scene and back.
#include "engine/base/Types.h"
#include "engine/director/Application.h"

namespace eng {
class Context;
class Scene;
}  // namespace eng

class DemoAssets;

class DemoApp : public eng::Application {
  public:
    explicit DemoApp(const DemoAssets& assets) : assets_(assets) {}
    bool onLaunched(eng::Context& ctx) override;

  private:
    const DemoAssets& assets_;
};

eng::Ref<eng::Scene> makeShowcaseScene(eng::Context& ctx, const DemoAssets& assets);
eng::Ref<eng::Scene> makeSecondScene(eng::Context& ctx, const DemoAssets& assets);
