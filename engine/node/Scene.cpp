/*
 * Builds the root of a running tree and the plain containers under it: one that groups nodes and
 * one that also fills its rectangle with a colour. Each describes itself by swapping the leading
 * "Node" of the base text for its own name.
 */
#include "engine/node/Scene.h"

#include "engine/node/Layer.h"
#include "engine/render/Renderer.h"

namespace eng {

Ref<Scene> Scene::create() {
    return std::make_shared<Scene>();
}
Scene::Scene() = default;
std::string Scene::describe() const {
    return "Scene" + Node::describe().substr(4);
}

Ref<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Ref<Layer> Layer::create(Size size) {
    auto l = std::make_shared<Layer>();
    l->setContentSize(size);
    return l;
}

Layer::Layer() = default;

// The size is settled before the base call, which enters the children, so they can already read
// it. One non-zero side is enough to keep a size: 0 by 40 stays.
void Layer::onEnter() {
    if (contentSize().width == 0 && contentSize().height == 0) {
        Node* top = root();
        if (top != this) setContentSize(top->contentSize());
    }
    Node::onEnter();
}

std::string Layer::describe() const {
    return "Layer" + Node::describe().substr(4);
}

LayerColor::LayerColor() = default;

Ref<LayerColor> LayerColor::create(Color3 color, uint8_t opacity, Size size) {
    auto l = std::make_shared<LayerColor>();
    l->setColor(color);
    l->setOpacity(opacity);
    l->setContentSize(size);
    return l;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    const Size s = contentSize();
    renderer.fillRect({0, 0, s.width, s.height}, world, color(), opacity);
}

std::string LayerColor::describe() const {
    // Node's, not Layer's: its name replaces "Node" the way Layer's does.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    return "LayerColor" + Node::describe().substr(4);
}

}  // namespace eng
