/*
 * Builds a throwaway asset folder for the demo: links to the game's own assets plus a "demo"
 * subfolder of pictures and a sound made in code. Small functions draw on an in-memory canvas, ink
 * its outline last and hand it back to prepare(), which saves it as PNG through SDL_image.
 * prepare() must come first, since has() looks up paths under the root_ it sets and the destructor
 * deletes that folder. Call it once per object: a second call would replace root_ and leave the
 * first folder behind.
 */
#include "DemoAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgba {
    // Colours given as three values are opaque.
    uint8_t r, g, b, a = 255;
};

// Alpha 0 marks a pixel as empty for outline(); any other alpha counts as drawn.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kInk{34, 32, 52};  // outlines

// A small pixel-art picture: one pixel here is one art pixel (the scenes draw at scale 2).
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), kClear) {}

    // Drops pixels outside the canvas, so shapes may overhang it. The colour replaces the old one
    // without blending, alpha included.
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
    }
    // Outside reads as clear, which lets outline() look at neighbours of edge pixels without
    // bounds checks.
    Rgba at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
        return px_[static_cast<size_t>(y * w_ + x)];
    }
    void rect(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, c);
    }
    // Distances are measured from pixel centres, so a disc at 7, 7 with radius 6 fills columns 1
    // to 12 of a 14-pixel canvas and leaves a pixel free on each side for the outline.
    void disc(float cx, float cy, float r, Rgba c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) set(x, y, c);
    }
    // A one-pixel outline around everything drawn so far.
    void outline() {
        // Ink goes into a copy while the tests read the original; otherwise fresh ink would count
        // as drawn and spread across the empty area.
        std::vector<Rgba> out = px_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (at(x, y).a) continue;
                if (at(x - 1, y).a || at(x + 1, y).a || at(x, y - 1).a || at(x, y + 1).a)
                    out[static_cast<size_t>(y * w_ + x)] = kInk;
            }
        px_ = std::move(out);
    }
    bool save(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba c = at(x, y);
                // Rows are found by pitch, since SDL may pad them beyond 4 * w_ bytes. RGBA32
                // means the bytes lie in r, g, b, a order on any host.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};

Canvas coin() {
    Canvas c(14, 14);
    c.disc(7, 7, 6, {214, 160, 40});
    c.disc(7, 7, 4.5f, {247, 206, 70});
    c.rect(6, 4, 2, 6, {168, 112, 24});  // the stamp
    c.set(4, 4, {255, 246, 190});
    c.outline();
    return c;
}

Canvas gem() {
    Canvas c(14, 14);
    for (int y = 0; y < 12; ++y) {
        // The half width grows from 2 to 5 over the top four rows, then shrinks from 8 to 1; set()
        // clips what passes the sides.
        const int half = y < 4 ? 2 + y : 14 - y - 2;
        c.rect(7 - half, y + 1, 2 * half, 1, y < 4 ? Rgba{120, 200, 255} : Rgba{40, 110, 220});
    }
    c.rect(5, 2, 2, 1, {230, 248, 255});
    c.outline();
    return c;
}

Canvas car() {
    Canvas c(28, 14);
    c.rect(2, 6, 24, 5, {210, 52, 52});
    c.rect(7, 2, 13, 5, {190, 40, 44});
    c.rect(9, 3, 4, 3, {170, 220, 250});
    c.rect(14, 3, 4, 3, {170, 220, 250});
    c.rect(23, 7, 3, 2, {255, 236, 140});  // headlight
    c.disc(8, 11, 2.5f, {40, 40, 48});
    c.disc(20, 11, 2.5f, {40, 40, 48});
    c.outline();
    return c;
}

Canvas heart() {
    Canvas c(13, 12);
    c.disc(4, 4.5f, 3.2f, {236, 64, 110});
    c.disc(9, 4.5f, 3.2f, {236, 64, 110});
    // Each row starts one pixel further right and is two narrower, from 11 pixels at y 5 to a
    // single one at y 10, so the point stays centred on column 6.
    for (int y = 5; y < 11; ++y) c.rect(y - 4, y, 13 - 2 * (y - 4), 1, {236, 64, 110});
    c.set(3, 3, {255, 190, 210});
    c.outline();
    return c;
}

Canvas crate() {
    Canvas c(14, 14);
    c.rect(1, 1, 12, 12, {176, 118, 62});
    c.rect(1, 1, 12, 2, {140, 88, 44});
    c.rect(1, 11, 12, 2, {140, 88, 44});
    for (int i = 2; i < 12; ++i) c.set(i, i, {120, 74, 36});
    c.outline();
    return c;
}

// A button plate; the label is a separate node on top of it.
Canvas button(Rgba face, Rgba shade, bool pressed) {
    Canvas c(110, 34);
    // A pressed face sits two rows lower and covers the rows of the dark edge, so both states end
    // at row 32 and keep the same picture size.
    const int top = pressed ? 3 : 1;
    c.rect(1, top, 108, 30, face);
    c.rect(1, top + 24, 108, 6, shade);
    const Rgba edge{static_cast<uint8_t>(shade.r / 2), static_cast<uint8_t>(shade.g / 2),
                    static_cast<uint8_t>(shade.b / 2)};
    if (!pressed) c.rect(1, 31, 108, 2, edge);
    c.rect(3, top + 2, 104, 2, {255, 255, 255, 90});
    c.outline();
    return c;
}

Canvas row(bool odd) {
    Canvas c(325, 42);
    const Rgba face = odd ? Rgba{62, 70, 110} : Rgba{74, 84, 128};
    c.rect(1, 1, 323, 40, face);
    c.rect(1, 37, 323, 4, {48, 54, 88});
    c.outline();
    return c;
}

// A short falling blip, mono 16-bit WAV.
std::string blip() {
    // An eighth of a second: 22050 / 8 gives 2756 samples, or 5512 bytes of data.
    const uint32_t rate = 22050, n = rate / 8;
    std::string b;
    // WAV numbers are little-endian and these helpers copy the host's bytes, so they rely on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    b += "RIFF";
    u32(36 + n * 2);
    b += "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    b += "data";
    u32(n * 2);
    double phase = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Adding up the phase keeps the wave continuous while the pitch falls from 1200 towards
        // 500 Hz.
        phase += 2 * M_PI * (1200 - 700 * t) / rate;
        // The sine's sign makes a square wave whose level fades from 9000 towards 0; halfway it is
        // 4500 at 850 Hz.
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(9000 * (1 - t) * (std::sin(phase) > 0 ? 1 : -1))));
    }
    return b;
}

}  // namespace

