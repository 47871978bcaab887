#pragma once
// The saved game's keys as tools read them (the scenario runner, the session recorder):
// every key of the catalogue with its numbered families spelt out, the stored type of a
// key, and a stored value as text that reads back to the same value.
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

// The keys that hold a level (a PC's, a robber's, the building's...): they only rise,
// but for a retirement.
const std::vector<std::string>& LevelKeys();

// "bool", "int", "float" or "double", as scenarios name the types.
const char* StoredTypeName(StoredType type);

// The value of `key` as text: "true"/"false", a whole number, a float in 9 digits or a
// double in 17 (both read back bit for bit; "inf", "nan"); a key outside the catalogue is
// read as text.
std::string StoredText(const eng::Store& store, const std::string& key);
