/*
 * Runs the picture groups one after another, handing all of them the same sink.
 */
#include "world/World.h"

#include "core/Modules.h"

namespace assetgen::world {

void generate(AssetSink& sink) {
    city(sink);
    buildings(sink);
    robbers(sink);
    pcs(sink);
    police(sink);
    effects(sink);
    blacklist(sink);
    story(sink);
}

}  // namespace assetgen::world
