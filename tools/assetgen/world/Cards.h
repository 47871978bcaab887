// The 64 x 64 portrait cards of the bank-job and hacking rows.
#pragma once

#include "core/Canvas.h"

namespace assetgen::world {

inline constexpr int kCard = 64;

// A robber on a mugshot wall (height lines behind), feet on the card's floor;
// a figure too tall for the card shows from the head down.
Canvas portraitCard(const Canvas& figure, int number);
// The same card before hiring: greyed, the figure a dark silhouette, a padlock.
Canvas lockedCard(const Canvas& figure);
// A card with a subject centred on a coloured backdrop (the PCs).
Canvas subjectCard(const Canvas& subject, Rgba top, Rgba bottom);
// Greyed silhouette of any card's subject with a padlock over it.
Canvas lockedSubjectCard(const Canvas& subject);

// A padlock centred at (cx, cy).
void padlock(Canvas& c, int cx, int cy);

}  // namespace assetgen::world
