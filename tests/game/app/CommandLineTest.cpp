#include <gtest/gtest.h>

#include "game/app/CommandLine.h"

TEST(CommandLine, GoodFlags) {
    auto r =
        ParseCommandLine({"--lang", "ko", "--save", "/tmp/x.sqlite", "--fullscreen", "--mute"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.language, "ko");
    EXPECT_EQ(r.options.savePath, "/tmp/x.sqlite");
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_TRUE(r.options.mute);
    EXPECT_FALSE(r.options.help);

    auto eq = ParseCommandLine({"--lang=ja", "--lang=en", "--save=a b.sqlite", "--version"});
    ASSERT_TRUE(eq.ok()) << eq.error;
    EXPECT_EQ(eq.options.language, "en");  // the later one wins
    EXPECT_EQ(eq.options.savePath, "a b.sqlite");
    EXPECT_TRUE(eq.options.version);

    auto none = ParseCommandLine({});
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.options.language, "");  // the system's
    EXPECT_EQ(none.options.savePath, "");
}

TEST(CommandLine, BadFlagsGetOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--lang", "fr"}, {"--lang"},
        {"--save"},       {"--save="},
        {"--bogus"},      {"-x"},
        {"game.sav"},     {"--mute=yes"},
        {"--lang", "KO"}, {"--fullscreen", "--lang", ""},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, UsageListsEveryFlag) {
    const std::string usage = UsageText();
    for (const char* flag : {"--help", "--version", "--lang", "--save", "--fullscreen", "--mute"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}
