#pragma once
// Pictures by relative path under the asset root ("ui/button.png"). A picture is read once
// and shared; sprites keep what they show, so removeAll() only forgets the cache's own
// references. A picture that cannot be read is logged once with its path, listed by
// missing() (tests fail on it), and comes back as null; so does a picture larger than a
// game can draw, which is refused from the size in its header.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

class Texture;

class TextureCache {
  public:
    explicit TextureCache(std::string assetRoot);
    ~TextureCache();

    // The picture at `path` (relative to the asset root), or null if it is missing or the
    // path is not a plain relative path (absolute, or climbing out with "..").
    Ref<Texture> get(const std::string& path);
    bool isCached(const std::string& path) const;
    void remove(const std::string& path);
    void removeAll();
    // Drops pictures no one else uses.
    void removeUnused();
    size_t size() const { return textures_.size(); }

    // Every path asked for that could not be read, in the order first asked.
    const std::vector<std::string>& missing() const { return missing_; }
    void clearMissing();

    const std::string& assetRoot() const { return root_; }
    void setAssetRoot(std::string root);
    // The file the relative path names, or "" if the path is refused.
    std::string fullPath(const std::string& path) const;

    // Every texture for a renderer that is going away.
    void releaseRendererTextures();

  private:
    std::string root_;
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
    std::vector<std::string> missing_;
    std::set<std::string, std::less<>> failed_;  // not tried again until removeAll
};

// The largest picture read: a side of 8192 pixels and 4096 x 4096 in all (64 MB once
// decoded). A file that declares more is refused before it is decoded.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;

// True for a plain relative path: not empty, not absolute, no ".." part, no backslash or
// NUL. Assets are only ever read through such paths.
bool isSafeRelativePath(const std::string& path);

}  // namespace eng
