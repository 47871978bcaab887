#pragma once
// Text for a message box: the home folder shown as "~" and lines wrapped, so a message
// that names a deep path still fits a small screen. Message boxes do not wrap by themselves.
#include <string>

namespace eng {

// `home` is the folder shown as "~" ("" = $HOME). Existing line breaks are kept; a word
// longer than a line (a path) is broken after a '/' where it can be.
std::string messageBoxText(const std::string& text, size_t columns = 60,
                           const std::string& home = "");

}  // namespace eng
