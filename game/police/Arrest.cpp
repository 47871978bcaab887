/*
 * Looks for the robber an officer catches at a given point. The crew overload copies state and
 * figure boxes into views, then hands them to the span overload, which tests them without touching
 * nodes.
 */
#include "game/police/Arrest.h"

#include <array>

#include "engine/node/Sprite.h"
#include "game/crew/RobManager.h"

int PickArrest(std::span<const ArrestView> robbers, eng::Vec2 officer) {
    for (size_t i = 0; i < robbers.size(); ++i) {
        const ArrestView& r = robbers[i];
        if (!r.hired || r.inPrison || r.state != RobberState::Homebound) continue;
        if (r.bounds.containsPoint(officer)) return static_cast<int>(i);
    }
    return -1;
}

int PickArrest(const RobManager& crew, eng::Vec2 officer) {
    // views keeps the crew's order, so the index found is also the robber's index in crew.
    std::array<ArrestView, Robber::kCount> views{};
    for (int i = 0; i < Robber::kCount; ++i) {
        const Robber& r = crew.at(i);
        ArrestView& v = views[static_cast<size_t>(i)];
        v.hired = r.hired;
        v.state = r.state;
        v.inPrison = r.inPrison;
        // A hidden figure is not on the street.
        if (r.figure && r.figure->isVisible() && r.figure->parent()) {
            v.bounds = r.figure->boundingBox();
        } else {
            // Its box was not filled in, so the scan has to pass over it.
            v.hired = false;
        }
    }
    return PickArrest(views, officer);
}
