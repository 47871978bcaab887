#pragma once
// The roulette popup on the popup layer: the table with its title, text, stop button and
// spinning arrow, and the two blinking danger bars above and below it. The table is held
// on the popup stack, not listed: ClosePopup never takes it; it goes when the arrow has
// come to rest.
#include <functional>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/frame/Language.h"

namespace eng {
class Menu;
class Action;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

class RouletteView {
  public:
    // Builds the popup on `popupLayer` around `centre` (the visible area's centre) with the
    // arrow turning a full turn every 0.25 s for ever. The stop button runs `onStop`.
    void Show(eng::Context& ctx, Language lang, eng::Node& popupLayer, eng::Vec2 centre,
              std::function<void()> onStop);
    // The stop: the button is disabled, the endless turn ends and the arrow turns
    // 9 × `s` degrees more in `s` × 0.0125 s, slowing down; 1 s after it rests `onRest`
    // runs with its rotation (degrees clockwise, in [0, 360 + 540)).
    void Stop(int s, std::function<void(double rotation)> onRest);
    // Takes the table (arrow and button with it) and both bars off the popup layer.
    void Remove();

    // The popup is on the popup layer (the back key may have cleared it).
    bool showing() const;
    eng::Sprite* arrow() const { return arrow_.get(); }
    eng::MenuItemImage* stopButton() const { return stop_.get(); }
    eng::Sprite* table() const { return table_.get(); }
    const eng::Ref<eng::Sprite>& tableNode() const { return table_; }

  private:
    eng::Ref<eng::Sprite> table_, arrow_;
    eng::Ref<eng::MenuItemImage> stop_;
    eng::Ref<eng::Sprite> bars_[2];
    eng::WeakRef<eng::Action> spinAction_;  // the endless turn
};
