/*
 * Ties a node to a texture, found by path through the asset cache or handed in directly. Both
 * setters update the texture, the path and the content size together, and drawing then stretches
 * the picture over the content size.
 */
#include "engine/node/Sprite.h"

#include "engine/node/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite(Assets& assets) : assets_(assets) {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create(Assets& assets, const std::string& path) {
    auto s = std::make_shared<Sprite>(assets);
    s->setTexture(path);
    return s;
}

Ref<Sprite> Sprite::create(Assets& assets) {
    return std::make_shared<Sprite>(assets);
}

void Sprite::setTexture(const std::string& path) {
    // A repeated path returns early only if its texture is there; after a failed load the same
    // path asks the cache again.
    if (path == path_ && (texture_ || path.empty())) return;
    path_ = path;
    texture_ = path.empty() ? nullptr : assets_.textures().get(path);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    // Reads the member, because the parameter has just been moved from.
    path_ = texture_ ? texture_->path() : std::string();
    setContentSize(texture_ ? texture_->size() : Size{});
}

// Stricter than draw(), which tests only for a null texture.
bool Sprite::hasPicture() const {
    return texture_ && !texture_->empty();
}

void Sprite::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (!texture_) return;
    const Size s = contentSize();
    renderer.drawTexture(*texture_, {}, {0, 0, s.width, s.height}, world, color(), opacity,
                         flippedX_, flippedY_);
}

std::string Sprite::describe() const {
    // substr(4) drops the word "Node" and keeps the name and tag, giving for example: Sprite
    // name="hero" "a.png".
    std::string s = "Sprite" + Node::describe().substr(4) + " \"" + path_ + "\"";
    if (!path_.empty() && !texture_) s += " (missing)";
    return s;
}

}  // namespace eng
