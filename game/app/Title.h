#pragma once
// The title screen on the title layer: it drops in at start-up and goes on the first touch
// that reaches the scene.
#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
class SceneFrame;

class Title {
  public:
    explicit Title(SceneFrame& frame) : frame_(frame) {}

    // Builds the title (title showing) and offers the web view.
    void LoadTitle();
    // Clears title showing, hides "Tap to Start", lifts the title away and fades its
    // backdrop; the title layer goes when the title is up. Nothing if no title shows.
    void DismissTitle();
    // Removes the title layer and everything on it.
    void DeleteTitle(eng::Node* sender);

    eng::Ref<eng::Sprite> titleBackground, titlePicture;
    eng::Ref<eng::Label> tapToStart;

  private:
    SceneFrame& frame_;
};
