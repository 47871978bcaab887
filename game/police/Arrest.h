#pragma once
// Who an officer arrests: of the robbers in number order, the first one that is hired,
// on its way home with a haul, not in prison, and whose figure covers the officer's
// position. Robbers walking out, jailed or not hired are never taken; those on the high
// line pass far above the officer.
#include <span>

#include "engine/base/Types.h"
#include "game/crew/Robber.h"

class RobManager;

// What the arrest check sees of one robber.
struct ArrestView {
    bool hired = false;
    RobberState state = RobberState::Idle;
    bool inPrison = false;
    eng::Rect bounds;  // the figure's box on the city layer
};

// The index (0-based) of the robber arrested, or -1.
int PickArrest(std::span<const ArrestView> robbers, eng::Vec2 officer);
// The same over the crew on the street (figures' bounding boxes on the city layer).
int PickArrest(const RobManager& crew, eng::Vec2 officer);
