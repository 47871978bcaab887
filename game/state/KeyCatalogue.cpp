/*
 * Spells the table of stored keys out into a flat list once, on first use, and answers the other
 * questions from it: which keys hold levels, what type a key has and how its value reads as text.
 * The lists are static and handed out by reference, so callers share them.
 */
#include "game/state/KeyCatalogue.h"

#include <cstdio>

const std::vector<CatalogueKey>& CatalogueKeys() {
    static const std::vector<CatalogueKey> keys = [] {
        std::vector<CatalogueKey> out;
        for (const StoredKeyInfo& info : kStoredKeys) {
            if (!info.family) {
                out.push_back({std::string(info.name), info.type});
                continue;
            }
            // Both ends are included, so a family with first 1 and last 3 gives three keys.
            for (int n = info.first; n <= info.last; ++n) {
                char buf[48];
                // A family's name is itself the printf format and n fills its number, giving keys
                // like "Hack3Level"; 48 bytes bound the length.
                std::snprintf(buf, sizeof buf, std::string(info.name).c_str(), n);
                out.push_back({buf, info.type});
            }
        }
        return out;
    }();
    return keys;
}

const std::vector<std::string>& LevelKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const CatalogueKey& k : CatalogueKeys()) {
            // Chosen by spelling: an Int key counts as soon as "Level", in that case, stands
            // anywhere in its name.
            if (k.type == StoredType::Int && k.name.find("Level") != std::string::npos)
                out.push_back(k.name);
        }
        return out;
    }();
    return keys;
}

std::optional<StoredType> TypeOfKey(const std::string& name) {
    for (const CatalogueKey& k : CatalogueKeys()) {
        if (k.name == name) return k.type;
    }
    return std::nullopt;
}

std::string StoredText(const eng::Store& store, const std::string& key) {
    const std::optional<StoredType> type = TypeOfKey(key);
    if (!type) return store.getString(key);
    char buf[64];
    switch (*type) {
        case StoredType::Bool:
            return store.getBool(key) ? "true" : "false";
        case StoredType::Int:
            return std::to_string(store.getInt(key));
        case StoredType::Float:
            // Nine digits tell any two floats apart: 0.1f is written 0.100000001. A double needs
            // the seventeen used below.
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(store.getFloat(key)));
            return buf;
        case StoredType::Double:
            std::snprintf(buf, sizeof buf, "%.17g", store.getDouble(key));
            return buf;
    }
    return store.getString(key);
}

const char* StoredTypeName(StoredType type) {
    switch (type) {
        case StoredType::Bool:
            return "bool";
        case StoredType::Int:
            return "int";
        case StoredType::Float:
            return "float";
        case StoredType::Double:
            return "double";
    }
    return "string";
}
