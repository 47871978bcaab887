#pragma once
// The splash shown at every start: "logo.png" across the screen for 2.5 s, then the intro
// (until it has once been tapped through) or the game.
#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "engine/node/Layer.h"
#include "game/app/Session.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class LogoScene : public eng::Layer {
  public:
    static eng::Ref<eng::Scene> createScene(eng::Context& ctx, Session& session);
    static eng::Ref<LogoScene> create(eng::Context& ctx, Session& session);

    LogoScene(eng::Context& ctx, Session& session);
    bool init();
    void onExit() override;

    // Replaces the running scene: the game if "isIntro" is stored true, else the intro.
    void NextScene();

    static constexpr float kShowSeconds = 2.5f;

    float visibleWidth = 0, visibleHeight = 0;
    eng::Ref<eng::Sprite> logo;

  private:
    eng::Context& ctx_;
    Session& session_;
};
