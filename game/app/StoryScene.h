#pragma once
// The intro and the ending: a picture above a text picture that rises from below the
// screen for 2 s. Until that opening is over (`ready`) touches do nothing; the first touch
// after it stores that the story was seen, fades both pictures out over 1 s and then
// replaces the running scene by a new game scene.
#include <string>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "engine/node/Layer.h"
#include "game/app/Session.h"
#include "game/frame/Language.h"
#include "game/state/StoredKeys.h"

namespace eng {
class Scene;
class Sprite;
struct Touch;
}  // namespace eng

struct StoryPictures {
    const char* picture;  // shown first
    float pictureScale;
    const char* laterPicture;  // replaces it when the opening ends; nullptr keeps it
    const char* textName;      // localized text picture, e.g. "intro_text.png"
    StoredKey<bool> seenKey;   // stored true at the accepted touch
    bool setsWebviewTime;      // store "webviewTime" = now + 40 h when built
};

class StoryScene : public eng::Layer {
  public:
    StoryScene(eng::Context& ctx, Session& session, const StoryPictures& pictures);
    bool init();
    void onEnter() override;  // registers the touch listener
    void onExit() override;

    // End of the opening: the later picture, if any, and `ready`.
    void ChangeImage();
    // Replaces the running scene by a new game scene.
    void ChangeScene();
    // Always claims the touch.
    bool onTouchBegan(eng::Touch& touch);

    static constexpr float kOpeningSeconds = 2.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kTextRise = 523.0f;

    float visibleWidth = 0, visibleHeight = 0;
    Language language = Language::English;
    eng::Ref<eng::Sprite> picture;
    eng::Ref<eng::Sprite> text;
    bool ready = false;

  protected:
    eng::Context& ctx_;
    Session& session_;

  private:
    StoryPictures pictures_;
    bool leaving_ = false;  // a touch was accepted; later touches wait for the fade
};

class IntroScene : public StoryScene {
  public:
    static eng::Ref<eng::Scene> createScene(eng::Context& ctx, Session& session);
    static eng::Ref<IntroScene> create(eng::Context& ctx, Session& session);
    IntroScene(eng::Context& ctx, Session& session);
};

class EndingScene : public StoryScene {
  public:
    static eng::Ref<eng::Scene> createScene(eng::Context& ctx, Session& session);
    static eng::Ref<EndingScene> create(eng::Context& ctx, Session& session);
    EndingScene(eng::Context& ctx, Session& session);
};
