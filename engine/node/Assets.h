#pragma once
// What sprites, labels and buttons are made from: the pictures (by relative path under the
// asset root) and the fonts. The context is one, so nodes are created from a Context&.
#include <memory>
#include <string>

namespace eng {

class TextureCache;
class FontLibrary;

class Assets {
  public:
    explicit Assets(const std::string& assetRoot);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    TextureCache& textures() { return *textures_; }
    const TextureCache& textures() const { return *textures_; }
    FontLibrary& fonts() { return *fonts_; }

  private:
    // The fonts go first: their pages are pictures of the cache.
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace eng
