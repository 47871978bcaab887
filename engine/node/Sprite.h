#pragma once
// A picture. Its content size is the picture's pixel size (one picture pixel = one design
// unit at scale 1); changing the picture changes the size. A missing picture is logged once,
// draws nothing and has size 0 (TextureCache::missing() lists it). Made from Assets: a
// Context& converts to them where engine/app/Context.h is included.
#include <string>

#include "engine/node/Node.h"

namespace eng {

class Assets;
class Texture;

class Sprite : public Node {
  public:
    static Ref<Sprite> create(Assets& assets, const std::string& path);
    // An empty sprite: draws nothing, size 0, until given a picture.
    static Ref<Sprite> create(Assets& assets);
    explicit Sprite(Assets& assets);

    // Relative path under the asset root; "" clears the picture.
    void setTexture(const std::string& path);
    void setTexture(const char* path) { setTexture(std::string(path ? path : "")); }
    void setTexture(Ref<Texture> texture);
    const std::string& texturePath() const { return path_; }
    const Ref<Texture>& texture() const { return texture_; }
    // True when the sprite has a picture that loaded.
    bool hasPicture() const;

    // Mirrors the picture left-right (the content rectangle and anchor stay).
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    std::string describe() const override;

  private:
    Assets& assets_;
    std::string path_;
    Ref<Texture> texture_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace eng
