#pragma once
// The text form of the BMFont format: lines of "tag key=value ..." (info, common, page,
// chars, char, kerning(s)). Pages are pictures named relative to the .fnt file.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, y down
    int xoffset = 0, yoffset = 0;             // from the pen position, y down from the line top
    int xadvance = 0;
    int page = 0;
};

class BMFont {
  public:
    // Parses `text` (the .fnt file's content). On failure returns null and sets `error` to
    // "<file>:<line>: <what>".
    static std::shared_ptr<BMFont> parse(const std::string& text, const std::string& fileName,
                                         std::string& error);

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }
    // Page picture file names as written in the file (relative to the .fnt's folder).
    const std::vector<std::string>& pages() const { return pages_; }
    const BMGlyph* glyph(uint32_t codepoint) const;
    int kerning(uint32_t first, uint32_t second) const;
    size_t glyphCount() const { return glyphs_.size(); }

  private:
    int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<uint32_t, BMGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings_;
    std::unordered_map<uint32_t, int> glyphLines_;  // while parsing
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s);

}  // namespace eng
