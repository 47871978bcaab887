// Where a node stands: its transforms and what follows from them.
#include <cmath>

#include "engine/node/Node.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

void Node::setContentSize(Size s) {
    contentSize_ = s;
}

Affine Node::nodeToParentTransform() const {
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor).
    float cs = 1, sn = 0;
    // Without rotation the sine stays exactly 0, so no rounding error tilts the matrix.
    if (rotation_ != 0) {
        const float r = rotation_ * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Picks the translation that lands the anchor on position_: size 100x40, anchor (0.5, 0.5),
    // scale 2 and position (200, 100) give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 20 = 60.
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first. Nothing is
    // cached: the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// Looks at the visible flags alone; opacity and clipping do not count.
bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

}  // namespace eng
