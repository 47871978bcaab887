#pragma once
// Portable saves made as the game writes them (a store, then its export), for the load
// tool and the tests: consistent ones, and ones forged on purpose.
#include <functional>
#include <string>

namespace eng {
class Store;
}

namespace server {

// A save at `floor` with the gold its threshold takes (and `fill` to change more).
std::string MakeSave(int floor, const std::function<void(eng::Store&)>& fill = {});

}  // namespace server
