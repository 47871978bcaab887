// The assets tree as files: what the sink would write, and how a folder on
// disk differs from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Assets.h"

namespace assetgen {

using TreeFiles = std::map<std::string, std::vector<uint8_t>>;

// Every entry of the sink by relative path, plus MANIFEST.md.
TreeFiles treeFiles(const AssetSink& sink);

// Every regular file under root, as relative paths with forward slashes.
std::set<std::string> listTree(const std::filesystem::path& root);

struct TreeDifference {
    enum class Kind { Missing, Differs, Extra } kind;
    std::string path;
    size_t bytesThere = 0, bytesMade = 0;
};

// Files missing from root, differing from what is made, or there but not made;
// in path order, missing and differing files first.
std::vector<TreeDifference> compareTree(const TreeFiles& files, const std::filesystem::path& root);

// Whether root holds a tree this generator wrote (its MANIFEST.md begins as
// ours does). Deleting stale files is only safe in such a folder.
bool isGeneratedTree(const std::filesystem::path& root);

bool readFile(const std::filesystem::path& p, std::vector<uint8_t>& out);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
