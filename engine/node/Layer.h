#pragma once
// A full-screen node: anchor (0,0). Its content size is the one given, or, if none was
// given, the running scene's size (the visible size) from the moment it enters a scene.
#include "engine/node/Node.h"

namespace eng {

class Layer : public Node {
  public:
    static Ref<Layer> create();
    // A layer of the given size (design units).
    static Ref<Layer> create(Size size);
    Layer();
    void onEnter() override;
    std::string describe() const override;
};

// A layer filled with one colour (backdrops, dimming behind popups).
class LayerColor : public Layer {
  public:
    LayerColor();
    static Ref<LayerColor> create(Color3 color, uint8_t opacity, Size size);
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    std::string describe() const override;
};

}  // namespace eng
