// A recorded session is on disk up to its last finished frame: a session killed at any
// moment replays to where it was (its touches included).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/testing/SessionRecorder.h"

namespace {

int CountLines(const std::string& path, const std::string& start) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.rfind(start, 0) == 0;
    return n;
}

TEST(SessionRecorder, EveryFinishedFrameIsOnDiskAtOnce) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) /
                              ("qrn-record-" + std::to_string(::getpid()) + ".scn"))
                                 .string();
    eng::Harness h;
    ASSERT_TRUE(h.ok());
    eng::SessionRecorder recorder(path, nullptr);
    ASSERT_TRUE(recorder.ok());
    recorder.launched(h.context());
    for (int frame = 1; frame <= 7; ++frame) {
        if (frame == 5) h.director().input().touchBegan(0, {100, 200});
        recorder.frameStep(1.0 / 60);
        recorder.frameDone();
        // Read while the recorder still runs, as after a kill.
        EXPECT_EQ(CountLines(path, "frame "), frame);
    }
    EXPECT_EQ(CountLines(path, "down 100 200"), 1);
    std::filesystem::remove(path);
}

}  // namespace
