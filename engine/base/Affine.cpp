/*
 * Undoes a transform and finds the upright box around a mapped rectangle, working only from the
 * six numbers and the corners.
 */
#include "engine/base/Affine.h"

#include <algorithm>

namespace eng {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    // A transform that flattens everything has no inverse; the all-zero answer sends each point to
    // the origin instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::apply(const Rect& r) const {
    const Vec2 c[4] = {apply(r.origin), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
