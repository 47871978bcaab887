/*
 * Checks the values a Store hands back against what reaches its SQLite file. Tests set values
 * through one Store, then look either through that same object, through a separate read-only
 * connection that sees only committed data, or through a second Store opened once the first has
 * closed. The pending count ties these views together: it rises as values change in memory and
 * returns to zero when a frame end or flush commits them. Inner scopes matter throughout, since
 * leaving one destroys the store and closes the save before the next open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::onDisk;
using storetest::openAt;
using storetest::TempDir;

namespace {

// Compares representations instead of values, because == calls 0.0 and -0.0 equal and would hide a
// lost sign. Meant for float and double, which have no padding bytes to differ by chance.
template <class F>
bool sameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(StoreValues, AbsentKeysReadAsZeroAndSetsAreSeenAtOnce) {
    // Declared before the store so that it is destroyed after it: the save is closed before its
    // folder is removed.
    TempDir dir;
    auto store = openAt(dir.file("save.sqlite"));
    EXPECT_FALSE(store->getBool("isIntro"));
    EXPECT_EQ(store->getInt("GlobalGem"), 0);
    EXPECT_EQ(store->getFloat("Gold"), 0.0f);
    EXPECT_EQ(store->getDouble("EndTime"), 0.0);
    EXPECT_EQ(store->getString("Name"), "");
    // The five reads above must not have created the keys they asked for.
    EXPECT_FALSE(store->has("Gold"));

    store->setBool("isIntro", true);
    store->setInt("GlobalGem", 10);
    store->setFloat("Gold", 12.5f);
    // Needs a real double: a float near this size moves in steps of 128 and would give back
    // 1451573888.
    store->setDouble("EndTime", 1451573940.0);
    store->setString("Name", "robber");
    EXPECT_TRUE(store->getBool("isIntro"));
    EXPECT_EQ(store->getInt("GlobalGem"), 10);
    EXPECT_EQ(store->getFloat("Gold"), 12.5f);
    EXPECT_EQ(store->getDouble("EndTime"), 1451573940.0);
    EXPECT_EQ(store->getString("Name"), "robber");
    EXPECT_TRUE(store->has("Gold"));
}

TEST(StoreValues, AFrameIsOnDiskExactlyWhenItEnds) {
    TempDir dir;
    std::string path = dir.file("save.sqlite");
    auto store = openAt(path);
    store->setInt("Hack1Level", 3);
    store->setInt("HackUnlockIndex", 2);
    // The separate connection finds no row and returns nullopt, although the store itself already
    // holds the value.
    EXPECT_FALSE(onDisk(path, "Hack1Level")) << "written before the frame ended";
    EXPECT_EQ(store->pendingCount(), 2u);
    EXPECT_TRUE(store->endFrame());
    EXPECT_EQ(onDisk(path, "Hack1Level"), "3");
    EXPECT_EQ(onDisk(path, "HackUnlockIndex"), "2");

    // A flush commits in the middle of a frame too, with no endFrame.
    store->setInt("Hack1Level", 4);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(onDisk(path, "Hack1Level"), "4");
    EXPECT_EQ(store->pendingCount(), 0u);
}

TEST(StoreValues, ACheckpointLeavesEveryValueInTheSaveFileAlone) {
    TempDir dir;
    const std::string path = dir.file("save.sqlite");
    auto store = openAt(path);
    for (int i = 0; i < 50; ++i) {
        store->setInt("Gold", i);
        store->endFrame();
    }
    store->setInt("TouchCount", 7);  // pending: the checkpoint commits it first
    // The journal has to hold something here, or the zero size checked after the checkpoint would
    // prove nothing.
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    ASSERT_TRUE(store->checkpoint());
    // The journal is emptied but still exists; file_size would throw if it were gone.
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
    // The file copied without its journal, as a copy kept elsewhere would be.
    const std::string copy = dir.file("copy.sqlite");
    std::filesystem::copy_file(path, copy);
    EXPECT_EQ(onDisk(copy, "Gold"), "49");
    EXPECT_EQ(onDisk(copy, "TouchCount"), "7");
    store->setInt("Gold", 50);  // the save goes on as before
    EXPECT_TRUE(store->endFrame());
    EXPECT_EQ(onDisk(path, "Gold"), "50");
}

TEST(StoreValues, NumbersAndTextSurviveReopeningBitForBit) {
    // Values that a careless text or decimal round trip would change: 0.1f takes nine significant
    // digits to restore, -0.0f has only its sign to lose, and the smallest denormal can collapse
    // to zero.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            16777217.0f,
                            3.4e38f};
    const double doubles[] = {0.1,
                              -0.0,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              1451573940.123456};
    const int ints[] = {0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const std::string texts[] = {"", "plain", "한국어 日本語",
                                 "it's \"quoted\"; DROP TABLE settings;--"};

    TempDir dir;
    std::string path = dir.file("save.sqlite");
    {
        auto store = openAt(path);
        for (size_t i = 0; i < std::size(floats); ++i)
            store->setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(doubles); ++i)
            store->setDouble("d" + std::to_string(i), doubles[i]);
        for (size_t i = 0; i < std::size(ints); ++i)
            store->setInt("i" + std::to_string(i), ints[i]);
        // Each text is the key as well as the value, so quotes, semicolons and non-ASCII
        // characters must pass through both as plain data.
        for (size_t i = 0; i < std::size(texts); ++i) store->setString(texts[i], texts[i]);
        // NaN is kept out of the arrays because only its being NaN is checked after reopening, not
        // its exact bits.
        store->setFloat("fnan", std::numeric_limits<float>::quiet_NaN());
        store->setDouble("dnan", std::numeric_limits<double>::quiet_NaN());
        store->setBool("yes", true);
        store->setBool("no", false);
        store->endFrame();
    }
    auto store = openAt(path);
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(sameBits(store->getFloat("f" + std::to_string(i)), floats[i])) << floats[i];
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_TRUE(sameBits(store->getDouble("d" + std::to_string(i)), doubles[i])) << doubles[i];
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->getInt("i" + std::to_string(i)), ints[i]);
    for (const auto& t : texts) EXPECT_EQ(store->getString(t), t);
    EXPECT_TRUE(std::isnan(store->getFloat("fnan")));
    EXPECT_TRUE(std::isnan(store->getDouble("dnan")));
    EXPECT_TRUE(store->getBool("yes"));
    EXPECT_FALSE(store->getBool("no"));
    // A stored false and an absent key both read as false; only has() tells them apart.
    EXPECT_TRUE(store->has("no"));
}

TEST(StoreValues, MinusZeroOverZeroIsStillWritten) {
    TempDir dir;
    std::string path = dir.file("save.sqlite");
    {
        auto store = openAt(path);
        store->setFloat("Gold", 0.0f);
        store->flush();
        store->setFloat("Gold", -0.0f);
        // The flush emptied the count, so this 1 comes from the sign change alone. A comparison
        // with == would have seen no change and dropped the write.
        EXPECT_EQ(store->pendingCount(), 1u);
        store->setFloat("Gold", -0.0f);  // the same bits again: nothing new to write
        store->flush();
        store->setFloat("Gold", -0.0f);
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    EXPECT_TRUE(std::signbit(openAt(path)->getFloat("Gold")));
}

TEST(StoreValues, AKeyReadAsAnotherTypeIsConverted) {
    auto store = Store::inMemory();
    // One way of setting "k" and what each getter must then return. The cases share one store and
    // key, so each also replaces the type left by the one before.
    struct Case {
        const char* what;
        std::function<void(Store&)> set;
        bool asBool;
        int asInt;
        double asDouble;
        std::string asString;
    };
    const double big = 1e300;
    // Conversion to int cuts toward zero (2.9 gives 2, -2.9 gives -2) and stops at the int limit
    // for 1e300. The double expected from 2.9f is the widened float, about 2.9000000954, while its
    // text stays the short "2.9".
    const Case cases[] = {
        {"float", [](Store& s) { s.setFloat("k", 2.9f); }, true, 2, double(2.9f), "2.9"},
        {"negative float", [](Store& s) { s.setFloat("k", -2.9f); }, true, -2, double(-2.9f),
         "-2.9"},
        {"int", [](Store& s) { s.setInt("k", 7); }, true, 7, 7.0, "7"},
        {"bool", [](Store& s) { s.setBool("k", true); }, true, 1, 1.0, "true"},
        {"numeric text", [](Store& s) { s.setString("k", "12"); }, true, 12, 12.0, "12"},
        {"other text", [](Store& s) { s.setString("k", "abc"); }, false, 0, 0.0, "abc"},
        {"huge double", [big](Store& s) { s.setDouble("k", big); }, true,
         std::numeric_limits<int>::max(), big, "1e+300"},
        {"nan", [](Store& s) { s.setDouble("k", std::nan("")); }, false, 0, 0.0, "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(*store);
        EXPECT_EQ(store->getBool("k"), c.asBool);
        EXPECT_EQ(store->getInt("k"), c.asInt);
        // NaN never equals itself, so EXPECT_EQ could not pass; the 0.0 in that case's row goes
        // unused.
        if (std::string(c.what) == "nan") {
            EXPECT_TRUE(std::isnan(store->getDouble("k")));
        } else {
            EXPECT_EQ(store->getDouble("k"), c.asDouble);
        }
        EXPECT_EQ(store->getString("k"), c.asString);
    }
    // Unlike the int conversion, which stops at the maximum, a double too large for float becomes
    // infinity.
    store->setDouble("big", big);
    EXPECT_EQ(store->getFloat("big"), std::numeric_limits<float>::infinity());
}

TEST(StoreValues, RowsOfAnUnknownTypeAreLeftAsTheyAre) {
    TempDir dir;
    std::string path = dir.file("save.sqlite");
    {
        auto store = openAt(path);
        store->setInt("Known", 1);
        store->flush();
    }
    // The store has closed by now, so this plain connection can add a row the store itself would
    // not write.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES('Later', 'vector', x'0102')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // In place before the open, so that a line logged while the rows are loaded is caught.
    storetest::LogCapture log;
    {
        auto store = openAt(path);
        EXPECT_EQ(store->getInt("Known"), 1);
        EXPECT_FALSE(store->has("Later"));
        // No flush or endFrame follows: closing the store is what commits this 2, as the last
        // check shows.
        store->setInt("Known", 2);
    }
    EXPECT_TRUE(log.contains("unknown type \"vector\""));
    // The row is hidden from has() yet must outlive a session that wrote other keys.
    EXPECT_TRUE(onDisk(path, "Later").has_value());
    EXPECT_EQ(onDisk(path, "Known"), "2");
}

}  // namespace

TEST(StoreValues, SmallTablesAreCommittedWithTheFrameAndReadBackAtOpen) {
    TempDir dir;
    const std::string path = dir.file("save.sqlite");
    {
        auto store = openAt(path);
        store->setInt("Gold", 5);
        store->setRow("achievements", "3", "1700000000");
        store->setRow("achievements", "1", "1690000000");
        store->setRow("scores", "1", "x");
        // The erase replaces the pending set of the same row, so the two calls count as one
        // change.
        store->eraseRow("scores", "1");       // never written at all
        store->setRow("no such!", "k", "v");  // refused: the name would reach SQL
        store->setRow("a\"; DROP TABLE settings; --", "k", "v");
        // Neither refused table name adds to the count: 1 + 2 + 1 = 4.
        EXPECT_EQ(store->pendingCount(), 4u);  // Gold, two achievements, the erased score
        ASSERT_TRUE(store->endFrame());
        EXPECT_EQ(store->pendingCount(), 0u);
        store->setRow("achievements", "3", "1700000000");  // unchanged: nothing to write
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    {
        auto store = openAt(path);
        using Rows = std::vector<std::pair<std::string, std::string>>;
        // Rows come back ordered by key, although "3" was set before "1".
        EXPECT_EQ(store->rows("achievements"), (Rows{{"1", "1690000000"}, {"3", "1700000000"}}));
        EXPECT_TRUE(store->rows("scores").empty());
        EXPECT_TRUE(store->rows("no such!").empty());
        EXPECT_EQ(store->getInt("Gold"), 5);
        store->eraseRow("achievements", "1");
        store->flush();
    }
    // A third open shows that the erase reached the file and left the neighbouring row alone.
    auto store = openAt(path);
    std::string value;
    EXPECT_FALSE(store->getRow("achievements", "1", value));
    ASSERT_TRUE(store->getRow("achievements", "3", value));
    EXPECT_EQ(value, "1700000000");
}
