/*
 * Checks how an argument list becomes options or an error, that the usage text names the flags,
 * and how the backup command lists and restores saves. The parsing tests pass a list of strings
 * and read back ok, error and options. The backup test fills the options by hand instead and works
 * on a real save in a temporary directory, catching the command's output in temporary files. Its
 * steps depend on each other: the save is opened three times to gather backups, listed, restored,
 * and then held open so that the last run is refused.
 */
#include <gtest/gtest.h>

#include "../../engine/support/TempDir.h"
#include "engine/store/Store.h"
#include "game/app/CommandLine.h"

TEST(CommandLine, GoodFlags) {
    auto r = ParseCommandLine({"--lang", "ko", "--save", "/tmp/x.sqlite", "--fullscreen", "--mute",
                               "--record", "/tmp/session.scn"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.language, "ko");
    EXPECT_EQ(r.options.savePath, "/tmp/x.sqlite");
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_TRUE(r.options.mute);
    EXPECT_EQ(r.options.recordPath, "/tmp/session.scn");
    EXPECT_FALSE(r.options.help);

    // Arguments arrive already split, so the space inside "a b.sqlite" belongs to the value and
    // must survive.
    auto eq = ParseCommandLine({"--lang=ja", "--lang=en", "--save=a b.sqlite", "--version"});
    ASSERT_TRUE(eq.ok()) << eq.error;
    EXPECT_EQ(eq.options.language, "en");  // the later one wins
    EXPECT_EQ(eq.options.savePath, "a b.sqlite");
    EXPECT_TRUE(eq.options.version);

    // Language codes are accepted in either case but stored in lower case, so KO ends up as ko.
    auto upper = ParseCommandLine({"--lang", "KO"});
    ASSERT_TRUE(upper.ok()) << upper.error;
    EXPECT_EQ(upper.options.language, "ko");

    // The number after --restore-backup is optional. Here another flag follows, so it must not be
    // taken as the value, and backupNumber stays 0.
    auto list = ParseCommandLine({"--restore-backup", "--save", "s.sqlite"});
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_TRUE(list.options.restoreBackup);
    EXPECT_EQ(list.options.backupNumber, 0);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--restore-backup", "2"}, {"--restore-backup=2"}}) {
        auto two = ParseCommandLine(args);
        ASSERT_TRUE(two.ok()) << two.error;
        EXPECT_EQ(two.options.backupNumber, 2);
    }

    auto exported = ParseCommandLine({"--export-save", "out.qrnsave", "--save=s.sqlite"});
    ASSERT_TRUE(exported.ok()) << exported.error;
    EXPECT_EQ(exported.options.exportPath, "out.qrnsave");
    auto online = ParseCommandLine({"--server", "https://qrn.example.org", "--link=K7QM-3XWP"});
    ASSERT_TRUE(online.ok()) << online.error;
    EXPECT_EQ(online.options.serverUrl, "https://qrn.example.org");
    EXPECT_EQ(online.options.linkCode, "K7QM-3XWP");
    // A name as the service keeps it: spaces at its ends dropped, letters of any script.
    for (const auto& [args, name] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--name", "Kim"}, "Kim"},
             {{"--name=  Big Boss  "}, "Big Boss"},
             {{"--name", "\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98"},
              "\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98"},
             {{"--name", std::string(20, 'x')}, std::string(20, 'x')},
             {{"--name", "a", "--name", "<b>&'"}, "<b>&'"}}) {
        // Spaces inside a name stay, markup characters pass unchanged, and 20 characters is the
        // longest accepted length; the bad list below has 21.
        auto named = ParseCommandLine(args);
        ASSERT_TRUE(named.ok()) << named.error;
        EXPECT_EQ(named.options.playerName, name);
    }
    auto imported = ParseCommandLine({"--import-save=in.qrnsave"});
    ASSERT_TRUE(imported.ok()) << imported.error;
    EXPECT_EQ(imported.options.importPath, "in.qrnsave");

    auto none = ParseCommandLine({});
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.options.language, "");  // the system's
    EXPECT_EQ(none.options.savePath, "");
}

