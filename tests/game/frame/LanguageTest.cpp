/*
 * Checks that a device's language code selects a Language, and that this in turn selects the
 * picture folder and the text. Codes match whole: "kor", the unsupported "fr" and an empty code
 * all fall back to English, whose pictures lie directly in ui/ without a language suffix.
 */
#include <gtest/gtest.h>

#include "game/frame/Language.h"

TEST(LanguageRule, DeviceCodeSelectsFolder) {
    struct Case {
        const char* code;
        Language lang;
        const char* path;
    };
    const Case cases[] = {
        {"ko", Language::Korean, "ui_kor/button_hacking.png"},
        {"ja", Language::Japanese, "ui_jpn/button_hacking.png"},
        {"en", Language::English, "ui/button_hacking.png"},
        {"fr", Language::English, "ui/button_hacking.png"},
        {"", Language::English, "ui/button_hacking.png"},
        {"kor", Language::English, "ui/button_hacking.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageFromCode(c.code), c.lang);
        EXPECT_EQ(LocalizedPath(LanguageFromCode(c.code), "button_hacking.png"), c.path);
    }
}

TEST(LanguageRule, SubfoldersAndTexts) {
    EXPECT_EQ(LocalizedPath(Language::Japanese, "event/button_no.png"),
              "ui_jpn/event/button_no.png");
    // The texts are passed in the order English, Korean, Japanese.
    EXPECT_STREQ(PickText(Language::English, "a", "b", "c"), "a");
    EXPECT_STREQ(PickText(Language::Korean, "a", "b", "c"), "b");
    EXPECT_STREQ(PickText(Language::Japanese, "a", "b", "c"), "c");
}
