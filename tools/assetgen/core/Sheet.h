// The contact sheet: every picture at the scale the game draws it, in rows
// grouped by folder and labelled with its path, for reviewing the art.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"

namespace assetgen {

// Only pictures whose path starts with one of `prefixes` (all if empty).
Canvas contactSheet(AssetSink& sink, const std::vector<std::string>& prefixes, int width = 2400);

}  // namespace assetgen
