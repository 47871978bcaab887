// Colours and the one palette every picture of the game is drawn from.
#pragma once

#include <cstdint>
#include <span>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    constexpr bool opaque() const { return a == 255; }
    constexpr bool clear() const { return a == 0; }
    constexpr Rgba withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Rgba kClear{0, 0, 0, 0};

// Named entries of the palette, grouped in ramps from dark to light. Shading
// moves along a ramp (darker/lighter), so every shaded pixel stays on it.
namespace pal {
inline constexpr Rgba Ink{24, 18, 32, 255};  // outlines
inline constexpr Rgba Black{12, 10, 18, 255};
// greys (cool)
inline constexpr Rgba Grey0{40, 40, 56, 255};
inline constexpr Rgba Grey1{64, 66, 86, 255};
inline constexpr Rgba Grey2{96, 100, 120, 255};
inline constexpr Rgba Grey3{136, 140, 158, 255};
inline constexpr Rgba Grey4{180, 184, 198, 255};
inline constexpr Rgba Grey5{220, 222, 230, 255};
inline constexpr Rgba White{248, 248, 244, 255};
// skin
inline constexpr Rgba Skin0{110, 58, 40, 255};
inline constexpr Rgba Skin1{168, 98, 62, 255};
inline constexpr Rgba Skin2{220, 150, 104, 255};
inline constexpr Rgba Skin3{246, 196, 150, 255};
// red
inline constexpr Rgba Red0{82, 18, 30, 255};
inline constexpr Rgba Red1{140, 28, 40, 255};
inline constexpr Rgba Red2{200, 48, 52, 255};
inline constexpr Rgba Red3{240, 104, 84, 255};
// orange
inline constexpr Rgba Orange0{122, 52, 20, 255};
inline constexpr Rgba Orange1{186, 90, 28, 255};
inline constexpr Rgba Orange2{232, 140, 44, 255};
inline constexpr Rgba Orange3{250, 190, 100, 255};
// gold / yellow
inline constexpr Rgba Gold0{112, 72, 16, 255};
inline constexpr Rgba Gold1{172, 120, 24, 255};
inline constexpr Rgba Gold2{230, 180, 44, 255};
inline constexpr Rgba Gold3{252, 228, 110, 255};
inline constexpr Rgba Gold4{255, 248, 196, 255};
// green
inline constexpr Rgba Green0{18, 52, 36, 255};
inline constexpr Rgba Green1{34, 96, 52, 255};
inline constexpr Rgba Green2{62, 150, 68, 255};
inline constexpr Rgba Green3{128, 206, 92, 255};
inline constexpr Rgba Green4{196, 240, 140, 255};
// teal / cyan
inline constexpr Rgba Teal0{16, 52, 64, 255};
inline constexpr Rgba Teal1{24, 100, 110, 255};
inline constexpr Rgba Teal2{40, 162, 162, 255};
inline constexpr Rgba Teal3{110, 226, 212, 255};
// blue
inline constexpr Rgba Blue0{20, 28, 74, 255};
inline constexpr Rgba Blue1{34, 58, 136, 255};
inline constexpr Rgba Blue2{52, 104, 200, 255};
inline constexpr Rgba Blue3{100, 160, 236, 255};
inline constexpr Rgba Blue4{170, 214, 252, 255};
// purple
inline constexpr Rgba Purple0{44, 20, 66, 255};
inline constexpr Rgba Purple1{86, 40, 120, 255};
inline constexpr Rgba Purple2{136, 68, 176, 255};
inline constexpr Rgba Purple3{194, 128, 226, 255};
// pink
inline constexpr Rgba Pink0{120, 30, 76, 255};
inline constexpr Rgba Pink1{196, 62, 120, 255};
inline constexpr Rgba Pink2{240, 128, 170, 255};
// brown
inline constexpr Rgba Brown0{52, 30, 22, 255};
inline constexpr Rgba Brown1{90, 54, 34, 255};
inline constexpr Rgba Brown2{136, 86, 50, 255};
inline constexpr Rgba Brown3{184, 130, 80, 255};
// night sky
inline constexpr Rgba Night0{8, 10, 30, 255};
inline constexpr Rgba Night1{18, 24, 60, 255};
inline constexpr Rgba Night2{34, 44, 96, 255};
// sky (day)
inline constexpr Rgba Sky0{92, 150, 220, 255};
inline constexpr Rgba Sky1{130, 186, 240, 255};
inline constexpr Rgba Sky2{184, 222, 250, 255};
// lit windows
inline constexpr Rgba Lamp0{214, 150, 40, 255};
inline constexpr Rgba Lamp1{255, 214, 90, 255};
inline constexpr Rgba Lamp2{255, 244, 170, 255};
}  // namespace pal

namespace palette {
// Every entry, in ramp order. A ramp is a run of entries of one hue.
std::span<const Rgba> all();
// The entry nearest to c (alpha kept). Used after colour arithmetic so the
// result stays on the palette.
Rgba nearest(Rgba c);
// One step along the ramp of c; an end of a ramp or a colour off the
// palette returns the nearest entry one step darker / lighter by brightness.
Rgba darker(Rgba c, int steps = 1);
Rgba lighter(Rgba c, int steps = 1);
bool contains(Rgba c);
}  // namespace palette

// c mixed towards d by t in 0..1 (straight arithmetic, off the palette).
Rgba mix(Rgba c, Rgba d, float t);

}  // namespace assetgen