TEST(CommandLine, BadFlagsGetOneLine) {
    // Each list must fail as a whole, even when a valid flag such as --fullscreen comes first. An
    // explicit backup number of 0 is refused, since 0 is what the options hold when no number was
    // given. Export and import exclude each other, and a server address without a scheme is
    // refused just like one with ftp.
    const std::vector<std::vector<std::string>> bad = {
        {"--lang", "fr"},
        {"--lang"},
        {"--save"},
        {"--save="},
        {"--record"},
        {"--record="},
        {"--bogus"},
        {"-x"},
        {"game.sav"},
        {"--mute=yes"},
        {"--fullscreen", "--lang", ""},
        {"--restore-backup", "x"},
        {"--restore-backup=0"},
        {"--export-save"},
        {"--import-save="},
        {"--export-save", "a", "--import-save", "b"},
        {"--server", "ftp://x"},
        {"--server=127.0.0.1:8787"},
        {"--server"},
        {"--link="},
        {"--name"},
        {"--name="},
        {"--name", "   "},
        {"--name", std::string(21, 'x')},
        {"--name", "tab\there"},
        {"--name", "line\nbreak"},
        {"--name", "\xff\xfe"},               // not UTF-8
        {"--name", "evil\xe2\x80\xaeright"},  // a direction-changing mark
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_FALSE(r.ok());
        // This matters for the name holding a line break: the message must stay on one line
        // whatever was typed.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    // What the player typed is cut and shown printable.
    auto longOne = ParseCommandLine({"--lang", std::string(5000, 'x') + "\x1b[2J"});
    // The limit covers the whole message, its fixed words included, although the value alone has
    // over 5000 characters.
    EXPECT_LT(longOne.error.size(), 80u) << longOne.error;
    EXPECT_EQ(longOne.error.find('\x1b'), std::string::npos);
}

TEST(CommandLine, UsageListsEveryFlag) {
    const std::string usage = UsageText();
    // This list is kept by hand, so a new flag is checked here once it is added.
    for (const char* flag :
         {"--help", "--version", "--lang", "--save", "--fullscreen", "--mute", "--restore-backup",
          "--record", "--export-save", "--import-save", "--server", "--link", "--name"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// Reads what a FILE* got.
struct Captured {
    std::FILE* f = std::tmpfile();
    // Closing a stream from tmpfile also deletes its file, so nothing is left on disk.
    ~Captured() { std::fclose(f); }
    std::string text() {
        // Rewinding first makes the written text readable and lets text() be called twice on the
        // same stream, as the failure messages do.
        std::rewind(f);
        std::string out;
        for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
        return out;
    }
};

TEST(CommandLine, RestoreBackupListsThenRestores) {
    eng::test::TempDir dir;
    const std::string save = dir.file("save.sqlite");
    // Each pass closes its store before the next one opens the save. After three passes the save
    // holds 300, backup 1 holds 200 and backup 2 holds 100.
    for (float gold : {100.0f, 200.0f, 300.0f}) {
        eng::OpenReport report;
        auto store = eng::Store::open(save, report);
        ASSERT_TRUE(store) << report.message;
        store->setFloat("Gold", gold);
    }
    CommandLine o;
    o.savePath = save;
    o.restoreBackup = true;
    {
        Captured out, err;
        EXPECT_EQ(RunBackupCommand(o, out.f, err.f), 0);
        const std::string text = out.text();
        EXPECT_NE(text.find("  1  "), std::string::npos) << text;
        // The line break in the pattern keeps 200 from matching the start of a longer figure such
        // as 2000.
        EXPECT_NE(text.find("gold 200\n"), std::string::npos) << text;
        EXPECT_NE(text.find("gold 100\n"), std::string::npos) << text;
    }
    o.backupNumber = 2;
    {
        Captured out, err;
        EXPECT_EQ(RunBackupCommand(o, out.f, err.f), 0);
        EXPECT_NE(out.text().find("backup 2"), std::string::npos) << out.text();
    }
    eng::OpenReport report;
    // This store stays open to the end of the test, which is what makes the next command fail.
    auto store = eng::Store::open(save, report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(store->getFloat("Gold"), 100.0f);
    o.backupNumber = 3;
    Captured out, err;
    EXPECT_EQ(RunBackupCommand(o, out.f, err.f), 1) << "refused while the game runs on it";
    EXPECT_NE(err.text().find("quit it first"), std::string::npos) << err.text();
}
