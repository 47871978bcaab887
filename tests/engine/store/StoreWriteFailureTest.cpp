/*
 * Makes the disk fail under a store and checks that the save keeps its last good state while the
 * values set since then wait in memory. The stores are opened on the faultvfs file layer, and
 * inject switches its fault on and off, before the open or in the middle of play. onDisk,
 * readBytes and integrity go around that layer, so they can look at the real files while the fault
 * is on. Once the fault is cleared, the next permitted attempt has to write what was kept and
 * report that saving works again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "FaultVfs.h"
#include "StoreTestSupport.h"
#include "engine/store/Store.h"

using namespace eng;
using storetest::onDisk;
using storetest::TempDir;

namespace {

// The injected fault is shared by the whole process, so it has to be cleared even when an ASSERT
// leaves the test early. Declared before the store in each test, the guard is destroyed after it,
// and a store still open at the end closes with the fault as the test left it.
struct FaultGuard {
    ~FaultGuard() { faultvfs::inject(faultvfs::Fault::None); }
};

// With the interval of 0 each endFrame after a failure may try the disk again; a large one keeps
// frame ends from retrying within the test.
StoreOptions faulty(double retryInterval = 0) {
    StoreOptions options;
    options.vfs = faultvfs::name();
    options.retryInterval = retryInterval;
    return options;
}

TEST(StoreWriteFailure, OldSaveStaysIntactValuesAreKeptAndSavedOnceWritable) {
    struct Case {
        const char* what;
        faultvfs::Fault fault;
        const char* said;
    };
    const Case cases[] = {
        {"disk full", faultvfs::Fault::DiskFull, "disk full?"},
        {"read-only folder", faultvfs::Fault::ReadOnly, "read-only"},
        {"drive error", faultvfs::Fault::IoError, "disk error?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultGuard guard;
        TempDir dir;
        std::string path = dir.file("save.sqlite");
        OpenReport report;
        auto store = Store::open(path, report, faulty());
        ASSERT_TRUE(store) << report.message;
        std::vector<std::string> told;
        store->setProblemListener([&](const std::string& m) { told.push_back(m); });
        store->setFloat("Gold", 1);
        // This commit has to succeed: its Gold of 1 is the last good frame that the file is
        // compared with later.
        ASSERT_TRUE(store->endFrame());

        faultvfs::inject(c.fault);
        for (int frame = 2; frame <= 4; ++frame) {
            store->setFloat("Gold", static_cast<float>(frame));
            store->setInt("Frame", frame);
            EXPECT_FALSE(store->endFrame());
        }
        // Frames 2, 3 and 4 each have to reach the disk at least once, hence 3 or more.
        EXPECT_GE(faultvfs::refusedWrites(), 3) << "each frame end tried again";
        ASSERT_EQ(told.size(), 1u) << "told once per episode";
        EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("kept"), std::string::npos) << told[0];
        EXPECT_FALSE(store->isSaving());
        EXPECT_FALSE(store->lastError().empty());
        // The game goes on with what it set; the file still holds the last good frame.
        EXPECT_EQ(store->getFloat("Gold"), 4.0f);
        EXPECT_EQ(onDisk(path, "Gold"), "1.0");
        // Frame was first set while writes failed, so its key must be absent: no part of a failed
        // frame may show up in the file.
        EXPECT_FALSE(onDisk(path, "Frame"));
        EXPECT_EQ(storetest::integrity(path), "ok");

        faultvfs::inject(faultvfs::Fault::None);
        // Nothing new is set here; the frame end writes what was kept. Just the latest values
        // arrive, Gold 4 and Frame 4, not the frames in between.
        EXPECT_TRUE(store->endFrame());
        ASSERT_EQ(told.size(), 2u);
        EXPECT_NE(told[1].find("saved again"), std::string::npos) << told[1];
        EXPECT_TRUE(store->isSaving());
        EXPECT_EQ(onDisk(path, "Gold"), "4.0");
        EXPECT_EQ(onDisk(path, "Frame"), "4");

        // A second episode is told again.
        faultvfs::inject(c.fault);
        store->setInt("Frame", 5);
        EXPECT_FALSE(store->endFrame());
        // The three messages are the first failure, the recovery and the new failure; the recovery
        // is what allows a failure to be told again.
        EXPECT_EQ(told.size(), 3u);
    }
}

TEST(StoreWriteFailure, FrameEndsWaitBeforeRetryingButFlushDoesNot) {
    FaultGuard guard;
    TempDir dir;
    OpenReport report;
    auto store = Store::open(dir.file("save.sqlite"), report, faulty(3600));
    ASSERT_TRUE(store);
    faultvfs::inject(faultvfs::Fault::DiskFull);
    store->setInt("TouchCount", 1);
    EXPECT_FALSE(store->endFrame());
    // The failure above starts the wait. An unchanged count after the next frame end shows that
    // the disk was not even tried.
    int tries = faultvfs::refusedWrites();
    store->setInt("TouchCount", 2);
    EXPECT_FALSE(store->endFrame());
    EXPECT_EQ(faultvfs::refusedWrites(), tries) << "retried before the wait was over";
    faultvfs::inject(faultvfs::Fault::None);
    // The disk works again, but the wait still holds, so the frame end reports failure and the
    // value stays pending. flush ignores the wait and writes the latest value, 2.
    EXPECT_FALSE(store->endFrame());
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(onDisk(dir.file("save.sqlite"), "TouchCount"), "2");
}

TEST(StoreWriteFailure, ANewSaveThatCannotBeMadeLeavesNothingBehind) {
    FaultGuard guard;
    TempDir dir;
    // Set before the open, so the fault hits the creation of the save itself.
    faultvfs::inject(faultvfs::Fault::DiskFull);
    OpenReport report;
    EXPECT_FALSE(Store::open(dir.file("save.sqlite"), report, faulty()));
    EXPECT_EQ(report.outcome, OpenOutcome::Failed);
    EXPECT_NE(report.message.find("full"), std::string::npos) << report.message;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0)
        << "an empty save left to be taken for a damaged one next time";
}

TEST(StoreWriteFailure, TheLastSaveIsRetriedForAWhileAndWhatIsLostIsLogged) {
    FaultGuard guard;
    TempDir dir;
    storetest::LogCapture log;
    {
        OpenReport report;
        auto store = Store::open(dir.file("save.sqlite"), report, faulty(10));
        ASSERT_TRUE(store);
        store->setInt("TouchCount", 5);
        store->setFloat("Gold", 5);
        // The fault stays on past the end of the block, so the store's last attempt on closing
        // fails too and the loss is logged.
        faultvfs::inject(faultvfs::Fault::DiskFull);
        const auto start = std::chrono::steady_clock::now();
        // The call blocks for the full 0.35 seconds when nothing succeeds. It makes several
        // attempts in that time, although the retry interval of 10 is far longer.
        EXPECT_FALSE(store->flushRetrying(0.35));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
        EXPECT_GE(faultvfs::refusedWrites(), 3) << "tried again, not just waited";
        // The keys are listed in sorted order, not in the order they were set.
        EXPECT_EQ(store->pendingKeys(), (std::vector<std::string>{"Gold", "TouchCount"}));
    }
    EXPECT_TRUE(log.contains("are lost: Gold, TouchCount")) << "the closing store says what";
}

TEST(StoreWriteFailure, ASaveOnAReadOnlyFolderOrAFullDiskIsPlayedFromAndSavedOnceWritable) {
    struct Case {
        const char* what;
        faultvfs::Fault fault;
        const char* said;
        bool journal;  // a killed run left its last frame (GlobalGem = 12) in the journal
    };
    const Case cases[] = {
        {"read-only folder", faultvfs::Fault::ReadOnly, "cannot be written", false},
        {"full disk", faultvfs::Fault::DiskFull, "The disk is full", false},
        {"read-only folder, journal", faultvfs::Fault::ReadOnly, "cannot be written", true},
        {"full disk, journal", faultvfs::Fault::DiskFull, "The disk is full", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultGuard guard;
        TempDir dir;
        std::string path = dir.file("save.sqlite");
        StoreOptions options = faulty();
        {
            OpenReport report;
            auto store = Store::open(path, report, options);
            ASSERT_TRUE(store);
            store->setInt("GlobalGem", 10);
        }
        // The save itself holds 10 and the -wal beside it holds 12. The -shm file is just an index
        // that SQLite can rebuild from the -wal; removing it lets the check further down notice if
        // the store leaves one.
        if (c.journal) {
            storetest::writeIntoJournal(path,
                                        "UPDATE settings SET value = 12 WHERE key = 'GlobalGem'");
            ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
            std::filesystem::remove(path + "-shm");
        }
        std::string before = storetest::readBytes(path);
        // A missing file reads as an empty string, so in the cases without a journal this is
        // empty.
        std::string journal = storetest::readBytes(path + "-wal");

        faultvfs::inject(c.fault);  // the journal cannot be made or grown beside it
        OpenReport report;
        auto store = Store::open(path, report, options);
        // The open succeeds in spite of the fault: the save can be read, and the report's message
        // carries the warning.
        ASSERT_TRUE(store) << report.message;
        EXPECT_EQ(report.outcome, OpenOutcome::Opened);
        EXPECT_NE(report.message.find(c.said), std::string::npos) << report.message;
        EXPECT_EQ(store->getInt("GlobalGem"), c.journal ? 12 : 10)
            << "the killed run's last frame is read";
        EXPECT_FALSE(store->isSaving());
        std::vector<std::string> told;
        store->setProblemListener([&](const std::string& m) { told.push_back(m); });
        // Set while nothing can be written, this has to win over the 10 or 12 on disk once saving
        // works again.
        store->setInt("GlobalGem", 11);
        EXPECT_FALSE(store->endFrame());
        EXPECT_TRUE(told.empty()) << "already said when it was opened";
        EXPECT_EQ(storetest::readBytes(path), before);
        EXPECT_EQ(storetest::readBytes(path + "-wal"), journal) << "the journal is kept as it was";
        // The comparison of bytes cannot tell an empty journal from none, so existence is checked
        // separately.
        EXPECT_EQ(std::filesystem::exists(path + "-wal"), c.journal) << "an empty journal made";
        EXPECT_FALSE(std::filesystem::exists(path + "-shm")) << "a journal index left behind";

        faultvfs::inject(faultvfs::Fault::None);
        EXPECT_TRUE(store->endFrame());
        // The listener was set after the open and heard nothing of the failure, so the recovery is
        // its first message.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("saved again"), std::string::npos);
        EXPECT_EQ(onDisk(path, "GlobalGem"), "11");
    }
}

}  // namespace
