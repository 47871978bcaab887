#include "ui/Style.h"

#include <algorithm>

#include "font/PixelText.h"

namespace assetgen::ui {

namespace {

struct LangInfo {
    const char* folder;
    const char* name;
    Language text;
};

const LangInfo& info(Lang lang) {
    // Indexed by the enum's value, so the rows must stay in the order En, Ko, Ja, and a new
    // language needs a row here as well as an entry in kLangs.
    static const LangInfo kInfo[] = {{"ui/", "English", Language::English},
                                     {"ui_kor/", "Korean", Language::Korean},
                                     {"ui_jpn/", "Japanese", Language::Japanese}};
    return kInfo[static_cast<int>(lang)];
}

}  // namespace

std::string folder(Lang lang) {
    return info(lang).folder;
}

std::string langName(Lang lang) {
    return info(lang).name;
}

// Returns a view, not a copy, so the characters must outlive its use. Any value other than Ko or
// Ja gives the English text.
std::string_view pick(const Localized& text, Lang lang) {
    return lang == Lang::Ko ? text.ko : lang == Lang::Ja ? text.ja : text.en;
}

namespace {

TextStyle systemStyle(const Words& w, Lang lang) {
    TextStyle s;
    s.size = w.size;
    // Under 13 pixels the bold CJK strokes run together.
    s.bold = w.size >= 13 || lang == Lang::En;
    // Where English letters in the game's heavy pixel font, Korean and Japanese take the
    // bold strike: headers and titles read as heavy as the English beside them.
    s.heavy = w.pixelFont;
    s.color = w.colour;
    s.outline = w.outline;
    s.outlineWidth = 1;
    s.shadow = w.shadow;
    s.shadowOffset = 1;
    s.align = w.align;
    s.lineGap = w.lineGap;
    s.language = info(lang).text;
    return s;
}

// The lower part of every line in the second colour: a two-tone fill reads
// as lettering with a bevel. `pitch` is the distance between line tops.
void twoTone(Canvas& c, Rgba upper, Rgba lower, int pitch, int gap, int top) {
    // Only pixels exactly equal to the upper colour change, which leaves outline and shadow alone.
    // It works because the glyphs are one-bit; a blended edge pixel would keep its old shade.
    if (lower.clear() || lower == upper) return;
    // With a pitch of 20 and a gap of 2 the split is 18 * 11 / 20 = 9: rows 0 to 8 of each line
    // keep the upper colour and the rows from 9 on take the lower.
    const int split = (pitch - gap) * 11 / 20;
    for (int y = top; y < c.height(); ++y) {
        if ((y - top) % pitch < split) continue;
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y) == upper) c.put(x, y, lower);
    }
}

// Drops empty rows above and below the lettering (line boxes keep room for
// accents and descenders that short words rarely have).
Canvas tightRows(const Canvas& c) {
    const std::vector<int> b = c.opaqueBounds();
    // A height of zero means nothing visible was drawn, and the canvas goes back as it is.
    // Otherwise only rows are cut; the full width stays, so horizontal alignment is not disturbed.
    if (b[3] == 0) return c;
    return c.cropped(0, b[1], c.width(), b[3]);
}

// Latin words ("OK", "30F") take the pixel font in every language, so they are as big
// and as heavy on a Korean or Japanese picture as on the English one.
bool usesPixelFont(const Words& w, Lang lang, std::string_view text) {
    if (!w.pixelFont) return false;
    if (lang == Lang::En) return true;
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
}

Canvas pixelWords(std::string_view text, const Words& w, int scale) {
    font::PixelStyle ps;
    ps.scale = scale;
    ps.top = w.colour;
    // A clear lower colour stands for a single-colour fill, so both halves get the main colour
    // instead of a transparent bottom.
    ps.bottom = w.lower.clear() ? w.colour : w.lower;
    ps.outline = w.outline;
    ps.shadow = w.shadow;
    return tightRows(font::pixelText(text, ps));
}

}  // namespace