DemoAssets::~DemoAssets() {
    // An empty root_ means no folder was made, so there is nothing to delete.
    if (root_.empty()) return;
    std::error_code ec;
    fs::remove_all(root_, ec);  // removes our links, never what they point at
}

// Links are followed, so linked game files count; folders and failed lookups give false.
bool DemoAssets::has(const std::string& relative) const {
    std::error_code ec;
    return fs::is_regular_file(root_ + "/" + relative, ec);
}

bool DemoAssets::prepare(const std::string& gameAssets, std::string& error) {
    const fs::path tmp = fs::temp_directory_path();
    std::string pattern = (tmp / "qrn-engine-demo-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder in " + tmp.string();
        return false;
    }
    // Set before anything else can fail, so the destructor also clears up a half-finished folder.
    root_ = pattern;
    std::error_code ec;
    // Without a game folder the demo still gets its own pictures and sound.
    if (fs::is_directory(gameAssets, ec)) {
        for (const auto& entry : fs::directory_iterator(gameAssets, ec)) {
            // A link with this name would send the files written below into the game's own folder.
            if (entry.path().filename() == "demo") continue;
            // A link to a folder is made the same way as one to a file on POSIX.
            fs::create_symlink(fs::absolute(entry.path()),
                               fs::path(root_) / entry.path().filename(), ec);
        }
    }
    const fs::path own = fs::path(root_) / "demo";
    fs::create_directories(own, ec);
    const std::pair<const char*, Canvas> pictures[] = {
        {"coin.png", coin()},
        {"gem.png", gem()},
        {"car.png", car()},
        {"heart.png", heart()},
        {"crate.png", crate()},
        {"button.png", button({80, 180, 90}, {50, 130, 64}, false)},
        {"button_pressed.png", button({60, 150, 70}, {40, 110, 52}, true)},
        {"button_blue.png", button({70, 120, 220}, {46, 84, 170}, false)},
        {"button_blue_pressed.png", button({52, 98, 190}, {36, 68, 140}, true)},
        {"button_disabled.png", button({128, 128, 136}, {96, 96, 104}, false)},
        {"row_odd.png", row(true)},
        {"row_even.png", row(false)},
    };
    // The first picture that cannot be saved ends the run with its path in error.
    for (const auto& [name, canvas] : pictures) {
        if (!canvas.save((own / name).string())) {
            error = std::string("cannot write ") + (own / name).string() + ": " + IMG_GetError();
            return false;
        }
    }
    // The temporary stream closes at the end of this statement, so the sound is written out before
    // returning.
    std::ofstream((own / "blip.wav").string(), std::ios::binary) << blip();
    return true;
}
