#pragma once
// The sizes the game scene is laid out by, in design units, named once.
#include "engine/base/Types.h"

// The city: the street the city view scrolls sideways, the hideout at its left edge and
// the bank at its right.
inline constexpr eng::Size kCityLayerSize{1136, 1334};
// Rows of a panel's list are this far apart.
inline constexpr float kPanelRowHeight = 150;
