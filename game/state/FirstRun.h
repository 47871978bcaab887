#pragma once
// The first-run markers with the keys each one's group gives their first values.
#include "engine/store/Store.h"

// A marker the save holds but that does not read as done (stored as NULL, text or a blob
// by a damaged save), while keys of its group are there, would have its group given its
// first values again: PCs, crew, floors, taps or the sound switches reset. Each such marker
// is stored as done again, with a log line, and nothing of the group is touched. Called
// once the save is open, before any part of the game reads a marker.
void MendFirstRunMarkers(eng::Store& store);
