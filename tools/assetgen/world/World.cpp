#include "core/Modules.h"
#include "world/World.h"

namespace assetgen::world {

void generate(AssetSink& sink) {
    logo(sink);
}

}  // namespace assetgen::world
