#pragma once
// A node's timer as the node keeps it: shared by its timer code and its tree code (which
// destroys the timers with the node).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/node/Node.h"

namespace eng {

// What every frame reads first, the key (read only when scheduling) last.
struct Node::Timer {
    bool dead = false;
    unsigned firesLeft = 0;  // kRepeatForever = unlimited
    uint64_t createdIn = 0;
    double interval = 0;
    double untilFire = 0;  // seconds left before the next firing
    double sinceLast = 0;  // seconds since the last firing (or scheduling)
    std::function<void(float)> fn;
    std::string key;
};

}  // namespace eng
