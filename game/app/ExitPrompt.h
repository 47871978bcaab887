#pragma once
// The question the back key asks when nothing else is open: quit the game? It lies on the
// popup layer and is not modal, so taps on the city keep earning under it; a popup that
// opens over it closes it.
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class SceneFrame;

class ExitPrompt {
  public:
    explicit ExitPrompt(SceneFrame& frame) : frame_(frame) {}

    // Shows the prompt; its no and yes buttons run `no` and `yes`.
    void Show(std::function<void(eng::Node*)> no, std::function<void(eng::Node*)> yes);
    // The same prompt asking `question` in words instead (whether to give up a mission).
    // `size` is the question's text size on the table (15: 30 on the screen).
    void Ask(const std::string& question, std::function<void(eng::Node*)> no,
             std::function<void(eng::Node*)> yes, float size = 15);
    // Removes the prompt (nothing if none shows).
    void Hide();
    bool showing() const { return showing_; }

    eng::Ref<eng::Sprite> picture;  // on the popup layer while shown

  private:
    // The table with its two buttons; the caller adds the question.
    void ShowTable(std::function<void(eng::Node*)> no, std::function<void(eng::Node*)> yes);
    void Closed();  // however it went

    SceneFrame& frame_;
    bool showing_ = false;
};
