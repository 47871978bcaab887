#pragma once
// The online sync's hooks on a running game's store: its portable bytes as they stand, a
// cloud save put in its place (the replaced one kept beside it), and its figures.
#include <functional>

#include "game/services/online/OnlineSync.h"

namespace eng {
class Store;
}

// `beforeExport` stores what the running game keeps in memory. Around putting a cloud
// save in the store: `beforeImport` makes the running game store itself and stop storing
// (what it had is the copy kept beside the save); `afterImport` starts it again from the
// new save. `now` is the wall clock in Unix seconds.
struct GameHooks {
    std::function<void()> beforeExport, beforeImport, afterImport;
    std::function<int64_t()> now;
};
OnlineSync::Hooks StoreHooks(eng::Store& store, GameHooks game);
