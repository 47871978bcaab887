// Every row of assets/MANIFEST.md names a file that exists and is what the
// row says; every asset path the game's code spells out is in the manifest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Png.h"

namespace fs = std::filesystem;

namespace {

// One table row, held as trimmed text. Size and scale stay strings because only the PNG checks
// read numbers from them; rows for other kinds of file may hold any text there.
struct Row {
    std::string path, size, scale, what;
};

// An unset variable and an empty one both come back as "", so callers need only test for empty.
// The null check matters because a std::string must not be built from a null pointer.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A file that cannot be opened gives an empty vector, so callers notice a failed read as missing
// bytes.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Splits a table row on unescaped '|'.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < line.size(); ++i) {
        // Only a backslash directly before a pipe is an escape; any other backslash is kept. "|
        // a\|b | c |" gives "", "a|b", "c", "".
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
            cur += '|';
            ++i;
        } else if (line[i] == '|') {
            out.push_back(trim(cur));
            cur.clear();
        } else {
            cur += line[i];
        }
    }
    // The text after the last pipe is a cell too, even when empty, so n unescaped pipes give n + 1
    // cells.
    out.push_back(trim(cur));
    return out;
}

// Failure is reported through problem, which is written only on failure and not cleared on
// success, so the caller must pass it in empty. A table with a header but no rows is no problem
// here; SetUp checks for that itself.
std::vector<Row> readManifest(const fs::path& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "cannot read " + file.string();
        return {};
    }
    std::vector<Row> rows;
    std::string line;
    bool header = false;
    while (std::getline(in, line)) {
        if (line.rfind("| Path |", 0) == 0) {
            header = true;
            continue;
        }
        // Table lines above the header are ignored. The separator is recognised only without a
        // space after its first pipe; written otherwise it would be read as a row.
        if (!header || line.rfind("|---", 0) == 0 || line.empty() || line[0] != '|') continue;
        auto c = cells(line);
        // Leading and trailing pipes give empty first and last cells.
        if (c.size() != 6) {
            problem = "malformed row: " + line;
            return {};
        }
        // "| a.png | 32 x 32 | 1 | Lamp |" has five pipes and so six cells, of which the middle
        // four are the columns.
        rows.push_back({c[1], c[2], c[3], c[4]});
    }
    if (!header) problem = "no table in " + file.string();
    return rows;
}

// SetUp reads the manifest afresh for each test, and a failed assertion there keeps the test body
// from running, so the bodies can count on a root and at least one row.
class AssetManifest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = env("QRN_ASSETS");
        // Must come before the path is built: with an empty root the manifest would be looked for
        // in the working directory.
        ASSERT_FALSE(root.empty()) << "QRN_ASSETS is not set";
        std::string problem;
        rows = readManifest(root / "MANIFEST.md", problem);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_FALSE(rows.empty());
    }
    fs::path root;
    std::vector<Row> rows;
};

// A failed ASSERT ends the whole test, leaving later rows unchecked, while a failed EXPECT lets
// the loop go on. Files with an extension not handled below are only checked for existence,
// content and a description.
TEST_F(AssetManifest, EveryListedFileExistsDecodesAndHasItsSize) {
    std::regex wxh(R"((\d+) x (\d+))");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        fs::path p = root / r.path;
        ASSERT_TRUE(fs::is_regular_file(p)) << "missing file";
        auto bytes = readAll(p);
        ASSERT_FALSE(bytes.empty()) << "empty file";
        EXPECT_FALSE(r.what.empty()) << "no description";
        std::smatch m;
        std::string ext = p.extension().string();
        if (ext == ".png") {
            // The whole cell must match: "64 x 32" gives 64 and 32, "64x32" fails. Stopping here
            // keeps std::stoi away from empty groups.
            ASSERT_TRUE(std::regex_match(r.size, m, wxh)) << "size column is not W x H: " << r.size;
            assetgen::Canvas c;
            std::string error;
            ASSERT_TRUE(assetgen::decodePng(bytes, c, error)) << error;
            EXPECT_EQ(c.width(), std::stoi(m[1])) << "width";
            EXPECT_EQ(c.height(), std::stoi(m[2])) << "height";
            EXPECT_GT(std::stod(r.scale), 0.0) << "drawn scale";
        } else if (ext == ".wav") {
            // 44 bytes hold the 12-byte RIFF header, a 24-byte fmt chunk and the 8-byte data chunk
            // header. Stopping on less also keeps the slices below in bounds.
            ASSERT_GE(bytes.size(), 44u);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
            EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
        } else if (ext == ".mp3") {
            bool id3 = bytes.size() > 3 && std::string(bytes.begin(), bytes.begin() + 3) == "ID3";
            // An MPEG audio frame starts with eleven set bits: all of the first byte and the top
            // three of the second, so FF FB passes.
            bool sync = bytes.size() > 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || sync) << "not an MP3 stream";
        } else if (ext == ".fnt") {
            std::string text(bytes.begin(), bytes.end());
            EXPECT_EQ(text.rfind("info ", 0), 0u) << "not a text BMFont file";
            std::smatch page;
            std::string rest = text;
            int pages = 0;
            std::regex pageRe(R"re(page id=\d+ file="([^"]+)")re");
            while (std::regex_search(rest, page, pageRe)) {
                EXPECT_TRUE(fs::is_regular_file(p.parent_path() / page[1].str()))
                    << "font page " << page[1];
                // The match points into rest, so the page name has to be used before rest is
                // replaced.
                rest = page.suffix();
                ++pages;
            }
            EXPECT_GT(pages, 0) << "font without pages";
        }
    }
}

