// The scenario language's texts and fingers: what a line means before anything runs.
#include <gtest/gtest.h>

#include "Script.h"

namespace {

// Without quotes the text is taken as written. Inside quotes, spaces are kept and a backslash
// escapes a quote, a backslash or an n for a newline. A missing closing quote, or anything after
// it, is refused.
TEST(ScenarioScript, QuotedTextsKeepTheirSpacesAndTheirHashes) {
    const struct {
        const char* written;
        const char* text;  // null: refused
    } cases[] = {
        {"#4", "#4"},
        {"\"#4  \"", "#4  "},
        {"\"  two words \"", "  two words "},
        {"\"say \\\"hi\\\"\"", "say \"hi\""},
        {"\"back\\\\slash\"", "back\\slash"},
        {"\"two\\nlines\"", "two\nlines"},
        {"\"\"", ""},
        {"\"open", nullptr},
        {"\"closed\" extra", nullptr},
    };
    for (const auto& c : cases) {
        std::string text, error;
        const bool ok = StepText(c.written, text, error);
        EXPECT_EQ(ok, c.text != nullptr) << c.written;
        // A refused text must come with an error message, so that the script's writer learns why.
        if (ok && c.text) {
            EXPECT_EQ(text, c.text) << c.written;
        } else {
            EXPECT_FALSE(error.empty()) << c.written;
        }
    }
    // A "# " inside quotes is text, outside it starts a comment.
    ParsedScript s = ParseScript("expect label \"# 5 \" # the counter\n");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.steps.size(), 1u);
    // The quotes are still in place after parsing; StepText is what takes them off.
    EXPECT_EQ(s.steps[0].rest, "label \"# 5 \"");
}

// A finger is a whole number from 0 to 9 and may be left out: 9 passes, while 10, -1 and 1.5 do
// not. For the monkey, a negative or enormous first number, a second number of 0 and a negative
// third are refused.
TEST(ScenarioScript, FingersAndMonkeysAreCheckedBeforeAnythingRuns) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"down 10 20", true},        {"down 10 20 0", true},    {"move 10 20 9", true},
        {"up 10 20 3", true},        {"down 10 20 10", false},  {"down 10 20 -1", false},
        {"up 10 20 1.5", false},     {"down 10 20 1 2", false}, {"monkey 3600", true},
        {"monkey 60 8 12345", true}, {"monkey 60 0", false},    {"monkey 60 4 -2", false},
        {"monkey -1", false},        {"monkey 1e9", false},     {"check", true},
        {"check now", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScript(c.line).ok(), c.ok) << c.line;
}

}  // namespace
