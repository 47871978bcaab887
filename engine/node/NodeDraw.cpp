// Drawing a subtree: each node's own content in z order, under its parent's transform,
// opacity and clip.
#include "engine/node/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

void Node::draw(Renderer&, const Affine&, uint8_t) {}

bool Node::clipRect(Rect&) const {
    return false;
}

Affine Node::drawnChildWorld(const Affine& world) const {
    return world;
}

void Node::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    const Affine world = parentWorld * nodeToParentTransform();
    // Rounds the product of two 0 to 255 opacities: 128 under 128 gives 16511 / 255 = 64, and 255
    // leaves the other value unchanged.
    const uint8_t shown =
        static_cast<uint8_t>((static_cast<unsigned>(opacity_) * parentOpacity + 127) / 255);
    const uint8_t passed = cascadeOpacity_ ? shown : 255;
    Rect clip;
    const bool clipping = clipRect(clip);
    if (clipping) renderer.pushClip(world.apply(clip));
    const Affine inner = clipping ? drawnChildWorld(world) : world;
    size_t i = 0;
    const size_t n = children_.size();
    // Stops at the first child with z of 0 or more, so children_ must be in z order for negatives
    // to land under this node's own content.
    for (; i < n && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, inner, passed);
    // Skips only this node's own drawing; the children are still visited.
    if (!renderer.clippedAway()) draw(renderer, world, shown);
    for (; i < n; ++i) children_[i]->visit(renderer, inner, passed);
    if (clipping) renderer.popClip();
}

}  // namespace eng