// Works by overpainting: ink first, then the dark lip colour over the whole inside, then a face
// that is shorter by the lip. With h = 20 and lip = 2 the face takes 16 rows from y + 1 to y + 16,
// the lip shows in y + 17 and y + 18, and ink remains in y + 19.
void raisedBox(Canvas& c, int x, int y, int w, int h, const Ramp& r, int corner, int lip) {
    c.fillRoundRect(x, y, w, h, corner, pal::Ink);
    // The inside sits one pixel in, so its corner is one smaller; the clamp keeps a square box
    // (corner 0) from going negative.
    const int ic = std::max(0, corner - 1);
    if (lip > 0) c.fillRoundRect(x + 1, y + 1, w - 2, h - 2, ic, r.dark);
    const int fh = h - 2 - lip;
    c.fillRoundRect(x + 1, y + 1, w - 2, fh, ic, r.light);
    // Light from the top-left: shine along the top and left, shade along the
    // bottom and right of the face.
    c.hline(x + 1 + ic, x + w - 2 - ic, y + 1, r.shine);
    // The edge lines stop short by the inner corner, otherwise they would fill in the cut corners.
    c.vline(x + 1, y + 1 + ic, y + fh - ic, r.shine);
    c.hline(x + 1 + ic, x + w - 2 - ic, y + fh, r.mid);
    c.vline(x + w - 2, y + 1 + ic, y + fh - ic, r.mid);
    if (lip > 0) c.hline(x + 1 + ic, x + w - 2 - ic, y + fh + 1, palette::darker(r.dark));
}

void sunkenBox(Canvas& c, int x, int y, int w, int h, Rgba fill, int corner) {
    c.fillRoundRect(x, y, w, h, corner, pal::Ink);
    c.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
    c.hline(x + 1, x + w - 2, y + 1, palette::darker(fill));
    c.vline(x + 1, y + 1, y + h - 2, palette::darker(fill));
    // Starts at x + 2 so that the shadow line in column x + 1 keeps its lowest pixel.
    c.hline(x + 2, x + w - 2, y + h - 2, palette::lighter(fill));
}

void rivets(Canvas& c, int x, int y, int w, int h, int inset, const Ramp& r) {
    // A rivet is 2 x 2, hence the second - 1 on the far sides. With x = 0, w = 20 and inset = 3
    // the left one covers columns 3 and 4 and the right one 15 and 16, leaving three free columns
    // on either side.
    const Point at[] = {{x + inset, y + inset},
                        {x + w - 1 - inset - 1, y + inset},
                        {x + inset, y + h - 1 - inset - 1},
                        {x + w - 1 - inset - 1, y + h - 1 - inset - 1}};
    for (Point p : at) {
        c.fillRect(p.x, p.y, 2, 2, r.mid);
        c.put(p.x, p.y, r.shine);
        c.put(p.x + 1, p.y + 1, r.dark);
    }
}

namespace {

// Korean is written with spaces between words and breaks only there; the
// other languages use the renderer's rule (Japanese may break between any
// two characters).
std::vector<std::string> wrapLines(AssetSink& sink, std::string_view text, Lang lang, int maxWidth,
                                   const TextStyle& s) {
    if (lang != Lang::Ko) return sink.text().wrap(text, maxWidth, s);
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets an empty text, or one ending in a line break, still give a last empty line. The
    // loop ends because start then moves past size().
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view para = text.substr(start, nl - start);
        std::string line;
        size_t p = 0;
        while (p <= para.size()) {
            size_t sp = para.find(' ', p);
            if (sp == std::string_view::npos) sp = para.size();
            const std::string word(para.substr(p, sp - p));
            const std::string tried = line.empty() ? word : line + " " + word;
            // The first word of a line is taken without measuring, so a single word wider than
            // maxWidth stands alone and too wide. wordsFit sees that in the rendered width and
            // tries a smaller size.
            if (!line.empty() && sink.text().measure(tried, s) > maxWidth) {
                out.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            p = sp + 1;
        }
        out.push_back(line);
        start = nl + 1;
    }
    return out;
}

}  // namespace

