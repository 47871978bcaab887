/*
 * Repairs first-run markers that are stored but do not read as done, provided some key of their
 * group exists. One pass over a table of markers and their keys rewrites the marker alone, in its
 * own type.
 */
#include "game/state/FirstRun.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/state/StoredKeys.h"

namespace {

struct MarkerGroup {
    std::string_view marker;
    std::initializer_list<std::string_view> keys;
};

// The keys only the marker's first-run step writes before the group has been given its
// first values ("CheckCenter" is an int: non-zero once done).
const MarkerGroup kGroups[] = {
    {key::Gold_Check.name, {key::TouchCount.name}},
    {key::TGold_Check.name, {key::TotalGold.name}},
    {key::Gem_Check.name, {key::GlobalGem.name}},
    {key::Hack_Check.name, {key::HackUnlockIndex.name, "Hack1Level"}},
    {key::Rob_Check.name, {key::RobUnlockIndex.name, "Rob1Level"}},
    {key::Safe_Check.name, {key::SafeLevel.name}},
    {key::Build_Check.name, {key::BuildLevel.name}},
    {key::CheckSound.name, {key::BGM.name, key::Music.name}},
    {key::CheckCenter.name, {key::EndingCount.name, key::RetireCount.name}},
};

}  // namespace

void MendFirstRunMarkers(eng::Store& store) {
    for (const MarkerGroup& g : kGroups) {
        // An absent marker is left alone, so its first-run step can still run.
        if (!store.has(g.marker) || store.getBool(g.marker)) continue;
        std::string_view present;
        for (std::string_view k : g.keys)
            if (present.empty() && store.has(k)) present = k;
        // With none of the group's keys stored, there are no values for the first-run step to
        // overwrite.
        if (present.empty()) continue;
        const std::string marker(g.marker);
        // Logged before the marker is overwritten, while its damaged value can still be read.
        eng::log(
            "saved \"%s\" is damaged (\"%s\") while \"%.*s\" is there; marked done again, "
            "its group kept as stored",
            marker.c_str(), store.getString(g.marker).c_str(), static_cast<int>(present.size()),
            present.data());
        // This marker is an int, so it gets 1 where the others get true.
        if (g.marker == key::CheckCenter.name) {
            store.setInt(g.marker, 1);
        } else {
            store.setBool(g.marker, true);
        }
    }
}
