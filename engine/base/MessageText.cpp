/*
 * Shortens the home folder in a message first, then wraps what is left, so the width is counted on
 * the text as shown. Each existing line is wrapped by itself: it is split at spaces, overlong
 * words are cut into pieces, and the pieces are packed greedily into lines.
 */
#include "engine/base/MessageText.h"

#include <cstdlib>
#include <vector>

namespace eng {
namespace {

std::string shortenHome(const std::string& text, std::string home) {
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // An unset home or the root folder alone would match far too much, so the text stays as it is.
    if (home.size() <= 1) return text;
    std::string out;
    for (size_t at = 0;;) {
        size_t found = text.find(home, at);
        // Only the folder itself, not a longer name that starts the same way.
        while (found != std::string::npos && found + home.size() < text.size() &&
               text[found + home.size()] != '/')
            found = text.find(home, found + 1);
        if (found == std::string::npos) return out + text.substr(at);
        out += text.substr(at, found - at) + "~";
        at = found + home.size();
    }
}

// Pieces of a word no longer than `columns`, cut after a '/' where there is one.
std::vector<std::string> pieces(const std::string& word, size_t columns) {
    std::vector<std::string> out;
    size_t at = 0;
    while (word.size() - at > columns) {
        // Looks for the last '/' inside the window and keeps it at the end of the piece. With 4
        // columns "ab/cdefg" gives "ab/", "cdef" and "g": the second window has no '/' of its own,
        // so it is cut at full width.
        size_t cut = word.rfind('/', at + columns - 1);
        cut = (cut == std::string::npos || cut < at) ? at + columns : cut + 1;
        out.push_back(word.substr(at, cut - at));
        at = cut;
    }
    out.push_back(word.substr(at));
    return out;
}

void wrapLine(const std::string& line, size_t columns, std::string& out) {
    std::string current;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        for (const std::string& piece : pieces(line.substr(at, end - at), columns)) {
            // The 1 is the joining space. Two neighbouring pieces of one word always exceed the
            // width together, so no space ever lands inside a cut path.
            if (!current.empty() && current.size() + 1 + piece.size() > columns) {
                out += current + "\n";
                current.clear();
            }
            current += (current.empty() ? "" : " ") + piece;
        }
        at = end + 1;
    }
    out += current;
}

}  // namespace

std::string messageBoxText(const std::string& text, size_t columns, const std::string& home) {
    const char* env = std::getenv("HOME");
    std::string shortened = shortenHome(text, home.empty() && env ? env : home);
    // Zero means no wrapping, and must stop here: pieces() could loop without advancing.
    if (columns == 0) return shortened;
    std::string out;
    size_t at = 0;
    for (;;) {
        size_t end = shortened.find('\n', at);
        wrapLine(shortened.substr(at, end == std::string::npos ? std::string::npos : end - at),
                 columns, out);
        if (end == std::string::npos) return out;
        out += "\n";
        at = end + 1;
    }
}

}  // namespace eng
