#pragma once
// The saved game's keys as the runner reads them: every key of the catalogue with its
// numbered families spelt out, and the stored type of a key.
#include <optional>
#include <string>
#include <vector>

#include "game/state/StoredKeys.h"

// The stored type of a key of the catalogue ("Hack3Level" included); none for any other
// key, which is read as text.
std::optional<StoredType> TypeOfKey(const std::string& name);

// Every catalogue key, families expanded, with its type.
struct CatalogueKey {
    std::string name;
    StoredType type;
};
const std::vector<CatalogueKey>& CatalogueKeys();
