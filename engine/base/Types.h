#pragma once
// Small value types shared by the whole engine. Design units, origin bottom-left, y up.
#include <cmath>
#include <cstdint>
#include <memory>

namespace eng {

template <class T>
using Ref = std::shared_ptr<T>;
// Does not keep the object alive; it has to be locked into a Ref before use.
template <class T>
using WeakRef = std::weak_ptr<T>;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    // Not constexpr like the rest, because std::sqrt is not.
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    // Derived from the origin: x 10 and width 30 give a right edge of 40 and a middle of 25.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside, so a tap on a button's border still hits it.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rules out a gap on either axis. Touching edges count as meeting: spans 0..10 and 10..20
    // intersect, since 10 < 10 is false.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3&) const = default;
    // Constant initialised: defined inline constexpr below (the check, run where statics
    // are not thread-safe, as in the browser, reads this declaration alone).
    // NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
    static const Color3 White, Black;
};
inline constexpr Color3 Color3::White{255, 255, 255};
inline constexpr Color3 Color3::Black{0, 0, 0};

}  // namespace eng
