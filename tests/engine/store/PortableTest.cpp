// The save as one portable file: what goes out comes back bit for bit, an import keeps a
// copy of the save it replaces, and a bad file or a running game changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "FaultVfs.h"
#include "StoreTestSupport.h"
#include "engine/store/Portable.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::openAt;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;

namespace {

// `body` with the checksum line an export ends with.
std::string withChecksum(const std::string& body) {
    // A CRC-32 worked out bit by bit, lowest bit first, over all the text before the checksum
    // line. It starts from all ones and is inverted at the end, so an empty body gives 00000000.
    // Computing it here, apart from the engine, lets a test build a file that is wrong in content
    // while its checksum fits.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : body) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "checksum %08x\n", c ^ 0xFFFFFFFFu);
    return body + sum;
}

// Values that a text format loses easily: the smallest int, a float that needs an exponent, NaN,
// minus zero, infinity, and a string with a space, a percent sign, control characters and Korean.
// expectFilled must change along with this.
void fill(Store& s) {
    s.setBool("BGM", true);
    // Written as a subtraction because 2147483648 does not fit in an int before the minus is
    // applied.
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
    // NaN is not equal to itself, and minus zero equals zero, so neither this nor the next check
    // can use EXPECT_EQ.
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
    // The store returned here lives only until the end of the statement. It has to be closed by
    // then, as an export refuses a save that is in use.
    fill(*openAt(save));
    PortableReport out = exportSave(save, file);
    ASSERT_TRUE(out.ok) << out.message;

    // A different game on another save: the import replaces it whole.
    const std::string other = dir.file("other.sqlite");
    {
        auto s = openAt(other);
        // GlobalGem is in the file too and must be overwritten; OnlyHere and old_table are not,
        // and must vanish. A merge instead of a replacement would leave them.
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
    // The kept copy is a save in its own right, opened like any other, with the values from before
    // the import.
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
        // The file holds the smallest int for this key, so a partly applied import would show as
        // something other than 7. It is read back from disk after each case.
        s->setInt("GlobalGem", 7);  // the save now differs from the file
    }

    // A newer format with a checksum that fits, so only the version refuses it.
    std::string newer = good;
    newer.replace(newer.find("format 1"), 8, "format 2");
    // The old checksum line is cut off and a fresh one computed over the changed body. Without
    // that the file would be refused for its checksum and the version would go untested.
    newer = withChecksum(newer.erase(newer.rfind("checksum ")));
    // Lines that no export writes, in a file whose checksum fits.
    const std::string head = "QRN portable save\nformat 1\n";

    std::string flipped = good;
    // Flipping this bit turns the "o" of GlobalGem into "O". The line still reads as a proper
    // setting, which leaves the checksum as the only thing that can catch it.
    flipped[good.find("GlobalGem") + 2] ^= 0x20;
    std::string sqlite = readBytes(save);

    // A file that lost its last 3 bytes still has part of its checksum, and must be called cut
    // short, not mismatched. The doubled space in "setting  int 1" is what makes the key empty.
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
        {"a setting twice", withChecksum(head + "setting Gold float 1\nsetting Gold float 2\n"),
         "a setting twice"},
        {"an empty key", withChecksum(head + "setting  int 1\n"), "damaged (line 3)"},
        {"a bool neither true nor false", withChecksum(head + "setting BGM bool yes\n"),
         "damaged (line 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is overwritten for each case, so each import sees just these bytes.
        writeBytes(file, c.bytes);
        PortableReport r = importSave(save, file);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 7);
    }
    // Not files at all: said so at once (a pipe with no writer would wait forever).
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    for (const auto& [path, says] : {std::pair{dir.file("no such file"), "no such file"},
                                     std::pair{dir.file("pipe"), "not a regular file"},
                                     std::pair{dir.file("folder"), "a folder"}}) {
        SCOPED_TRACE(path);
        PortableReport r = importSave(save, path);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(says), std::string::npos) << r.message;
    }
    EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 7);
    // Opening a database for writing can create it, so exporting from a path with no save must
    // fail without leaving one there.
    EXPECT_FALSE(exportSave(dir.file("no save"), file).ok);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no save")));
}

