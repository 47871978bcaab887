#pragma once
// Fonts for labels. Bitmap fonts are parsed once per .fnt path; system fonts are found by
// family name through fontconfig and opened once per file and size. A character the
// family's font lacks (Korean, Japanese) is drawn from a fallback chosen by the glyphs it
// actually has: fontconfig's stand-in for a family (Liberation for "Arial") has no CJK.
// "Arial", the help captions' family, is drawn from Unifont (Latin, Hangul and Japanese
// in 16-pixel bitmaps) without anti-aliasing at a whole multiple of 16 pixels, so the
// captions match the pixel art; without Unifont it is fontconfig's stand-in as above.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

class BMFont;
class TextureCache;

class FontLibrary {
  public:
    explicit FontLibrary(TextureCache& textures);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The parsed font at `fntPath` (relative to the asset root), or null after logging
    // "<file>:<line>: <what>" once.
    std::shared_ptr<const BMFont> bmfont(const std::string& fntPath);

    // The font file that stands for `family` ("" if none; logged once).
    std::string resolveFamily(const std::string& family);
    // Renders one line of UTF-8 text at `pixelSize` in white (tinted when drawn): each run of
    // characters goes to the first of the family's font and the fallbacks that has them.
    // Returns null for empty text or when no font can be opened. The caller owns it.
    SDL_Surface* renderLine(const std::string& family, int pixelSize, const std::string& text);
    // The font file that draws `codepoint` for `family` (the first of the chain that has it,
    // else the family's own), "" if there is no font at all.
    std::string fontFileFor(const std::string& family, uint32_t codepoint);
    // Width in pixels of one line as renderLine would draw it.
    int measureLine(const std::string& family, int pixelSize, const std::string& text);
    int lineHeight(const std::string& family, int pixelSize);

    // Bitmap fonts that could not be read, and families no font was found for.
    std::vector<std::string> missing() const;

    // Forgets parsed bitmap fonts and closes system fonts (purge caches).
    void purge();

  private:
    struct FaceFile {
        std::string path;
        int index = 0;
        void* charset = nullptr;  // FcCharSet*: the characters the face has
    };
    // The family's own face first, then the fallbacks found so far, in the order found.
    struct Chain {
        std::vector<FaceFile> faces;
        std::vector<uint32_t> uncovered;  // characters no installed font has
    };
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    // A family drawn from a pixel font: the font at its own pixel size (`grid`), without
    // anti-aliasing, grown by a whole factor. grid 0: the family as it is.
    struct PixelGrid {
        std::string family;
        int grid = 0;
    };
    const PixelGrid& pixelGrid(const std::string& family);
    SDL_Surface* renderRuns(const std::string& family, int pixelSize, const std::string& text,
                            bool solid);
    Chain& chain(const std::string& family);
    // The face of `c` that has `codepoint`, finding and adding a fallback if none has it
    // yet; the family's own face when no font at all has it.
    const FaceFile* faceFor(Chain& c, const std::string& family, uint32_t codepoint);
    TTF_Font* open(const FaceFile& f, int pixelSize);
    void splitRuns(const std::string& family, int pixelSize, const std::string& text,
                   std::vector<Run>& runs);

    TextureCache& textures_;
    std::map<std::string, std::shared_ptr<const BMFont>> bmfonts_;
    std::map<std::string, bool> bmfontFailed_;
    std::map<std::string, Chain> chains_;
    std::map<std::string, PixelGrid> grids_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  // "path#index", size
    bool ttfReady_ = false;
    void* fc_ = nullptr;  // FcConfig*: our own fontconfig setup, not the process default
};

}  // namespace eng
