// Where every generator module puts what it makes.
//
// A module draws a picture in art pixels (one art pixel = two design units
// on screen) and hands it to the sink with the scale the game draws it at:
// the sink stores the PNG at the resolution that keeps one art pixel on two
// design units (scale 2: as drawn; scale 1: every art pixel becomes a 2x2
// block). Each entry also records a row of assets/MANIFEST.md: path, pixel
// size, drawn scale and what it shows. Nothing is written to disk here; the
// program (main.cpp) writes the tree, compares it with one, or lays out the
// contact sheet.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Text.h"

namespace assetgen {

struct AssetEntry {
    std::string path;            // relative, e.g. "bg/bg_city.png"
    std::vector<uint8_t> bytes;  // the file's contents
    std::string size;            // "W x H" for pictures, free text for other files
    std::string scale;           // drawn scale ("2", "1"), "-" for files that are not pictures
    std::string what;            // what it shows or sounds like
    Canvas pixels;               // pictures only: the file's pixels (for the contact sheet)
    double drawnScale = 0;       // pictures only
};

class AssetSink {
  public:
    AssetSink();
    ~AssetSink();

    // A picture drawn in art pixels, shown by the game at drawnScale (2 or 1;
    // 4 is allowed for art that is drawn at half an art pixel, none of ours).
    void picture(const std::string& path, const Canvas& art, int drawnScale,
                 const std::string& what);
    // A picture whose file pixels are given as they are (font pages, text
    // that must stay fine). drawnScale is recorded as given.
    void png(const std::string& path, const Canvas& pixels, double drawnScale,
             const std::string& what);
    // Any other file (sounds, the font description). `size` is the manifest's
    // size column, e.g. "1.20 s" or "-".
    void file(const std::string& path, std::vector<uint8_t> bytes, const std::string& size,
              const std::string& what);

    bool has(const std::string& path) const { return entries_.count(path) != 0; }
    const AssetEntry* find(const std::string& path) const;
    const std::map<std::string, AssetEntry>& entries() const { return entries_; }

    // The contents of MANIFEST.md for everything recorded so far.
    std::string manifest() const;

    // Shared text renderer, created on first use (throws if a font is missing).
    TextRenderer& text();

    // Checks a relative asset path: lower-case-friendly characters, no "..",
    // no leading slash. Returns an empty string if fine, else the reason.
    static std::string badPath(const std::string& path);

  private:
    AssetEntry& add(const std::string& path);
    std::map<std::string, AssetEntry> entries_;
    std::unique_ptr<TextRenderer> text_;
};

}  // namespace assetgen
