// assetgen: makes the game's whole assets tree from code.
//
//   assetgen [OUT_DIR]          write the tree (default: the repository's assets/)
//   assetgen --check DIR        compare DIR with what would be written; list differences
//   assetgen --sheet OUT.png [PREFIX...]
//                               contact sheet of the pictures (those under the prefixes);
//                               a long one is split into OUT_1.png, OUT_2.png, ...
//   assetgen --icons DIR NAME   the desktop icons as DIR/hicolor/SIZExSIZE/apps/NAME.png
//   --prune                     with OUT_DIR: also delete files the generator no longer makes
//
// The output is deterministic: running it twice gives identical bytes.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/Modules.h"
#include "core/Png.h"
#include "core/Sheet.h"
#include "core/Tree.h"
#ifdef ASSETGEN_WITH_UI
#include "ui/AppIcon.h"
#endif

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Takes the stream as a parameter because --help prints to stdout and ends with 0, while an
// unknown option prints to stderr and ends with 2.
void usage(FILE* to) {
    std::fprintf(to,
                 "usage: assetgen [OUT_DIR] [--prune]\n"
                 "       assetgen --check DIR\n"
                 "       assetgen --sheet OUT.png [PREFIX...]\n"
                 "       assetgen --icons DIR NAME\n"
                 "Writes every picture, the bitmap font and every sound of the game.\n"
                 "OUT_DIR defaults to %s.\n",
                 ASSETGEN_DEFAULT_OUT);
}

// Fills the sink from the modules built in. With a module left out, its files in an existing
// folder count as stale in writeTree and as extra in checkTree, so --prune in such a build deletes
// them.
void generateAll(AssetSink& sink) {
#ifdef ASSETGEN_WITH_WORLD
    world::generate(sink);
#endif
#ifdef ASSETGEN_WITH_UI
    ui::generate(sink);
#endif
#ifdef ASSETGEN_WITH_FONT
    font::generate(sink);
#endif
#ifdef ASSETGEN_WITH_AUDIO
    audio::generate(sink);
#endif
}

// Returns 2 when pruning is refused, 1 when at least one file could not be written, otherwise 0.
// Stale files that are merely listed do not change the result.
int writeTree(const AssetSink& sink, const fs::path& root, bool prune) {
    // Pruning deletes files, so only in a folder this generator filled before
    // (or a new one), never in any folder given by mistake.
    std::error_code ec;
    // The order of the tests matters: a folder that does not exist or is empty passes without a
    // manifest, and only one with content must prove its origin. This has to come before the first
    // write, because the loop below puts a MANIFEST.md into the folder and the test would then
    // succeed anywhere.
    if (prune && fs::exists(root, ec) && !fs::is_empty(root, ec) && !isGeneratedTree(root)) {
        std::fprintf(
            stderr,
            "assetgen: %s has no MANIFEST.md written by assetgen; not pruning it (nothing was "
            "written)\n",
            root.c_str());
        return 2;
    }
    // Includes MANIFEST.md, which is what lets a later --prune recognise the folder.
    auto files = treeFiles(sink);
    int written = 0, failed = 0;
    for (const auto& [path, bytes] : files) {
        std::vector<uint8_t> old;
        if (readFile(root / path, old) && old == bytes)
            continue;  // keep untouched files as they are
        if (!writeFile(root / path, bytes)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", (root / path).c_str());
            // One failure does not stop the run; the remaining files are still tried, and the
            // count decides the exit code.
            ++failed;
            continue;
        }
        ++written;
    }
    int stale = 0;
    // listTree returns a finished set, so deleting files here cannot disturb a directory walk. It
    // lists regular files only, so folders emptied by pruning stay behind.
    for (const auto& path : listTree(root)) {
        if (files.count(path)) continue;
        if (prune) {
            std::error_code ec;
            fs::remove(root / path, ec);
            std::printf("removed %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "assetgen: %s is not made by the generator (--prune removes it)\n",
                         path.c_str());
            ++stale;
        }
    }
    std::printf("assetgen: %zu files in %s, %d rewritten%s\n", files.size(), root.c_str(), written,
                stale ? ", stale files listed above" : "");
    return failed ? 1 : 0;
}

