#pragma once
// The police's small popups, built for the caller to open on the popup layer: the arrest
// (a cage drops on the robber's portrait) and the confiscation with its three ways to
// settle. Each is a table at scale 2 centred on `centre`; its buttons run the callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/frame/Language.h"

namespace eng {
class MenuItemImage;
class Sprite;
}  // namespace eng

using PopupAction = std::function<void()>;

// An image button with localized pictures, anchor (0,0), at `at` and `scale`.
eng::Ref<eng::MenuItemImage> PoliceButton(eng::Context& ctx, Language lang,
                                          const std::string& picture, eng::Vec2 at, float scale,
                                          PopupAction action);

// The arrest of the robber whose portrait is `portrait`; OK runs `onOk`.
eng::Ref<eng::Sprite> MakeArrestPopup(eng::Context& ctx, Language lang, eng::Vec2 centre,
                                      const std::string& portrait, PopupAction onOk);

// The confiscation of `kind` (all or half the gold). With no gem to bribe with, the bribe
// is a plain picture in its place.
struct SettleActions {
    PopupAction accept, bribe, video;
};
eng::Ref<eng::Sprite> MakeConfiscationPopup(eng::Context& ctx, Language lang, eng::Vec2 centre,
                                            int kind, bool hasGems, SettleActions actions);
