#pragma once
// A 2D affine transform in design units: how a node's local frame maps into its parent's,
// and what the renderer draws with.
#include "engine/base/Types.h"

namespace eng {

// p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverted() const;
    // The axis-aligned bounds of `r` once mapped.
    Rect apply(const Rect& r) const;
    // Constant initialised: defined inline constexpr below (as Color3::White).
    // NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
    static const Affine Identity;
};
inline constexpr Affine Affine::Identity{};

}  // namespace eng
