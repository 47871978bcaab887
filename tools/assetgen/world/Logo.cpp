/*
 * Fills a 375 by 667 canvas with Night0 for the splash.
 */
#include "world/World.h"

namespace assetgen::world {

void logo(AssetSink& sink) {
    Canvas c(375, 667, pal::Night0);
    sink.picture("logo.png", c, 2, "splash: the studio logo");
}

}  // namespace assetgen::world
