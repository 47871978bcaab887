// Where the game places the city's pictures, in art pixels (half a design
// unit). City-layer heights y (design units, up from the bottom) become art
// rows counted down from the top of the 472-row city picture.
#pragma once

namespace assetgen::world::geo {

inline constexpr int kCityW = 568;  // 1136 design units
inline constexpr int kCityH = 472;  // the 944 units the city view shows
inline constexpr int row(int cityY) {
    return (944 - cityY) / 2;
}

inline constexpr int kRoofBack = row(752);   // far edge of the roofs the high line walks
inline constexpr int kRoofFront = row(688);  // parapet: top of the street facades
inline constexpr int kRoadTop = row(442);    // the road the cars drive on (transparent in the city)
inline constexpr int kRoadBottom = row(378);  // cars stand on y = 378
inline constexpr int kWalkFront = row(340);  // front edge of the pavement robbers walk (y 348..372)
inline constexpr int kBuildingBase = row(338);  // company and bank stand on y = 338

// The animated sign stands at (342, 406).
inline constexpr int kSignX = 342 / 2;
inline constexpr int kSignBottom = row(406);
// The floor counter label is centred at x = 304, from y = 392 up.
inline constexpr int kFloorLabelX = 304 / 2;
inline constexpr int kFloorLabelBottom = row(392);

}  // namespace assetgen::world::geo
