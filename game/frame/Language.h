#pragma once
// The game's three languages and the one rule that picks localized pictures and texts.
// The device language is read once per scene, when the scene is constructed.
#include <string>

enum class Language { English, Korean, Japanese };

// "ko" gives Korean, "ja" Japanese, every other code (including "") English.
Language LanguageFromCode(const std::string& code);

// The folder of a localized picture: "ui_kor/", "ui_jpn/" or "ui/".
const char* LocalizedFolder(Language lang);

// A localized picture's path: the language's folder followed by `name`, which is the
// picture's path inside the folder ("button_hacking.png", "event/button_no.png").
std::string LocalizedPath(Language lang, const std::string& name);

// A text built in code, in the player's language.
const char* PickText(Language lang, const char* english, const char* korean, const char* japanese);

// 0 English, 1 Korean, 2 Japanese: where a language's entry stands in a table of texts.
int LanguageIndex(Language lang);
