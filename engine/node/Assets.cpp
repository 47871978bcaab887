/*
 * Builds the picture cache first and then the fonts, which are handed a reference to it.
 */
#include "engine/node/Assets.h"

#include "engine/render/TextureCache.h"
#include "engine/text/FontLibrary.h"

namespace eng {

Assets::Assets(const std::string& assetRoot)
    : textures_(std::make_unique<TextureCache>(assetRoot)),
      fonts_(std::make_unique<FontLibrary>(*textures_)) {}

Assets::~Assets() = default;

}  // namespace eng
