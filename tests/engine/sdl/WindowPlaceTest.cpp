// The window's kept place: read back as written, and not used when it is damaged, absurd
// or on no display any more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/LogCapture.h"
#include "../support/TempDir.h"
#include "engine/backend/sdl/WindowPlace.h"

namespace eng::sdl {
namespace {

// Each damaged text goes to the same path that held a good place a moment before, so a stale or
// half-parsed result would show up as a value where none is expected. The second half needs no
// file: it feeds places straight to placeOnDisplays.
TEST(WindowPlace, KeptPlacesReadBackAndBadOnesAreNotUsed) {
    test::TempDir dir;
    const std::string path = dir.file("window.txt");
    EXPECT_FALSE(readWindowPlace(path)) << "no file yet";
    // A negative x is a legal place, as on a display left of the main one, so the sign has to
    // survive the round trip.
    ASSERT_TRUE(writeWindowPlace(path, {-40, 25, 540, 960}));
    auto back = readWindowPlace(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->height, 960);

    test::LogCapture log;
    // In order: nothing, one number short, a word for the height, one number too many, and an x
    // that does not fit in 32 bits.
    for (const char* bad : {"", "1 2 3", "1 2 3 x", "1 2 3 4 5", "99999999999 0 100 100"}) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the read below.
        std::ofstream(path, std::ios::trunc) << bad;
        EXPECT_FALSE(readWindowPlace(path)) << bad;
    }

    // Side by side, the two cover x from 0 to 3000. A window at 2200 and 540 wide ends at 2740,
    // inside the second; one at 5000 touches neither.
    const std::vector<SDL_Rect> displays{{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}};
    const struct {
        WindowPlace place;
        bool shows;
    } cases[] = {
        {{100, 50, 540, 960}, true},  {{2200, 300, 540, 960}, true},  // on the second display
        {{-500, 0, 560, 960}, false},                                 // only 60 wide on screen
        {{5000, 0, 540, 960}, false},                                 // a display unplugged
        {{0, 0, 100, 960}, false},                                    // too small to play in
        {{0, 0, 540, 100000}, false},                                 // absurd
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeOnDisplays(c.place, displays, {750, 1334}).has_value(), c.shows)
            << c.place.x << " " << c.place.y << " " << c.place.width << " " << c.place.height;
}

// A kept place comes back inside the display's usable area, upright in the game's shape.
TEST(WindowPlace, AKeptPlaceIsClampedToTheDisplayAndKeepsTheGamesShape) {
    // A place that is upright and fits keeps its size, even when its ratio is not exactly the
    // design's. Otherwise the width follows from the height: 1200x700 gives 700 * 750 / 1334 =
    // 393, rounded down. Too tall a window is cut to 64 below the usable height first, so 1050
    // gives 986 and a width of 554. The position is then pushed inside: 1920 - 540 = 1380 and 1050
    // - 960 = 90.
    test::LogCapture log;
    const Size design{750, 1334};
    const struct {
        const char* what;
        std::vector<SDL_Rect> usable;
        WindowPlace kept, placed;
    } cases[] = {
        {"fits as it is", {{0, 0, 1920, 1050}}, {100, 40, 540, 960}, {100, 40, 540, 960}},
        {"a phone's size on a tablet",
         {{0, 0, 1536, 2048}},
         {0, 0, 1080, 2340},
         {0, 0, 1115, 1984}},
        {"as big as the file allows", {{0, 0, 1920, 1050}}, {0, 0, 16384, 16384}, {0, 0, 554, 986}},
        {"off the bottom right", {{0, 0, 1920, 1050}}, {1700, 600, 540, 960}, {1380, 90, 540, 960}},
        {"widened past upright", {{0, 0, 1920, 1050}}, {10, 10, 1200, 700}, {10, 10, 393, 700}},
        {"on the second display, under its panel",
         {{0, 0, 1920, 1050}, {1920, 40, 1080, 1880}},
         {2000, 0, 600, 1000},
         {2000, 40, 600, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = placeOnDisplays(c.kept, c.usable, design);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->x, c.placed.x);
        EXPECT_EQ(placed->y, c.placed.y);
        EXPECT_EQ(placed->width, c.placed.width);
        EXPECT_EQ(placed->height, c.placed.height);
        // Checked apart from the table, so a wrongly written expectation cannot let a wide window
        // pass.
        EXPECT_LE(placed->width, placed->height) << "upright";
    }
}

// The write has to succeed as well as spare the link's target; refusing to write because the name
// is taken would fail here too.
TEST(WindowPlace, IsNeverWrittenThroughALinkPlantedAtItsTemporaryName) {
    test::TempDir dir;
    const std::string path = dir.file("window.txt"), victim = dir.file("victim.txt");
    std::ofstream(victim) << "keep me";
    // Opening this name for writing in the ordinary way would follow the link and empty the
    // victim.
    std::filesystem::create_symlink(victim, path + ".part");
    ASSERT_TRUE(writeWindowPlace(path, {10, 20, 540, 960}));
    std::ifstream in(victim);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    ASSERT_TRUE(readWindowPlace(path));
    EXPECT_EQ(readWindowPlace(path)->width, 540);
}

}  // namespace
}  // namespace eng::sdl
