#include "ui/Buttons.h"

#include <algorithm>

namespace assetgen::ui {

ButtonShape plainShape(int width, int height, int wordTop, int wordHeight, int corner, int lip) {
    ButtonShape s;
    s.width = width;
    s.height = height;
    s.wordTop = wordTop;
    s.wordHeight = wordHeight;
    s.corner = corner;
    s.lip = lip;
    return s;
}

ButtonShape rowButtonShape() {
    ButtonShape s;
    // The game writes its price label 14 art pixels above the button's bottom
    // and the gain label 31 above it, at scale 1.5: their letters stand 19 to
    // 29 and 36 to 46 above the bottom, inside the window. The word keeps two
    // rows of face above it and one above the window.
    s.height = 66;
    s.wordTop = 2;
    s.wordHeight = 18;
    s.windowTop = 21;
    s.windowBottom = 50;
    return s;
}

namespace {

Ramp darkened(const Ramp& r) {
    return {palette::darker(r.dark), r.dark, r.mid, r.light};
}

Canvas greyed(const Canvas& word) {
    Canvas c = word;
    c.map([](Rgba p) {
        if (p.clear() || p == pal::Ink) return p;
        const int lum = (p.r * 3 + p.g * 6 + p.b) / 10;
        return lum > 150 ? pal::Grey4 : pal::Grey3;
    });
    return c;
}

}  // namespace

Canvas padlock() {
    Canvas c(11, 13);
    c.strokeRect(2, 0, 7, 7, pal::Grey4);
    c.strokeRect(3, 1, 5, 6, pal::Grey2);
    c.fillRect(0, 5, 11, 8, pal::Gold2);
    c.hline(0, 10, 5, pal::Gold3);
    c.hline(0, 10, 12, pal::Gold1);
    c.fillRect(5, 7, 1, 3, pal::Gold0);
    c.put(5, 7, pal::Ink);
    c.outline(pal::Ink);
    return c;
}

Canvas drawButton(const ButtonShape& s, const Ramp& ramp, const Canvas& word, Look look) {
    Canvas c(s.width, s.height);
    const bool pressed = look == Look::Pressed;
    const Ramp& r = look == Look::Poor ? ramp::Grey : look == Look::Locked ? ramp::Steel : ramp;
    // A pressed face sits lower in its frame: its lip is gone and a shadow
    // fills the space above it.
    const int sink = pressed ? s.lip - 1 : 0;
    if (pressed) {
        c.fillRoundRect(0, 0, s.width, s.height, s.corner, pal::Ink);
        raisedBox(c, 0, sink, s.width, s.height - sink, darkened(r), s.corner, 1);
        c.hline(s.corner, s.width - 1 - s.corner, 0, pal::Ink);
    } else {
        raisedBox(c, 0, 0, s.width, s.height, r, s.corner, s.lip);
    }
    if (s.windowTop > 0) {
        // The window goes down with the face, so the pressed word stays clear of it.
        const int top = s.windowTop + sink, bottom = std::min(s.windowBottom + sink, s.height - 3);
        sunkenBox(c, 5, top, s.width - 10, bottom - top + 1,
                  look == Look::Normal || pressed ? pal::Grey0 : pal::Grey1);
    }
    Canvas w = look == Look::Poor || look == Look::Locked ? greyed(word) : word;
    int wordCx = s.width / 2;
    if (look == Look::Locked) {
        const Canvas lock = padlock();
        wordCx += (lock.width() + 3) / 2;
        c.blit(lock, wordCx - w.width() / 2 - lock.width() - 3,
               1 + sink + s.wordTop + (s.wordHeight - lock.height()) / 2);
    }
    blitCentred(c, w, wordCx, 1 + sink + s.wordTop + s.wordHeight / 2);
    return c;
}

Canvas buttonWord(AssetSink& sink, std::string_view text, Lang lang, int maxWidth, int maxHeight) {
    // Korean and Japanese on a tall button: the 12-pixel strike doubled, as
    // chunky as the English pixel letters.
    Words w =
        lettering(lang != Lang::En && maxHeight >= 26 ? 24 : 14, pal::White, pal::Grey5, true);
    return wordsFit(sink, text, lang, w, maxWidth, maxHeight);
}

void localizedButton(AssetSink& sink, const ButtonFiles& f, const ButtonShape& shape,
                     const Ramp& ramp, const Localized& word, const std::string& what) {
    struct Variant {
        const std::string* suffix;
        Look look;
        const char* note;
    };
    const std::string none;
    const Variant variants[] = {{&none, Look::Normal, ""},
                                {&f.pressed, Look::Pressed, ", pressed"},
                                {&f.poor, Look::Poor, ", greyed: cannot be paid"},
                                {&f.locked, Look::Locked, ", locked"}};
    for (const Variant& v : variants) {
        if (v.look != Look::Normal && v.suffix->empty()) continue;
        localized(
            sink, f.base + *v.suffix + ".png", 1,
            [&](Lang lang) {
                const Canvas wc = buttonWord(sink, pick(word, lang), lang, shape.width - 12,
                                             shape.wordHeight + 2);
                return drawButton(shape, ramp, wc, v.look);
            },
            what + v.note);
    }
}

}  // namespace assetgen::ui