TEST(Portable, BothRefuseWhileAGameRunsOnTheSave) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    fill(*openAt(save));
    ASSERT_TRUE(exportSave(save, file).ok);
    const std::string exported = readBytes(file);
    // Held open across both calls: this is the running game they have to notice.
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
    // Closed before the save is opened again. The 3 was written after the export, so finding it
    // shows that the file's value never replaced it.
    running.reset();
    EXPECT_EQ(openAt(save)->getInt("GlobalGem"), 3);
}

TEST(Portable, AnExportNeverWritesThroughALinkPlantedAtItsTemporaryName) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    const std::string victim = dir.file("victim.txt");
    fill(*openAt(save));
    writeBytes(victim, "keep me");
    // The export writes under this name before the file gets its final one. The link must be
    // replaced and not followed, and the export must still succeed.
    std::filesystem::create_symlink(victim, file + ".part");
    PortableReport out = exportSave(save, file);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(readBytes(victim), "keep me");
    EXPECT_EQ(readBytes(file).rfind("QRN portable save\n", 0), 0u);
    // symlink_status looks at the link itself, so a leftover link would be found whatever it
    // points to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".part")));
}

// Every file beside the save with its bytes.
std::map<std::string, std::string> filesIn(const TempDir& dir) {
    // Keyed by name, as a directory is listed in no fixed order; two maps are then equal only if
    // the same files hold the same bytes.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        out[e.path().filename().string()] = readBytes(e.path().string());
    return out;
}

TEST(Portable, AnExportOnlyReads) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite");
    // Four sessions fill all three backups, so one more rotation would change their bytes.
    for (int i = 0; i < 4; ++i) storetest::session(save, static_cast<float>(i));
    const auto before = filesIn(dir);
    ASSERT_TRUE(before.count("save.sqlite.backup3"));
    for (int i = 0; i < 3; ++i) {
        // Written to the parent folder, because an export beside the save would itself appear in
        // filesIn.
        PortableReport out = exportSave(save, dir.path() + "/../export-" + std::to_string(i));
        ASSERT_TRUE(out.ok) << out.message;
        std::filesystem::remove(dir.path() + "/../export-" + std::to_string(i));
    }
    EXPECT_EQ(filesIn(dir), before) << "the backups were rotated";
}

TEST(Portable, ExportingASaveThatCannotBeReadSaysWhatWasExported) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    storetest::session(save, 40);
    storetest::session(save, 50);  // backup 1 holds Gold = 40
    // No longer a database at all, so the value 50 is lost and only backup 1 with its 40 is left.
    writeBytes(save, std::string(8192, 'x'));
    PortableReport out = exportSave(save, file);
    ASSERT_TRUE(out.ok) << out.message;
    EXPECT_EQ(out.message.rfind("Exported the backup " + save + ".backup1 to " + file, 0), 0u)
        << out.message;
    EXPECT_NE(out.message.find("moved aside"), std::string::npos) << out.message;
    // 4e+01 is 40, the backup's value, in the form the export gives floats.
    EXPECT_NE(readBytes(file).find("setting Gold float 4e+01\n"), std::string::npos)
        << readBytes(file);

    // With no good backup there is nothing of the game to export.
    TempDir other;
    const std::string lone = other.file("save.sqlite");
    // A first session has no earlier save to copy, so this one has no backup to fall back on.
    storetest::session(lone, 40);
    writeBytes(lone, std::string(8192, 'x'));
    out = exportSave(lone, other.file("game.qrnsave"));
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.message.find("Nothing was written."), std::string::npos) << out.message;
    EXPECT_FALSE(std::filesystem::exists(other.file("game.qrnsave")));
}