TEST_F(AssetManifest, ListsEveryFileOfTheTreeOnce) {
    std::set<std::string> listed;
    for (const Row& r : rows)
        EXPECT_TRUE(listed.insert(r.path).second) << "listed twice: " << r.path;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        // Forward slashes on every platform, as the manifest writes them, since the lookup
        // compares plain text.
        std::string rel = fs::relative(e.path(), root).generic_string();
        if (rel == "MANIFEST.md") continue;
        EXPECT_TRUE(listed.count(rel)) << "not in the manifest: " << rel;
    }
}

// The street, the figures and the pictures that go with them share one
// palette, and keep one art pixel on two design units: a picture drawn at
// scale 1 is made of whole 2 x 2 blocks.
TEST_F(AssetManifest, WorldPicturesKeepToThePaletteAndTheArtPixel) {
    // The whole path must match, hence the closing wildcard after the prefixes. Whatever matches
    // is decoded as a PNG, so another kind of file under bg/ or character/ would fail the test.
    std::regex world(
        R"(^(bg/|character/|logo\.png$|ui/hacking/pc_|ui/bankjob/mob_|ui/hcut|ui/intro[12]\.png$|ui/end\.png|ui/event/blist).*)");
    int checked = 0;
    for (const Row& r : rows) {
        if (!std::regex_match(r.path, world)) continue;
        assetgen::Canvas c;
        std::string error;
        ASSERT_TRUE(assetgen::decodePng(readAll(root / r.path), c, error))
            << r.path << ": " << error;
        // Fully transparent pixels are exempt; one with any alpha at all counts.
        int off = 0;
        for (assetgen::Rgba p : c.pixels())
            if (p.a && !assetgen::palette::contains(p)) ++off;
        EXPECT_EQ(off, 0) << r.path << " has pixels off the palette";
        if (r.scale == "1") {
            // Even sides keep the x + 1 and y + 1 reads below inside the picture.
            ASSERT_EQ(c.width() % 2, 0) << r.path;
            ASSERT_EQ(c.height() % 2, 0) << r.path;
            int broken = 0;
            for (int y = 0; y < c.height(); y += 2)
                for (int x = 0; x < c.width(); x += 2) {
                    assetgen::Rgba p = c.at(x, y);
                    // Compares the other three pixels with the top left one and adds at most 1, so
                    // broken counts blocks, not pixels.
                    broken += c.at(x + 1, y) != p || c.at(x, y + 1) != p || c.at(x + 1, y + 1) != p;
                }
            EXPECT_EQ(broken, 0) << r.path
                                 << " drawn at scale 1 has art pixels that are not 2 x 2 blocks";
        }
        ++checked;
    }
    // Without this the test would pass if the pattern matched no row.
    EXPECT_GT(checked, 0);
}

