/*
 * Collects finished assets in memory, keyed by path, and describes them as a Markdown table.
 * Pictures pass from picture() through png(), other files come in by file(), and both routes end
 * in add(), which checks the path and refuses duplicates. Errors are thrown as std::runtime_error.
 */
#include "core/Assets.h"

#include <cstdio>
#include <stdexcept>

#include "core/Png.h"

namespace assetgen {

AssetSink::AssetSink() = default;
AssetSink::~AssetSink() = default;

// The checks run from cheap to thorough and the first failure gives the reason. Capitals are
// accepted too.
std::string AssetSink::badPath(const std::string& path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path";
    if (path.back() == '/') return "path names a folder";
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.' || c == '/';
        if (!ok) return std::string("character '") + c + "' in path";
    }
    size_t start = 0;
    // Walks the parts between slashes. "bg//a.png" yields "bg" and then an empty part, which is
    // refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return "empty, '.' or '..' path part";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Only this exact path is reserved, since the manifest takes it; the same name inside a folder
    // passes.
    if (path == "MANIFEST.md") return "reserved name";
    return {};
}

// Both checks come before the insertion, so a refused path leaves no entry behind. The returned
// reference stays valid as more assets are added, because std::map doesn't move its elements.
AssetEntry& AssetSink::add(const std::string& path) {
    if (auto why = badPath(path); !why.empty())
        throw std::runtime_error("bad asset path \"" + path + "\": " + why);
    if (entries_.count(path)) throw std::runtime_error("asset made twice: " + path);
    AssetEntry& e = entries_[path];
    e.path = path;
    return e;
}

void AssetSink::picture(const std::string& path, const Canvas& art, int drawnScale,
                        const std::string& what) {
    if (drawnScale != 1 && drawnScale != 2)
        throw std::runtime_error(path + ": art can only be drawn at scale 1 or 2");
    // Stored enlargement times drawn scale is 2 in both cases: 48 x 32 art at scale 1 is stored as
    // 96 x 64, at scale 2 as 48 x 32.
    png(path, art.scaled(2 / drawnScale), drawnScale, what);
}

void AssetSink::png(const std::string& path, const Canvas& pixels, double drawnScale,
                    const std::string& what) {
    if (!path.ends_with(".png")) throw std::runtime_error("picture path must end in .png: " + path);
    if (pixels.empty()) throw std::runtime_error("empty picture: " + path);
    if (drawnScale <= 0) throw std::runtime_error(path + ": drawn scale must be positive");
    AssetEntry& e = add(path);
    e.bytes = encodePng(pixels);
    e.size = std::to_string(pixels.width()) + " x " + std::to_string(pixels.height());
    char buf[32];
    // %g drops trailing zeros: 2 is written "2" and 0.5 "0.5".
    std::snprintf(buf, sizeof buf, "%g", drawnScale);
    e.scale = buf;
    e.what = what;
    e.pixels = pixels;
    e.drawnScale = drawnScale;
}

// An empty `size` becomes "-" so the table cell isn't blank. `pixels` and `drawnScale` keep their
// defaults, as this isn't a picture.
void AssetSink::file(const std::string& path, std::vector<uint8_t> bytes, const std::string& size,
                     const std::string& what) {
    AssetEntry& e = add(path);
    e.bytes = std::move(bytes);
    e.size = size.empty() ? "-" : size;
    e.scale = "-";
    e.what = what;
}

// Returns null for an unknown path; the pointer belongs to the sink and lasts no longer than it.
const AssetEntry* AssetSink::find(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string AssetSink::manifest() const {
    // A bare '|' would start a new column and a newline would end the row, and the free-text
    // fields may hold either.
    auto cell = [](std::string s) {
        std::string out;
        for (char c : s) {
            if (c == '|')
                out += "\\|";
            else if (c == '\n')
                out += ' ';
            else
                out += c;
        }
        return out;
    };
    std::string m =
        "# Assets\n\n"
        "Made by tools/assetgen from code; regenerate with `assetgen` rather than editing.\n"
        "Size is the file's pixel size (W x H) or, for sounds, its length. Scale is the scale\n"
        "the game draws the picture at: one art pixel is always two design units on screen.\n\n"
        "| Path | Size | Scale | Shows |\n"
        "|---|---|---|---|\n";
    // The map iterates in path order, so the table doesn't depend on the order in which modules
    // ran.
    for (const auto& [path, e] : entries_)
        m += "| " + cell(path) + " | " + cell(e.size) + " | " + cell(e.scale) + " | " +
             cell(e.what) + " |\n";
    return m;
}

TextRenderer& AssetSink::text() {
    // If the constructor throws, text_ stays empty and the next call tries again.
    if (!text_) text_ = std::make_unique<TextRenderer>();
    return *text_;
}

}  // namespace assetgen
