/*
 * Turns a device language code into one of three languages and picks folders, texts and table
 * positions by it, with English as the fallback throughout.
 */
#include "game/frame/Language.h"

Language LanguageFromCode(const std::string& code) {
    // The match is exact: a longer code such as "ko-KR" gives English.
    if (code == "ko") return Language::Korean;
    if (code == "ja") return Language::Japanese;
    return Language::English;
}

const char* LocalizedFolder(Language lang) {
    switch (lang) {
        case Language::Korean:
            return "ui_kor/";
        case Language::Japanese:
            return "ui_jpn/";
        case Language::English:
            break;
    }
    return "ui/";
}

std::string LocalizedPath(Language lang, const std::string& name) {
    // The folder brings the slash: Korean and "button_hacking.png" give
    // "ui_kor/button_hacking.png".
    return LocalizedFolder(lang) + name;
}

const char* PickText(Language lang, const char* english, const char* korean, const char* japanese) {
    switch (lang) {
        case Language::Korean:
            return korean;
        case Language::Japanese:
            return japanese;
        case Language::English:
            break;
    }
    return english;
}

// Spelled out case by case, so reordering the enum would not shift the entries of text tables.
int LanguageIndex(Language lang) {
    switch (lang) {
        case Language::Korean:
            return 1;
        case Language::Japanese:
            return 2;
        case Language::English:
            break;
    }
    return 0;
}
