#pragma once
// The online sync's hooks on a running game's store: its portable bytes as they stand, a
// cloud save put in its place (the replaced one kept beside it), and its figures.
#include <functional>

#include "game/services/online/OnlineSync.h"

namespace eng {
class Store;
}

// `beforeExport` stores what the running game keeps in memory; `afterImport` runs once a
// cloud save is in the store (the running game must start again from it). `now` is the
// wall clock in Unix seconds.
OnlineSync::Hooks StoreHooks(eng::Store& store, std::function<void()> beforeExport,
                             std::function<void()> afterImport, std::function<int64_t()> now);