// The numbered families the game builds paths for, every member present.
TEST_F(AssetManifest, HoldsEveryMemberOfTheNumberedFamilies) {
    std::set<std::string> listed;
    for (const Row& r : rows) listed.insert(r.path);
    auto nn = [](int n) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", n);
        return std::string(b);
    };
    std::vector<std::string> want;
    // Walk frames per robber, as the crew's catalogue plays them.
    const int frames[28] = {4, 4, 4, 4, 4, 4, 4, 1, 4, 2, 2, 4, 4, 2,
                            4, 4, 4, 4, 4, 2, 3, 2, 2, 4, 4, 2, 4, 4};
    // Robbers count from 1 and the table from 0: robber 8 reads frames[7], which is 1, so only
    // mob08_1.png is wanted.
    for (int n = 1; n <= 28; ++n) {
        for (int f = 1; f <= frames[n - 1]; ++f)
            want.push_back("character/mob" + nn(n) + "_" + std::to_string(f) + ".png");
        want.push_back("ui/bankjob/mob_" + nn(n) + ".png");
        want.push_back("ui/bankjob/mob_" + nn(n) + "_locked.png");
    }
    // Robber 23 has 2 walk frames in the table, so its first two paths are wanted twice. That is
    // harmless, as each entry is only looked up.
    for (int f = 1; f <= 7; ++f) want.push_back("character/mob23_" + std::to_string(f) + ".png");
    for (int f = 1; f <= 5; ++f) want.push_back("character/cop_" + std::to_string(f) + ".png");
    for (int f = 1; f <= 4; ++f) {
        want.push_back("character/buff_" + std::to_string(f) + ".png");
        want.push_back("character/debuff_" + std::to_string(f) + ".png");
        want.push_back("ui/hcut" + std::to_string(f) + ".png");
        for (const char* n : {"", "n"})
            want.push_back(std::string("bg/") + n + "bg_city_fx" + std::to_string(f) + ".png");
    }
    for (const char* n : {"", "n"}) {
        for (int k = 1; k <= 3; ++k)
            want.push_back(std::string("bg/") + n + "bg_city_car" + std::to_string(k) + ".png");
        // Level 1 has a single part and levels 2 to 5 have two, which makes 9 pictures for each
        // prefix.
        want.push_back(std::string("bg/") + n + "company1_1.png");
        for (int level = 2; level <= 5; ++level)
            for (int part = 1; part <= 2; ++part)
                want.push_back(std::string("bg/") + n + "company" + std::to_string(level) + "_" +
                               std::to_string(part) + ".png");
    }
    for (int n = 1; n <= 20; ++n) {
        want.push_back("ui/hacking/pc_" + nn(n) + ".png");
        want.push_back("ui/hacking/pc_" + nn(n) + "_locked.png");
    }
    for (int n = 1; n <= 16; ++n) {
        for (const char* dir : {"ui/", "ui_kor/", "ui_jpn/"})
            want.push_back(std::string(dir) + "event/blist" + nn(n) + ".png");
        want.push_back("ui/event/blist" + nn(n) + "_cleared.png");
    }
    for (const auto& path : want) EXPECT_TRUE(listed.count(path)) << "missing " << path;
}

// Every asset path the game's code writes out in full must exist.
TEST_F(AssetManifest, HoldsEveryPathTheGameNames) {
    fs::path src = env("QRN_SOURCE_DIR");
    // The environment variable wins; otherwise the path compiled in through the macro of the same
    // name is used.
    if (src.empty()) src = QRN_SOURCE_DIR;
    if (!fs::is_directory(src / "game")) GTEST_SKIP() << "no game sources beside the assets";
    std::set<std::string> listed;
    for (const Row& r : rows) listed.insert(r.path);
    // Both quotes are part of the match, so a path pieced together from shorter strings is not
    // seen here; group 1 is the path without them.
    std::regex literal(
        R"re("((?:bg|character|ui|ui_kor|ui_jpn|sound|font)/[A-Za-z0-9_/]+\.(?:png|wav|mp3|fnt)|logo\.png)")re");
    // Keyed by path, so an asset named in several files is reported once, with the last of those
    // files visited.
    std::map<std::string, std::string> missing;
    for (auto& e : fs::recursive_directory_iterator(src / "game")) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string path = (*it)[1];
            if (!listed.count(path)) missing[path] = fs::relative(e.path(), src).generic_string();
        }
    }
    for (const auto& [path, where] : missing)
        ADD_FAILURE() << path << " (named in " << where << ") is not an asset";
}

}  // namespace
