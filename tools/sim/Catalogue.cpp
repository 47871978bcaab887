/*
 * Flattens the table of stored keys into one list, built on the first call and kept, and finds a
 * key's type by scanning it.
 */
#include "Catalogue.h"

#include <cstdio>

const std::vector<CatalogueKey>& CatalogueKeys() {
    static const std::vector<CatalogueKey> keys = [] {
        std::vector<CatalogueKey> out;
        for (const StoredKeyInfo& info : kStoredKeys) {
            if (!info.family) {
                out.push_back({std::string(info.name), info.type});
                continue;
            }
            for (int n = info.first; n <= info.last; ++n) {
                char buf[48];
                // The family's name is itself the format that n goes into; a result over 47
                // characters would be cut.
                std::snprintf(buf, sizeof buf, std::string(info.name).c_str(), n);
                out.push_back({buf, info.type});
            }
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
