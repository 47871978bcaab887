// The save as one portable file: what goes out comes back bit for bit, an import keeps a
// copy of the save it replaces, and a bad file or a running game changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "StoreTestSupport.h"
#include "engine/store/Portable.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;

namespace {

std::unique_ptr<Store> openAt(const std::string& path) {
    OpenReport report;
    auto store = Store::open(path, report);
    EXPECT_TRUE(store) << report.message;
    return store;
}

void fill(Store& s) {
    s.setBool("BGM", true);
    s.setInt("GlobalGem", -2147483647 - 1);
    s.setFloat("Gold", 5e22f);
    s.setFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    s.setDouble("EndTime", -0.0);
    s.setDouble("Far", std::numeric_limits<double>::infinity());
    s.setString("Name", "a b%c\n\td\x01 한국어");
    s.setRow("achievements", "3", "1790000000");
    s.setRow("scores", "1/0000000150", "1790000100");
    s.flush();
}

void expectFilled(const Store& s) {
    EXPECT_TRUE(s.getBool("BGM"));
    EXPECT_EQ(s.getInt("GlobalGem"), -2147483647 - 1);
    EXPECT_EQ(s.getFloat("Gold"), 5e22f);
    EXPECT_TRUE(std::isnan(s.getFloat("Nan")));
    EXPECT_TRUE(std::signbit(s.getDouble("EndTime")));
    EXPECT_EQ(s.getDouble("Far"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.getString("Name"), "a b%c\n\td\x01 한국어");
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(s.rows("achievements"), (Rows{{"3", "1790000000"}}));
    EXPECT_EQ(s.rows("scores"), (Rows{{"1/0000000150", "1790000100"}}));
}

TEST(Portable, AnExportedSaveImportsBackWholeOverAnotherAndTheOtherIsKept) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    fill(*openAt(save));
    PortableReport out = exportSave(save, file);
    ASSERT_TRUE(out.ok) << out.message;

    // A different game on another save: the import replaces it whole.
    const std::string other = dir.file("other.sqlite");
    {
        auto s = openAt(other);
        s->setInt("GlobalGem", 99);
        s->setInt("OnlyHere", 1);
        s->setRow("achievements", "1", "1");
        s->setRow("old_table", "k", "v");
        s->flush();
    }
    PortableReport in = importSave(other, file);
    ASSERT_TRUE(in.ok) << in.message;
    EXPECT_EQ(in.message.find('\n'), std::string::npos);
    {
        auto s = openAt(other);
        expectFilled(*s);
        EXPECT_FALSE(s->has("OnlyHere"));
        EXPECT_TRUE(s->rows("old_table").empty());
    }
    ASSERT_FALSE(in.keptAs.empty());
    auto kept = openAt(in.keptAs);
    EXPECT_EQ(kept->getInt("GlobalGem"), 99);
    EXPECT_EQ(kept->getInt("OnlyHere"), 1);

    // Onto no save at all: nothing to keep.
    const std::string fresh = dir.file("fresh.sqlite");
    in = importSave(fresh, file);
    ASSERT_TRUE(in.ok) << in.message;
    EXPECT_TRUE(in.keptAs.empty());
    expectFilled(*openAt(fresh));
}

TEST(Portable, ABadFileIsRefusedInOneLineAndTheSaveIsUntouched) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    fill(*openAt(save));
    ASSERT_TRUE(exportSave(save, file).ok);
    const std::string good = readBytes(file);
    {
        auto s = openAt(save);
        s->setInt("GlobalGem", 7);  // the save now differs from the file
    }

    // A newer format with a checksum that fits, so only the version refuses it.
    std::string newer = good;
    newer.replace(newer.find("format 1"), 8, "format 2");
    newer.erase(newer.rfind("checksum "));
    char sum[32];
    {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : newer) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        std::snprintf(sum, sizeof sum, "checksum %08x\n", c ^ 0xFFFFFFFFu);
    }
    newer += sum;

    std::string flipped = good;
    flipped[good.find("GlobalGem") + 2] ^= 0x20;
    std::string sqlite = readBytes(save);

    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"one byte changed", flipped, "checksum"},
        {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
        {"cut before the checksum's end", good.substr(0, good.size() - 3), "cut short"},
        {"empty", "", "not a QRN save export"},
        {"a save database itself", sqlite, "not a QRN save export"},
        {"someone else's text", "hello\nworld\n", "not a QRN save export"},
        {"a newer version", newer, "newer version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.bytes);
        PortableReport r = importSave(save, file);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 7);
    }
    PortableReport r = importSave(save, dir.file("no such file"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 7);
    EXPECT_FALSE(exportSave(dir.file("no save"), file).ok);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no save")));
}

TEST(Portable, BothRefuseWhileAGameRunsOnTheSave) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    fill(*openAt(save));
    ASSERT_TRUE(exportSave(save, file).ok);
    const std::string exported = readBytes(file);
    auto running = openAt(save);
    running->setInt("GlobalGem", 3);
    running->flush();

    PortableReport out = exportSave(save, dir.file("other.qrnsave"));
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("running"), std::string::npos) << out.message;
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.qrnsave")));
    PortableReport in = importSave(save, file);
    EXPECT_FALSE(in.ok);
    EXPECT_NE(in.message.find("running"), std::string::npos) << in.message;
    running.reset();
    EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 3);
}

TEST(Portable, AnExportNeverWritesThroughALinkPlantedAtItsTemporaryName) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    const std::string victim = dir.file("victim.txt");
    fill(*openAt(save));
    writeBytes(victim, "keep me");
    std::filesystem::create_symlink(victim, file + ".part");
    PortableReport out = exportSave(save, file);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(readBytes(victim), "keep me");
    EXPECT_EQ(readBytes(file).rfind("QRN portable save\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".part")));
}

}  // namespace

// A peer reads an exported file with the import's checks: every setting with its type and
// every row, and a single flipped byte is refused.
TEST(Portable, APeerReadsAnExportAndRefusesADamagedOne) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    fill(*openAt(save));
    ASSERT_TRUE(exportSave(save, file).ok);
    std::string bytes = readBytes(file);
    PortableSave read;
    ASSERT_EQ(readPortable(bytes, read), "");
    EXPECT_EQ(std::get<int>(read.settings.at("GlobalGem")), -2147483647 - 1);
    EXPECT_EQ(std::get<float>(read.settings.at("Gold")), 5e22f);
    EXPECT_EQ(std::get<std::string>(read.settings.at("Name")), "a b%c\n\td\x01 한국어");
    EXPECT_EQ(read.tables.at("scores").at("1/0000000150"), "1790000100");
    bytes[bytes.find("GlobalGem")] = 'g';
    EXPECT_EQ(readPortable(bytes, read), "it is damaged (the checksum does not match)");
    EXPECT_EQ(readPortable("not a save", read), "it is not a QRN save export");
}
