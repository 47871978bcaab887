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

// The plate under the level the game writes in a row card's top-left corner
// (its digits, salmon at one and a half times the font, stand in rows 0 to 10
// and are up to 30 wide); the row table draws the plate's top above the card.
void levelPlate(Canvas& c);

// A padlock centred at (cx, cy).
void padlock(Canvas& c, int cx, int cy);

}  // namespace assetgen::world