Words lettering(int size, Rgba colour, Rgba lower, bool pixelFont) {
    Words w;
    w.size = size;
    w.colour = colour;
    w.lower = lower;
    w.pixelFont = pixelFont;
    return w;
}

Words heading(Lang lang, int englishSize, int boxHeight, Rgba colour, Rgba lower) {
    return lettering(lang == Lang::En ? englishSize : boxHeight, colour, lower, true);
}

Canvas words(AssetSink& sink, std::string_view text, Lang lang, const Words& w) {
    if (usesPixelFont(w, lang, text)) return pixelWords(text, w, w.size >= 28 ? 2 : 1);
    const TextStyle s = systemStyle(w, lang);
    Canvas c = sink.text().render(text, s);
    twoTone(c, w.colour, w.lower, sink.text().lineHeight(s), s.lineGap, w.outline.clear() ? 0 : 1);
    return c;
}

Canvas wordsFit(AssetSink& sink, std::string_view text, Lang lang, Words w, int maxWidth,
                int maxHeight) {
    if (usesPixelFont(w, lang, text) && text.find('\n') == std::string_view::npos) {
        // The pixel font at its size; if that is too wide, the system font
        // keeps the size better than a half-size pixel font would.
        Canvas c = pixelWords(text, w, w.size >= 28 ? 2 : 1);
        if (c.width() <= maxWidth && c.height() <= maxHeight) return c;
    }
    const int extra = (w.outline.clear() ? 0 : 2) + (w.shadow.clear() ? 0 : 1);
    Canvas c;
    for (int size = w.size; size >= 6; --size) {
        Words ws = w;
        ws.size = size;
        const TextStyle s = systemStyle(ws, lang);
        std::string joined;
        for (const std::string& line : wrapLines(sink, text, lang, maxWidth - extra, s)) {
            if (!joined.empty()) joined += '\n';
            joined += line;
        }
        c = sink.text().render(joined, s);
        twoTone(c, w.colour, w.lower, sink.text().lineHeight(s), s.lineGap,
                w.outline.clear() ? 0 : 1);
        c = tightRows(c);
        if (c.width() <= maxWidth && c.height() <= maxHeight) break;
    }
    return c;
}

void blitCentred(Canvas& dst, const Canvas& src, int cx, int cy) {
    // Halves round down, so an odd size centres exactly (width 5 at cx 10 covers 8 to 12) while an
    // even one leans a pixel to the left (width 4 covers 8 to 11).
    dst.blit(src, cx - src.width() / 2, cy - src.height() / 2);
}

void localized(AssetSink& sink, const std::string& name, int drawnScale,
               const std::function<Canvas(Lang)>& draw, const std::string& what) {
    // The file name is the same in every folder, so "intro_text.png" becomes "ui/intro_text.png",
    // "ui_kor/intro_text.png" and "ui_jpn/intro_text.png".
    for (Lang lang : kLangs)
        sink.picture(folder(lang) + name, draw(lang), drawnScale,
                     what + " (" + langName(lang) + ")");
}

}  // namespace assetgen::ui

namespace assetgen::ui {

// The callback gets coordinates within the mask and the mask's height, so shading stays fixed to
// the shape wherever it is placed.
void fillMasked(Canvas& dst, const Canvas& mask, int x, int y, Rgba (*colour)(int, int, int)) {
    for (int yy = 0; yy < mask.height(); ++yy)
        for (int xx = 0; xx < mask.width(); ++xx)
            if (!mask.at(xx, yy).clear()) dst.put(x + xx, y + yy, colour(xx, yy, mask.height()));
}

}  // namespace assetgen::ui

