/*
 * Turns a sink's entries into a map from path to bytes and holds that map against a folder on
 * disk. compareTree looks each path up with readFile, then uses listTree to find what the map
 * lacks; isGeneratedTree reads the folder's manifest the same way. The map and the listing are
 * matched as plain strings, so both must use relative paths with forward slashes.
 */
#include "core/Tree.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace assetgen {

TreeFiles treeFiles(const AssetSink& sink) {
    TreeFiles files;
    for (const auto& [path, e] : sink.entries()) files[path] = e.bytes;
    std::string m = sink.manifest();
    files["MANIFEST.md"] = std::vector<uint8_t>(m.begin(), m.end());
    return files;
}

std::set<std::string> listTree(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    // A root that does not exist sets ec at once, so the loop never runs and the set stays empty.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.insert(fs::relative(it->path(), root).generic_string());
    return out;
}

std::vector<TreeDifference> compareTree(const TreeFiles& files, const fs::path& root) {
    std::vector<TreeDifference> out;
    for (const auto& [path, bytes] : files) {
        std::vector<uint8_t> old;
        if (!readFile(root / path, old))
            out.push_back({TreeDifference::Kind::Missing, path, 0, bytes.size()});
        else if (old != bytes)
            out.push_back({TreeDifference::Kind::Differs, path, old.size(), bytes.size()});
    }
    for (const auto& path : listTree(root))
        if (!files.count(path)) out.push_back({TreeDifference::Kind::Extra, path, 0, 0});
    return out;
}

bool isGeneratedTree(const fs::path& root) {
    std::vector<uint8_t> m;
    if (!readFile(root / "MANIFEST.md", m)) return false;
    // The expected opening comes from an empty sink, so the start of the manifest must not depend
    // on the entries.
    std::string head(m.begin(), m.begin() + std::min<size_t>(m.size(), 200));
    return head.starts_with(AssetSink().manifest().substr(0, 60));
}

bool readFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // The temporary file sits beside its target because a rename cannot cross file systems.
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, p, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace assetgen
