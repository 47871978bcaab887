// The player's restore: listing the backups and putting one back in the save's place.
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "engine/store/Backups.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::readBytes;
using storetest::session;
using storetest::TempDir;

namespace {

// Three sessions (backup1 holds 200, backup2 100), then a run killed with 999 still in
// its journal.
std::string crashedSave(const TempDir& dir) {
    // The last finished session wrote 300, so 999 can only come from the journal and 300 only from
    // the save file itself. Each source has its own number, which tells the tests below where a
    // value was read from.
    return storetest::crashedSave(dir, {100, 200, 300},
                                  "UPDATE settings SET value = 999.0 WHERE key = 'Gold'");
}

TEST(Backups, AreListedWithTheirDatesAndValues) {
    TempDir dir;
    std::string path = crashedSave(dir);
    // A backup that cannot be read is still listed, marked unusable with its reason, and does not
    // hide the others.
    storetest::writeBytes(path + ".backup3", "not a save");
    auto list = listBackups(path);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].numbers["Gold"], 200);
    EXPECT_EQ(list[1].numbers["Gold"], 100);
    // Backups come newest first, and their numbers start at 1 where the list's index starts at 0.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(list[i].usable);
        EXPECT_EQ(list[i].number, i + 1);
        // Ten minutes of slack for a slow run; a date left at zero would still fail.
        EXPECT_GT(list[i].madeAt, std::time(nullptr) - 600);
    }
    EXPECT_FALSE(list[2].usable);
    EXPECT_EQ(list[2].problem, "it is not a QRN save file");
    EXPECT_TRUE(listBackups(dir.file("none.sqlite")).empty());
}

TEST(Backups, ARestoreSetsTheSaveAndItsJournalAsideSoNothingOfItIsReplayed) {
    TempDir dir;
    std::string path = crashedSave(dir);
    // Taken before the restore, as these bytes are later compared with the files set aside.
    std::string save = readBytes(path), journal = readBytes(path + "-wal");

    RestoreReport r = restoreBackup(path, 2);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(r.message.find("backup 2"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(r.setAside), std::string::npos) << r.message;
    // The save and its journal move together under the new name, so the 999 can still be recovered
    // from the pair. A -wal left at the old path could be taken by SQLite for the restored file's
    // own.
    EXPECT_EQ(readBytes(r.setAside), save);
    EXPECT_EQ(readBytes(r.setAside + "-wal"), journal);
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));

    OpenReport report;
    auto store = Store::open(path, report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, OpenOutcome::Opened);
    // 100 is what backup 2 holds; 300 would mean the old save stayed, 999 that its journal was
    // replayed.
    EXPECT_EQ(store->getFloat("Gold"), 100.0f);
}

TEST(Backups, ARestoreThatCannotBeDoneChangesNothing) {
    TempDir dir;
    std::string path = crashedSave(dir);
    storetest::writeBytes(path + ".backup3", "not a save");
    std::string save = readBytes(path), journal = readBytes(path + "-wal");
    struct Case {
        int number;
        const char* said;
    };
    // Number 4 does not exist, while 3 exists but holds junk: two different refusals, each with
    // its own words.
    for (const Case& c : {Case{4, "There is no backup 4"}, Case{3, "cannot be used"}}) {
        RestoreReport r = restoreBackup(path, c.number);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.said), std::string::npos) << r.message;
        // Bytes are compared before the block below opens the store, because opening can itself
        // change the save and its journal.
        EXPECT_TRUE(readBytes(path) == save && readBytes(path + "-wal") == journal);
    }
    {
        OpenReport report;
        // Opening replays the journal, hence the 999 expected below. The store stays open across
        // the restore, which is what must make it refuse.
        auto running = Store::open(path, report);
        ASSERT_TRUE(running);
        RestoreReport r = restoreBackup(path, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("quit it first"), std::string::npos) << r.message;
        EXPECT_EQ(running->getFloat("Gold"), 999.0f);
    }
    RestoreReport none = restoreBackup(dir.file("nothing.sqlite"), 1);
    EXPECT_FALSE(none.ok);
    // A failed restore must not leave an empty save behind at a path that had none.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nothing.sqlite")));
    EXPECT_EQ(storetest::onDisk(path, "Gold"), "999.0") << "the save is as the killed run left it";
}

}  // namespace