namespace assetgen::ui {

// Each fill is inset from the one before and leaves a thin ring of it visible, so the order from
// outside to inside matters. The gems come last because they cover the border's corners.
void dialogFrame(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.fillRoundRect(0, 0, w, h, 4, pal::Ink);
    c.fillRoundRect(1, 1, w - 2, h - 2, 3, pal::Gold1);
    c.fillRoundRect(2, 2, w - 4, h - 4, 2, pal::Gold2);
    c.hline(4, w - 5, 2, pal::Gold4);
    c.vline(2, 4, h - 5, pal::Gold3);
    c.hline(4, w - 5, h - 3, pal::Gold0);
    c.vline(w - 3, 4, h - 5, pal::Gold0);
    c.fillRect(4, 4, w - 8, h - 8, pal::Ink);
    c.verticalGradient(5, 5, w - 10, h - 10, {pal::Blue1, pal::Blue0, pal::Night1});
    // Every second row starts two pixels further right: y = 7 starts at x = 9, y = 11 at x = 7. It
    // darkens what is already there, so the gradient must be painted first.
    for (int y = 7; y < h - 6; y += 4)
        for (int x = 7 + (y / 4 % 2) * 2; x < w - 6; x += 4)
            c.put(x, y, palette::darker(c.at(x, y)));
    c.hline(5, w - 6, 5, pal::Blue2);
    for (Point p : {Point{1, 1}, Point{w - 6, 1}, Point{1, h - 6}, Point{w - 6, h - 6}}) {
        c.fillRect(p.x, p.y, 5, 5, pal::Ink);
        c.fillRect(p.x + 1, p.y + 1, 3, 3, pal::Red2);
        c.put(p.x + 1, p.y + 1, pal::Red3);
    }
}

Canvas ribbon(AssetSink& sink, std::string_view text, Lang lang, int width, int height,
              const Ramp& r) {
    Canvas c(width, height);
    const int tail = height / 2;
    // Folded ends behind the band.
    c.fillPolygon({{0, 3},
                   {tail + 4, 3},
                   {tail + 4, height - 1},
                   {0, height - 1},
                   {tail / 2, height / 2 + 1}},
                  r.dark);
    c.fillPolygon({{width - 1, 3},
                   {width - 5 - tail, 3},
                   {width - 5 - tail, height - 1},
                   {width - 1, height - 1},
                   {width - 1 - tail / 2, height / 2 + 1}},
                  r.dark);
    raisedBox(c, tail, 0, width - 2 * tail, height - 3, r, 1, 2);
    const Words w = heading(lang, 15, height - 7, pal::White, pal::Gold4);
    const Canvas t = wordsFit(sink, text, lang, w, width - 2 * tail - 8, height - 7);
    blitCentred(c, t, width / 2, (height - 3) / 2);
    c.outline(pal::Ink);
    return c;
}

Canvas textBlock(AssetSink& sink, std::string_view text, Lang lang, int width, int height,
                 Words style) {
    Canvas c(width, height);
    const Canvas t = wordsFit(sink, text, lang, style, width, height);
    // The style's alignment orders the lines inside the block; x moves the whole block to the same
    // side, since the block can be narrower than the canvas.
    int x = (width - t.width()) / 2;
    if (style.align == TextStyle::Align::Left) x = 0;
    if (style.align == TextStyle::Align::Right) x = width - t.width();
    c.blit(t, x, (height - t.height()) / 2);
    return c;
}

}  // namespace assetgen::ui

namespace assetgen::ui {

// A name on a row: left-aligned, gold on the dark panel, 165 x 20 art pixels
// (the row leaves 330 x 40 design units between the picture and the button).
Canvas nameTag(AssetSink& sink, std::string_view name, Lang lang) {
    Canvas c(165, 20);
    // The picture starts where the row's portrait frame ends: the name keeps a
    // margin from it.
    constexpr int kMargin = 5;
    // Korean and Japanese names in the bold strike, as heavy as the English beside them.
    Words w = lang == Lang::En ? lettering(14, pal::Gold4, pal::Gold3)
                               : heading(lang, 14, 16, pal::Gold4, pal::Gold3);
    w.align = TextStyle::Align::Left;
    const Canvas text = wordsFit(sink, name, lang, w, c.width() - kMargin, c.height());
    c.blit(text, kMargin, c.height() - text.height() - (c.height() - text.height()) / 2);
    return c;
}

}  // namespace assetgen::ui