TEST(Portable, AnImportThatFailsOnAFullDiskLeavesEverythingAsItWas) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    {
        auto s = openAt(dir.file("other.sqlite"));
        s->setInt("GlobalGem", 99);
    }
    ASSERT_TRUE(exportSave(dir.file("other.sqlite"), file).ok);
    for (int i = 0; i < 3; ++i) storetest::session(save, 40);
    const auto before = filesIn(dir);

    StoreOptions options;
    // Calling name() also registers the VFS, which must happen before a store is opened with it.
    options.vfs = faultvfs::name();
    // The copy of the old save can still be written while the import's own transaction fails. That
    // puts the failure after the copy was made, the point where a stray file could be left behind.
    faultvfs::inject(faultvfs::Fault::JournalFull);
    PortableReport in = importSave(save, file, options);
    // Lifted before anything else is opened, since the fault would outlast this test.
    faultvfs::inject(faultvfs::Fault::None);
    EXPECT_FALSE(in.ok);
    EXPECT_NE(in.message.find("The save was not changed."), std::string::npos) << in.message;
    EXPECT_EQ(in.keptAs, "");
    auto after = filesIn(dir);
    after.erase("save.sqlite-wal");  // SQLite's own, emptied at the next close
    after.erase("save.sqlite-shm");
    // The copy made for keeping must be gone again and the backups must not have moved, which fits
    // the empty keptAs above.
    EXPECT_EQ(after, before);
    EXPECT_EQ(openAt(save)->getFloat("Gold"), 40.0f);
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
    // An empty string means success; otherwise the text is the reason for refusing.
    ASSERT_EQ(readPortable(bytes, read), "");
    // std::get throws if the setting came back as another type, so these lines check the type
    // along with the value.
    EXPECT_EQ(std::get<int>(read.settings.at("GlobalGem")), -2147483647 - 1);
    EXPECT_EQ(std::get<float>(read.settings.at("Gold")), 5e22f);
    EXPECT_EQ(std::get<std::string>(read.settings.at("Name")), "a b%c\n\td\x01 한국어");
    EXPECT_EQ(read.tables.at("scores").at("1/0000000150"), "1790000100");
    bytes[bytes.find("GlobalGem")] = 'g';
    EXPECT_EQ(readPortable(bytes, read), "it is damaged (the checksum does not match)");
    EXPECT_EQ(readPortable("not a save", read), "it is not a QRN save export");
}

TEST(Portable, TheRunningGamesOwnSaveExportsTheSameFileAndImportsInPlace) {
    TempDir dir;
    const std::string save = dir.file("save.sqlite"), file = dir.file("game.qrnsave");
    const std::string running = dir.file("running.qrnsave"), bad = dir.file("bad.qrnsave");
    fill(*openAt(save));
    ASSERT_TRUE(exportSave(save, file).ok);

    auto game = openAt(dir.file("game.sqlite"));
    game->setInt("GlobalGem", 7);
    game->flush();
    // A damaged file: refused with its reason, the running save as it was.
    std::string bytes = readBytes(file);
    // Changes one bit in the middle of the file, leaving its length and its checksum line as they
    // were.
    bytes[bytes.size() / 2] ^= 1;
    writeBytes(bad, bytes);
    PortableReport in = importIntoRunningSave(*game, bad);
    EXPECT_FALSE(in.ok);
    // The reason is compared whole, whereas the tests above only search the longer message for a
    // phrase.
    EXPECT_EQ(in.reason, "it is damaged (the checksum does not match)");
    EXPECT_EQ(game->getInt("GlobalGem"), 7);
    EXPECT_TRUE(in.keptAs.empty());

    // A good one: in place in the open store and on disk, the replaced save kept.
    in = importIntoRunningSave(*game, file);
    ASSERT_TRUE(in.ok) << in.message;
    expectFilled(*game);
    ASSERT_FALSE(in.keptAs.empty());
    // The copy holds the 7 from just before this import, even though the store was open all the
    // while.
    EXPECT_EQ(openAt(in.keptAs)->getInt("GlobalGem"), 7);
    // Exported back from the running store: the very file the command wrote.
    PortableReport out = exportRunningSave(*game, running);
    ASSERT_TRUE(out.ok) << out.message;
    // Equal only if the export depends on the contents alone: not on the save's path, on the time,
    // or on whether a game has it open.
    EXPECT_EQ(readBytes(running), readBytes(file));
    // Closed first so that the last check reads what reached the disk, not what the open store
    // holds in memory.
    game.reset();
    expectFilled(*openAt(dir.file("game.sqlite")));
}
