/*
 * Checks how a message is fitted into a box: the home folder becomes "~", then the text is wrapped
 * at a given width. Lines break at spaces, a long path breaks after a slash, and a piece still too
 * long is cut at the width.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/MessageText.h"

namespace {

TEST(MessageText, TheHomeFolderIsShortenedAndLinesAreWrapped) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Short.", "Short."},
        {"In /home/ann/save.sqlite, /home/ann", "In ~/save.sqlite, ~"},
        {"Not /home/anna/save.sqlite", "Not /home/anna/save.sqlite"},
        {"one two three four five six", "one two three four five\nsix"},
        {"kept\n\nbreaks", "kept\n\nbreaks"},
        {"at /home/ann/.local/share/QRN/qrn/save.sqlite.damaged-20261224-120000 now",
         "at ~/.local/share/QRN/qrn/\nsave.sqlite.damaged-202612\n24-120000 now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::messageBoxText(c.text, 26, "/home/ann/"), c.shown);
    }
}

TEST(MessageText, NoLineIsLongerThanAsked) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word" + std::string(i % 7, 'x') + " /a/b/c" + std::to_string(i);
    std::istringstream lines(eng::messageBoxText(text, 30, "/nowhere"));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 30u) << line;
    // Without this, text that came back empty would pass, as the loop would check no line.
    EXPECT_GT(count, 10);
}

}  // namespace
