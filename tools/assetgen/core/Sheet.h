// The contact sheet: every picture at the scale the game draws it, in rows
// grouped by folder and labelled with its path, for reviewing the art.
#pragma once

#include <string>
#include <vector>

#include "core/Assets.h"

namespace assetgen {

// Only pictures whose path starts with one of `prefixes` (all if empty).
// A tall sheet is cut between rows into pages of at most pageHeight pixels
// (a row taller than that gets a page of its own).
std::vector<Canvas> contactSheet(AssetSink& sink, const std::vector<std::string>& prefixes,
                                 int width = 2400, int pageHeight = 8000);

}  // namespace assetgen
