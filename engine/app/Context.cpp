#include "engine/app/Context.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

namespace eng {

Context::Context(const ContextServices& s, std::string assetRoot, std::string language)
    : Assets(assetRoot),
      store_(s.store),
      audio_(s.audio),
      clock_(s.clock),
      random_(s.random),
      host_(s.host),
      assetRoot_(std::move(assetRoot)),
      language_(std::move(language)),
      director_(std::make_unique<Director>(*this, store_, *this)) {}

Context::~Context() {
    // The scenes go first: their sprites and labels hold textures and fonts (the Assets, let
    // go after this). The director is deleted while director() still answers, since a
    // leaving scene may ask for it.
    delete director_.get();
    (void)director_.release();
}

std::string Context::assetPath(const std::string& relative) const {
    std::string full = textures().fullPath(relative);
    if (full.empty()) log("asset path \"%s\" refused: not a plain relative path", relative.c_str());
    return full;
}

}  // namespace eng
