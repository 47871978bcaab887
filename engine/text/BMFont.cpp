/*
 * Turns the text of a bitmap font file into glyph, kerning and page tables, and decodes UTF-8 into
 * code points. parse() walks the text line by line: splitLine() cuts a line into a tag and fields,
 * intField() reads the numbers, and the tag decides which table is filled. The first malformed
 * line ends the parse with a null font and an error naming the line, while oversized metrics are
 * only clamped and logged. Checks that need the whole file, such as whether a glyph's page exists,
 * run after the loop. Lookups on the finished font only read its tables.
 */
#include "engine/text/BMFont.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"

namespace eng {

namespace {

// No glyph is placed or advanced farther than this many pixels; a file that says more is
// damaged, and summing its advances along a line would overflow.
constexpr int kMetricLimit = 4096;

struct Field {
    std::string key, value;
};

// "tag key=value key="quoted value" ..." -> tag and fields. False on an unclosed quote or
// a field without '='.
bool splitLine(const std::string& line, std::string& tag, std::vector<Field>& fields,
               std::string& what) {
    // The caller reuses one vector for all lines, so the previous line's fields must go first.
    fields.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    const size_t t0 = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(t0, i - t0);
    // Each turn reads one field. For char id=65 x=10 the tag is "char" and the fields are id with
    // 65 and x with 10. Reaching the end of the line after spaces is the normal way out.
    for (;;) {
        skipSpace();
        if (i >= n) return true;
        const size_t k0 = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        if (i >= n || line[i] != '=') {
            what = "expected key=value, found \"" + line.substr(k0, i - k0) + "\"";
            return false;
        }
        Field f;
        f.key = line.substr(k0, i - k0);
        ++i;
        // A quoted value runs to the next quote and may hold spaces, as in file="my font.png".
        // There is no escape for a quote inside it.
        if (i < n && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                what = "unclosed quote in " + f.key;
                return false;
            }
            f.value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const size_t v0 = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            f.value = line.substr(v0, i - v0);
        }
        fields.push_back(std::move(f));
    }
}

// If a key is repeated on a line, the first one counts. The pointer leads into the fields vector
// and is good only until the next splitLine() call.
const std::string* value(const std::vector<Field>& fields, const char* key) {
    for (auto& f : fields)
        if (f.key == key) return &f.value;
    return nullptr;
}

// A required (or optional, with a fallback) integer field.
bool intField(const std::vector<Field>& fields, const char* key, int& out, std::string& what,
              bool required = true, int fallback = 0) {
    const std::string* v = value(fields, key);
    if (!v) {
        if (required) {
            what = std::string("missing ") + key;
            return false;
        }
        out = fallback;
        return true;
    }
    const char* b = v->data();
    const char* e = b + v->size();
    // The whole value must be used up: 12.5 stops at the point and is refused, as are an empty
    // value, a leading plus sign and a number too large for an int.
    auto r = std::from_chars(b, e, out);
    if (r.ec != std::errc() || r.ptr != e) {
        what = std::string(key) + "=" + *v + " is not a whole number";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<BMFont> BMFont::parse(const std::string& text, const std::string& fileName,
                                      std::string& error) {
    auto font = std::make_shared<BMFont>();
    std::string tag, what;
    std::vector<Field> fields;
    bool haveCommon = false;
    int declaredPages = -1;
    int lineNo = 0;
    int commonLine = 0;
    // Returning fail(...) from parse() gives the caller a null font with the error already filled
    // in.
    auto fail = [&](int line, const std::string& msg) {
        error = fileName + ":" + std::to_string(line) + ": " + msg;
        return nullptr;
    };
    // Absurd metrics are bounded, and told once for the file.
    std::string firstBounded;
    int bounded = 0;
    auto bound = [&](int& v, const char* key) {
        if (v >= -kMetricLimit && v <= kMetricLimit) return;
        // Only the first case is described and the rest are counted. An xadvance of 100000 is
        // taken as 4096, and one of -5000 as -4096.
        if (bounded++ == 0)
            firstBounded = fileName + ":" + std::to_string(lineNo) + ": " + key + "=" +
                           std::to_string(v) + " is beyond any glyph; taken as " +
                           std::to_string(v < 0 ? -kMetricLimit : kMetricLimit);
        v = std::clamp(v, -kMetricLimit, kMetricLimit);
    };
    size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a byte-order mark
    // A zero byte does not occur in the text form, so binary data is turned away here with a clear
    // message instead of a confusing one about its first line.
    if (text.find('\0') != std::string::npos) return fail(1, "not a text BMFont file");
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack a line break. Then end is the text's size and pos passes it,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Blank lines are skipped only after being counted, so the numbers in errors match what an
        // editor shows.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!splitLine(line, tag, fields, what)) return fail(lineNo, what);
        if (tag == "info" || tag == "chars" || tag == "kernings") {
            // Nothing the labels need.
        } else if (tag == "common") {
            int pages = 0;
            if (!intField(fields, "lineHeight", font->lineHeight_, what) ||
                !intField(fields, "base", font->base_, what) ||
                !intField(fields, "scaleW", font->scaleW_, what, false, 0) ||
                !intField(fields, "scaleH", font->scaleH_, what, false, 0) ||
                !intField(fields, "pages", pages, what, false, -1))
                return fail(lineNo, what);
            // Tested before bound(), which limits size but would let zero or a small negative
            // height through.
            if (font->lineHeight_ <= 0) return fail(lineNo, "lineHeight must be positive");
            bound(font->lineHeight_, "lineHeight");
            bound(font->base_, "base");
            // Stays -1 when the file gives no page count, and the comparison after the loop is
            // then left out.
            declaredPages = pages;
            haveCommon = true;
            commonLine = lineNo;
        } else if (tag == "page") {
            int id = 0;
            if (!intField(fields, "id", id, what)) return fail(lineNo, what);
            const std::string* file = value(fields, "file");
            if (!file || file->empty()) return fail(lineNo, "page without a file");
            // A glyph names its page by number and pages_ is indexed by it, so ids must run 0, 1,
            // 2 in the order of the lines. This also refuses a repeated id.
            if (id != static_cast<int>(font->pages_.size()))
                return fail(lineNo, "page id " + std::to_string(id) + " out of order");
            font->pages_.push_back(*file);
        } else if (tag == "char") {
            int id = 0;
            BMGlyph g;
            if (!intField(fields, "id", id, what) || !intField(fields, "x", g.x, what) ||
                !intField(fields, "y", g.y, what) || !intField(fields, "width", g.width, what) ||
                !intField(fields, "height", g.height, what) ||
                !intField(fields, "xoffset", g.xoffset, what, false) ||
                !intField(fields, "yoffset", g.yoffset, what, false) ||
                !intField(fields, "xadvance", g.xadvance, what) ||
                !intField(fields, "page", g.page, what, false))
                return fail(lineNo, what);
            if (id < 0 || id > 0x10FFFF) return fail(lineNo, "char id out of range");
            if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0)
                return fail(lineNo, "negative glyph rectangle");
            if (g.page < 0) return fail(lineNo, "negative page");
            bound(g.xoffset, "xoffset");
            bound(g.yoffset, "yoffset");
            bound(g.xadvance, "xadvance");
            bound(g.width, "width");
            bound(g.height, "height");
            // The sum is made in 64 bits because x itself is not bounded and could overflow an
            // int. A scale of 0 means the page size is not known, and that direction is not
            // checked.
            if ((font->scaleW_ > 0 && int64_t{g.x} + g.width > font->scaleW_) ||
                (font->scaleH_ > 0 && int64_t{g.y} + g.height > font->scaleH_))
                return fail(lineNo, "glyph lies outside its page");
            // A repeated id replaces the earlier glyph, and its line number along with it.
            font->glyphs_[static_cast<uint32_t>(id)] = g;
            // Remember the line for the page check below.
            font->glyphLines_[static_cast<uint32_t>(id)] = lineNo;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!intField(fields, "first", first, what) ||
                !intField(fields, "second", second, what) ||
                !intField(fields, "amount", amount, what))
                return fail(lineNo, what);
            bound(amount, "amount");
            // The key is the ordered pair, so "AV" and "VA" are separate entries. A repeated pair
            // keeps the last amount.
            font->kernings_[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = amount;
        } else {
            return fail(lineNo, "unknown line \"" + tag + "\"");
        }
    }
    lineNo = std::max(lineNo, 1);  // problems of the whole file are told at its last line
    if (!haveCommon) return fail(lineNo, "no common line");
    if (font->pages_.empty()) return fail(lineNo, "no page");
    if (declaredPages >= 0 && declaredPages != static_cast<int>(font->pages_.size()))
        return fail(commonLine, "pages=" + std::to_string(declaredPages) + " but " +
                                    std::to_string(font->pages_.size()) + " page lines");
    if (font->glyphs_.empty()) return fail(lineNo, "no char");
    // Checked only now because a char line may come before the page line it refers to.
    for (auto& [id, g] : font->glyphs_)
        if (g.page >= static_cast<int>(font->pages_.size()))
            return fail(font->glyphLines_[id],
                        "char on page " + std::to_string(g.page) + ", which is not declared");
    // The line numbers served only the error messages, so the finished font does not carry them.
    font->glyphLines_.clear();
    // With three clamped values the message describes the first and ends with "(and 2 more)".
    if (bounded > 1) firstBounded += " (and " + std::to_string(bounded - 1) + " more)";
    if (bounded > 0) log("bitmap font %s", firstBounded.c_str());
    return font;
}

// Null when the font lacks the character. The pointer leads into the font's own table, so the
// caller must keep the font alive while using it.
const BMGlyph* BMFont::glyph(uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The amount belongs to first followed by second. A pair that is not listed needs no adjustment
// and gives 0.
int BMFont::kerning(uint32_t first, uint32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    // No byte yields more than one code point, so this is enough room for any input.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        unsigned len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte tells the length and holds the top bits. A stray continuation byte, or a
        // lead of 0xF8 and above, matches no case and leaves len at 0, which marks it invalid.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = len > 0 && i + len <= n;
        // Each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        for (unsigned k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, which is below the smallest two-byte value 0x80, so it is
        // refused as overlong.
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken one is kept: E2
            // 82 41 gives U+FFFD twice and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace eng
