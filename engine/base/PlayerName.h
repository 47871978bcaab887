#pragma once
// The one rule for a player's display name, kept by the game (checked as it is typed) and
// by the online service (checked as it arrives) alike.
#include <cstddef>
#include <string>

namespace eng {

// The longest name, in code points.
constexpr size_t kPlayerNameLongest = 20;

// Printable text of at most `most` code points, spaces at its ends dropped: "" when the
// name cannot be shown as typed (bad UTF-8, a control or a direction-changing mark).
std::string CleanPlayerName(const std::string& typed, size_t most = kPlayerNameLongest);

}  // namespace eng