// Changes nothing on disk. The result is 0 only for an exact match and 1 for any difference, extra
// files included, so a script can rely on the exit code.
int checkTree(const AssetSink& sink, const fs::path& root) {
    auto differences = compareTree(treeFiles(sink), root);
    for (const auto& d : differences) {
        switch (d.kind) {
            case TreeDifference::Kind::Missing:
                std::printf("missing   %s\n", d.path.c_str());
                break;
            case TreeDifference::Kind::Differs:
                // The two sizes can be equal, since the files are compared byte by byte and not by
                // length.
                std::printf("differs   %s (%zu bytes there, %zu made)\n", d.path.c_str(),
                            d.bytesThere, d.bytesMade);
                break;
            case TreeDifference::Kind::Extra:
                std::printf("extra     %s\n", d.path.c_str());
                break;
        }
    }
    if (!differences.empty()) {
        std::printf(
            "assetgen: %zu differences between %s and the generator; run assetgen to regenerate\n",
            differences.size(), root.c_str());
        return 1;
    }
    // The extra one is MANIFEST.md, which treeFiles adds beside the sink's entries: 40 entries are
    // reported as 41 files.
    std::printf("assetgen: %s matches the generator (%zu files)\n", root.c_str(),
                sink.entries().size() + 1);
    return 0;
}

}  // namespace

#ifdef ASSETGEN_WITH_UI
// Draws the icons directly, without a sink, so they are not part of the tree or its manifest.
// Stops at the first file that cannot be written; icons written before it remain.
int writeIcons(const fs::path& dir, const std::string& name) {
    for (int size : ui::appIconSizes()) {
        const std::string side = std::to_string(size);
        const fs::path file = dir / "hicolor" / (side + "x" + side) / "apps" / (name + ".png");
        if (!writeFile(file, encodePng(ui::appIcon(size)))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
#endif

// Exit codes: 0 for success, 1 for a failed run or a tree that differs, 2 for wrong arguments or a
// refused prune.
int main(int argc, char** argv) {
    // Handled before the option loop and only with exactly two arguments after it. With any other
    // number, --icons reaches the loop and is reported as an unknown option.
    if (argc == 4 && std::strcmp(argv[1], "--icons") == 0) {
#ifdef ASSETGEN_WITH_UI
        return writeIcons(argv[2], argv[3]);
#else
        std::fprintf(stderr, "assetgen: built without its picture module\n");
        return 1;
#endif
    }
    // check and sheet also select the mode: whichever has been filled decides what happens after
    // generation, and if neither has, the tree is written to out.
    std::string out = ASSETGEN_DEFAULT_OUT, check, sheet;
    std::vector<std::string> prefixes;
    bool prune = false, outGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--check" || a == "--sheet") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a path\n", a.c_str());
                return 2;
            }
            (a == "--check" ? check : sheet) = argv[++i];
        } else if (a == "--prune") {
            prune = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "assetgen: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        } else if (!sheet.empty()) {
            // Position matters: after --sheet OUT.png a plain word is a prefix, but before it the
            // same word is taken as the output folder.
            prefixes.push_back(a);
        } else if (!outGiven) {
            out = a;
            // out already holds the default, so a separate flag is needed to notice a second
            // folder.
            outGiven = true;
        } else {
            std::fprintf(stderr, "assetgen: more than one output folder given\n");
            return 2;
        }
    }
    if (!check.empty() && !sheet.empty()) {
        std::fprintf(stderr, "assetgen: --check and --sheet cannot be combined\n");
        return 2;
    }
    // Without this test a mistyped folder would list as empty and every file would be reported
    // missing. Testing here also avoids generating all assets first.
    if (!check.empty() && !fs::is_directory(check)) {
        std::fprintf(stderr, "assetgen: %s is not a folder\n", check.c_str());
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        AssetSink sink;
        // Everything is generated before writeTree runs, so an exception from a module, such as a
        // missing font, ends in the handler below before the tree is touched.
        generateAll(sink);
        double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Goes to stderr because the time varies; the report of --check on stdout stays the same
        // from run to run.
        std::fprintf(stderr, "assetgen: made %zu assets in %.1f s\n", sink.entries().size(), secs);
        if (!check.empty()) return checkTree(sink, check);
        if (!sheet.empty()) {
            auto pages = contactSheet(sink, prefixes);
            if (pages.empty()) {
                std::fprintf(stderr, "assetgen: no pictures under the given prefixes\n");
                return 1;
            }
            // One page keeps the given name; more become OUT_1.png, OUT_2.png, ...
            fs::path base(sheet);
            for (size_t i = 0; i < pages.size(); ++i) {
                // Hides the outer out, the tree's folder, which this mode does not use. With three
                // pages, pics/all.png becomes pics/all_1.png to pics/all_3.png: the number goes
                // before the extension and the folder is kept.
                fs::path out = base;
                if (pages.size() > 1)
                    out = base.parent_path() / (base.stem().string() + "_" + std::to_string(i + 1) +
                                                base.extension().string());
                if (!writeFile(out, encodePng(pages[i]))) {
                    std::fprintf(stderr, "assetgen: cannot write %s\n", out.c_str());
                    return 1;
                }
                std::printf("assetgen: contact sheet %s (%d x %d)\n", out.c_str(), pages[i].width(),
                            pages[i].height());
            }
            return 0;
        }
        return writeTree(sink, out, prune);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
