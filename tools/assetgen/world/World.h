// The world's pictures, one function per group.
#pragma once

#include "core/Assets.h"
#include "core/Canvas.h"

namespace assetgen::world {
void city(AssetSink& sink);
void buildings(AssetSink& sink);
void robbers(AssetSink& sink);
void pcs(AssetSink& sink);
void police(AssetSink& sink);
void effects(AssetSink& sink);
void blacklist(AssetSink& sink);
void story(AssetSink& sink);

// Pieces the story pictures reuse.
// A robber (1..28) as on the street, walk frame `frame` (1-based).
Canvas robberFrame(int number, int frame);
// A whole building: the company in look 1..5, or the bank for look 0.
Canvas buildingPicture(int look, bool night);
// The far backdrop, 472 x 472.
Canvas cityBackdrop(bool night);
// The bubble over a robber offering a buff (a gold bubble, an arrow up) or a debuff (a
// purple bubble, a snail), animation frame 0 or 1: 50 x 30, as the game shows it.
Canvas offerBubble(bool buff, int frame);
}  // namespace assetgen::world
