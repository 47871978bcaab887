// Frames kept on a window's canvas: only the rows that changed are drawn again, yet every
// frame comes out pixel for pixel as a frame drawn afresh; a frame like the last draws
// nothing. The window's own blue-first layout is drawn in and must show the same colours.
// And sharp scaling: a whole-scale frame stretched once, smoothly, keeps art pixels even.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "../support/EngineFixture.h"
#include "engine/node/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowScale.h"
#include "engine/ui/ScrollView.h"

namespace eng::test {
namespace {

class KeptFrame : public EngineTest {
  protected:
    KeptFrame() {
        assets.solid("red.png", 20, 20, {255, 0, 0, 255});
        assets.solid("glass.png", 30, 30, {0, 80, 255, 128});
        assets.solid("wall.png", 60, 40, {90, 90, 90, 255});
        assets.picture("ring.png", 16, 16, [](int x, int y) {
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            return d < 30   ? Rgba{250, 200, 0, 255}
                   : d < 60 ? Rgba{0, 200, 90, 100}
                            : Rgba{0, 0, 0, 0};
        });
    }
    Ref<Sprite> add(Node& parent, const std::string& path, Vec2 pos, int z = 0) {
        auto s = Sprite::create(ctx(), path);
        s->setPosition(pos);
        s->setScale(2);
        parent.addChild(s, z);
        return s;
    }
};

// Pixel (x, y) of a blue-first (XRGB8888) surface, as red, green, blue.
Rgba blueFirstAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[2], p[1], p[0], 255};
}

// The opaque inside of a picture: all of an opaque one, the rows between rounded corners,
// the middle of a soft-edged one, nothing of a clear one.
TEST_F(KeptFrame, APicturesOpaqueInsideLeavesOutItsEdges) {
    assets.picture("rounded.png", 30, 10, [](int x, int y) {
        const bool corner = (x == 0 || x == 29) && (y == 0 || y == 9);
        return Rgba{10, 20, 30, static_cast<uint8_t>(corner ? 0 : 255)};
    });
    assets.solid("clear.png", 8, 8, {0, 0, 0, 0});
    struct Case {
        const char* path;
        Texture::Texels inside;
    };
    const Case cases[] = {
        {"wall.png", {0, 0, 60, 40}},
        {"rounded.png", {1, 0, 29, 10}},  // the most of it: a column in from each side
        {"clear.png", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = Sprite::create(ctx(), c.path);
        const Texture::Texels t = s->texture()->opaqueInside();
        EXPECT_EQ(t.x0, c.inside.x0);
        EXPECT_EQ(t.y0, c.inside.y0);
        EXPECT_EQ(t.x1, c.inside.x1);
        EXPECT_EQ(t.y1, c.inside.y1);
    }
    // The ring: opaque within its middle, soft and clear around it.
    auto ring = Sprite::create(ctx(), "ring.png");
    const Texture::Texels t = ring->texture()->opaqueInside();
    EXPECT_GT(t.x1 - t.x0, 4);
    EXPECT_GT(t.y1 - t.y0, 2);
    for (int y = t.y0; y < t.y1; ++y)
        for (int x = t.x0; x < t.x1; ++x)
            EXPECT_LT((x - 8) * (x - 8) + (y - 8) * (y - 8), 30) << x << "," << y;
}

// A window-like canvas whose frames are kept, and a frame drawn afresh beside it.
struct KeptAndFresh {
    KeptAndFresh(int w, int h)
        : window(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888)),
          fresh(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        kept.setCanvas(window.get());
        kept.setKeepsFrame(true);
        afresh.setCanvas(fresh.get());
    }
    Shot window, fresh;
    Renderer kept, afresh;
};

// The pixels of a kept blue-first window that differ from an RGBA frame drawn afresh.
int wrongPixels(SDL_Surface* window, SDL_Surface* fresh) {
    int wrong = 0;
    for (int y = 0; y < window->h; ++y)
        for (int x = 0; x < window->w; ++x) {
            Rgba want = pixelAt(fresh, x, y);
            want.a = 255;
            wrong += !(blueFirstAt(window, x, y) == want);
        }
    return wrong;
}

TEST_F(KeptFrame, EveryFrameMatchesOneDrawnAfreshAndOnlyChangedAreasAreDrawn) {
    director().setFrameSize({300, 400});
    // An opaque backdrop under most of it: what lies under it need not be drawn again.
    add(*scene, "wall.png", {375, 450}, -5)->setScale(10);
    auto a = add(*scene, "red.png", {50, 50});
    auto b = add(*scene, "glass.png", {60, 60}, 2);
    auto c = add(*scene, "ring.png", {200, 300}, 1);
    auto view = ScrollView::create({200, 150});
    view->setPosition(20, 200);
    scene->addChild(view, 3);
    auto inView = add(*view->container(), "ring.png", {30, 30});
    add(*scene, "red.png", {400, 700}, 10);  // opaque, over:
    auto under = add(*scene, "ring.png", {400, 700}, 9);
    add(*view->container(), "glass.png", {150, 60});

    KeptAndFresh both(300, 400);
    ASSERT_TRUE(both.window && both.fresh);
    SDL_Surface* window = both.window.get();
    Renderer& kept = both.kept;
    Shot& fresh = both.fresh;
    Renderer& afresh = both.afresh;

    struct Step {
        const char* what;
        std::function<void()> change;
        int mostRows;  // changed rows allowed; -1: any
    };
    const Step steps[] = {
        {"first frame", [] {}, -1},
        {"nothing", [] {}, 0},
        {"a small move", [&] { a->setPosition(52, 50); }, 44},
        {"translucent over opaque", [&] { b->setPosition(40, 45); }, 80},
        {"draw order", [&] { b->setLocalZOrder(-1); }, -1},
        {"fade", [&] { c->setOpacity(90); }, 34},
        {"tint",
         [&] {
             c->setColor({255, 0, 0});
         },
         34},
        {"hidden", [&] { a->setVisible(false); }, 44},
        {"shown again", [&] { a->setVisible(true); }, 44},
        {"scrolled",
         [&] {
             view->setContentOffset({-40, 0});
         },
         -1},
        {"inside the view", [&] { inView->setPosition(30, 140); }, -1},
        {"removed", [&] { c->removeFromParent(); }, 34},
        {"added",
         [&] {
             add(*scene, "ring.png", {250, 120}, 5);
         },
         34},
        {"under an opaque picture", [&] { under->setPosition(402, 701); }, 0},
        {"out from under it", [&] { under->setPosition(440, 700); }, -1},
        {"nothing again", [] {}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        director().drawScene(kept);
        int rows = 0;
        for (const Renderer::Area& band : kept.changedAreas()) rows += band.y1 - band.y0;
        if (s.mostRows >= 0) {
            EXPECT_LE(rows, s.mostRows);
        }
        director().drawScene(afresh);
        EXPECT_EQ(wrongPixels(window, fresh.get()), 0);
    }
}

// A list scrolled by whole pixels: what is still in view is moved in the canvas and only
// the strip that came into view, the gaps between its opaque rows and what lies over it is
// drawn again, yet every frame is pixel for pixel the frame drawn afresh; scrolled by part
// of a pixel, it is drawn again as before.
TEST_F(KeptFrame, AScrolledListIsMovedAndStillMatchesOneDrawnAfresh) {
    director().setFrameSize({750, 1000});  // a pixel a design unit, as windows draw
    assets.picture("noise.png", 50, 50, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 5), static_cast<uint8_t>((x * y) % 256),
                    static_cast<uint8_t>(y * 5), 255};
    });
    assets.picture("plate.png", 60, 40, [](int x, int y) {  // corners clear
        const bool corner = (x < 2 || x > 57) && (y < 2 || y > 37);
        return Rgba{static_cast<uint8_t>(100 + x), 90, static_cast<uint8_t>(y * 6),
                    static_cast<uint8_t>(corner ? 0 : 255)};
    });
    // A patterned backdrop under the list: it does not move with it.
    add(*scene, "noise.png", {375, 667}, -5)->setScale(15);
    auto view = ScrollView::create({600, 800});
    view->setDirection(ScrollDirection::Vertical);
    view->setPosition(75, 200);
    scene->addChild(view, 1);
    Node& list = *view->container();
    view->setContentSize({600, 2000});
    for (int row = 0; row < 20; ++row) {
        const float y = 50 + row * 100.0f;
        auto plate = add(list, row % 2 ? "wall.png" : "plate.png", {300, y});
        plate->setScale(9, 2);  // 540 x 80: gaps of 20 between rows, margins beside
        add(list, "ring.png", {100 + row * 20.0f, y});
        add(list, "glass.png", {450, y + 20});
        // Text-like: 1.5 pixels a texel, edges on pixel centres for some rows.
        add(list, "ring.png", {200 + row * 0.25f, y + 10 + row * 0.25f})->setScale(1.5f);
    }
    // Over the list: a picture that stays, and one that moves on its own.
    add(*scene, "glass.png", {200, 600}, 5)->setScale(4);
    auto walker = add(*scene, "ring.png", {600, 400}, 6);
    view->setContentOffset({0, -1200});

    KeptAndFresh both(750, 1000);
    ASSERT_TRUE(both.window && both.fresh);
    SDL_Surface* window = both.window.get();
    Renderer& kept = both.kept;
    Shot& fresh = both.fresh;
    Renderer& afresh = both.afresh;
    enum class Moved { No, Yes, Either };
    struct Step {
        float offsetY;  // design units (pixels), drawn rounded; -1200 the end of the list
        Moved moved;
        float walkerX = 600;
    };
    // Long moves (two rows, or one row exactly) may be drawn again instead: alike rows a
    // move apart leave the move in doubt. Each is drawn right either way.
    const Step steps[] = {
        {-1200, Moved::No},     {-1190, Moved::Yes},      {-1150, Moved::Yes},
        {-1152.5f, Moved::Yes}, {-1100.4f, Moved::Yes},   {-1095, Moved::Yes},
        {-1001, Moved::Either}, {-1001, Moved::No},       {-1196, Moved::Either, 620},
        {-1096, Moved::Either}, {-1146, Moved::Yes, 580}, {-1141.2f, Moved::Yes},
        {-1136.4f, Moved::Yes},
    };
    float offset = -1200;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.offsetY);
        const float movedRows = std::fabs(std::round(st.offsetY) - std::round(offset));
        offset = st.offsetY;
        view->setContentOffset({0, st.offsetY});
        walker->setPosition(st.walkerX, 400);
        director().drawScene(kept);
        const bool moved = kept.movedArea().y1 > kept.movedArea().y0;
        if (st.moved != Moved::Either) {
            EXPECT_EQ(moved, st.moved == Moved::Yes);
        }
        if (st.moved == Moved::Yes) {
            // The rows that came into view are drawn, and the gaps between the rows, the
            // margins beside them and what lies over them: the rest of the view is moved.
            long drawn = 0;
            for (const Renderer::Area& a : kept.changedAreas())
                if (&a - kept.changedAreas().data() + 1 <
                    static_cast<long>(kept.changedAreas().size()))
                    drawn += long(a.y1 - a.y0) * (a.x1 - a.x0);
            EXPECT_LT(drawn, (movedRows + 320) * 600);  // gaps and margins: 30% of the view
        }
        director().drawScene(afresh);
        EXPECT_EQ(wrongPixels(window, fresh.get()), 0);
    }
}

// A frame with nothing in it, drawn afresh, is the clear colour (no call to start from).
TEST_F(KeptFrame, AnEmptyFrameDrawnAfreshIsTheClearColour) {
    director().setFrameSize({30, 40});
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 30, 40, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(window, nullptr);
    SDL_FillRect(window, nullptr, 0x00FF00FF);
    Renderer kept;
    kept.setCanvas(window);
    kept.setKeepsFrame(true);
    kept.invalidate();
    director().drawScene(kept);
    ASSERT_EQ(kept.changedAreas().size(), 1u);
    EXPECT_EQ(blueFirstAt(window, 15, 20), (Rgba{0, 0, 0, 255}));
    director().drawScene(kept);
    EXPECT_TRUE(kept.changedAreas().empty());
    SDL_FreeSurface(window);
}

// Beside a kept area the bars are drawn once: later frames touch only the kept columns.
TEST_F(KeptFrame, BarsBesideAKeptAreaAreNotDrawnAgain) {
    director().setFrameSize({300, 400});
    director().keepVisibleSize(true);
    director().setFrameSize({500, 400});  // bars of 100 pixels either side
    auto a = add(*scene, "red.png", {20, 50});
    KeptAndFresh both(500, 400);
    ASSERT_TRUE(both.window && both.fresh);
    Renderer& kept = both.kept;
    Renderer& afresh = both.afresh;
    for (float x : {20.0f, 0.0f, -30.0f, 290.0f, 150.0f}) {  // half out of the area, and back
        SCOPED_TRACE(x);
        a->setPosition(x, 50);
        director().drawScene(kept);
        director().drawScene(afresh);
        if (x != 20) {
            for (const Renderer::Area& band : kept.changedAreas()) {
                EXPECT_GE(band.x0, 100);
                EXPECT_LE(band.x1, 400);
            }
        }
        EXPECT_EQ(wrongPixels(both.window.get(), both.fresh.get()), 0);
    }
}

TEST(DrawPlan, WholeScalesDrawStraightAndOthersAtTheWholeScaleBelow) {
    struct Case {
        int width, height;
        float scale;
        bool stretched;
        float drawnScale;
        int drawnWidth, drawnHeight;
    };
    const Case cases[] = {
        {750, 1334, 1, false, 1, 750, 1334},
        {1500, 2668, 2, false, 2, 1500, 2668},
        {1016, 1807, 1807 / 1334.0f, true, 1, 751, 1334},
        {736, 1309, 736 / 750.0f, true, 1, 750, 1334},  // below 1: drawn at 1, made smaller
        {2100, 3735, 2.8f, true, 2, 1500, 2668},
        {375, 667, 0.5f, true, 1, 750, 1334},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Viewport v;
        v.pixelWidth = c.width, v.pixelHeight = c.height, v.scale = c.scale;
        v.origin = {-3, 0};
        const DrawPlan p = planDrawing(v);
        EXPECT_EQ(p.stretched, c.stretched);
        EXPECT_EQ(p.drawn.scale, c.drawnScale);
        EXPECT_EQ(p.drawn.pixelWidth, c.drawnWidth);
        EXPECT_EQ(p.drawn.pixelHeight, c.drawnHeight);
        EXPECT_EQ(p.drawn.origin, v.origin);
    }
}

// The least and most light (in pixels' worth) around white art pixels `cellWidth` window
// pixels wide, alternating with black ones from x = 0, along one row of an RGBA or XRGB
// picture: within a period either side of each white one's middle.
std::pair<double, double> lightOfWhiteCells(const SDL_Surface* s, int y, double cellWidth,
                                            int cells) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    double least = 1e9, most = 0;
    for (int cell = 3; cell < cells; cell += 2) {
        const double centre = (cell + 0.5) * cellWidth;
        double light = 0;
        for (int x = 0; x < s->w; ++x)
            if (x + 0.5 >= centre - cellWidth && x + 0.5 < centre + cellWidth)
                light += row[4 * x + 1] / 255.0;
        least = std::min(least, light);
        most = std::max(most, light);
    }
    return {least, most};
}

// Art pixels of two drawn pixels, alternately black and white, stretched by 1.35: nearest-
// neighbour would show them 2 or 3 window pixels wide; stretched smoothly each white one
// carries the same light, and the picture's bottom row stays at the window's bottom.
TEST(SmoothStretch, KeepsArtPixelsEvenAtAFractionalScale) {
    constexpr int kDrawnW = 200, kDrawnH = 20, kWindowW = 270, kWindowH = 27;
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormat(0, kDrawnW, kDrawnH, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_TRUE(drawn && window);
    for (int y = 0; y < kDrawnH; ++y)
        for (int x = 0; x < kDrawnW; ++x) {
            // The bottom row red, to find it again.
            const uint32_t white = (x / 2) % 2 ? 0xFFFFFFu : 0;
            static_cast<uint32_t*>(drawn->pixels)[y * drawn->pitch / 4 + x] =
                y == kDrawnH - 1 ? 0xFF0000u : white;
        }
    SmoothStretch stretch;
    stretch.prepare(kDrawnW, kDrawnH, kWindowW, kWindowH, 1 / 1.35);
    stretch.run(drawn, window, 0, kWindowH);
    const auto [least, most] = lightOfWhiteCells(window, 5, 2.7, 96);
    EXPECT_NEAR(least, 2.7, 0.4);
    EXPECT_LT(most - least, 0.4);  // nearest-neighbour: 1 (2 against 3 pixels)
    const auto* bottom =
        static_cast<const uint8_t*>(window->pixels) + (kWindowH - 1) * window->pitch;
    EXPECT_EQ(bottom[4 * 100 + 2], 255);  // red
    EXPECT_EQ(bottom[4 * 100 + 1], 0);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(window);
}

// Whatever the processor runs it with, the stretch gives the same bytes, over the whole
// window or a part of it; and at a whole scale (the drawn picture is the window's size) it
// gives the drawn picture itself, which is why such a window is drawn straight instead.
TEST(SmoothStretch, EveryKernelGivesTheSameBytesAndAWholeScaleIsTheDrawnPicture) {
    struct Case {
        int drawnW, drawnH, windowW, windowH;
        double ratio;
        int y0, y1, x0, x1;
    };
    const Case cases[] = {
        {203, 61, 275, 83, 1 / 1.35, 0, 83, 0, 275},   // up
        {203, 61, 199, 60, 1 / 0.98, 0, 60, 0, 199},   // down a little (736 wide)
        {203, 61, 275, 83, 1 / 1.35, 17, 40, 3, 141},  // a changed area
        {150, 40, 150, 40, 1, 0, 40, 0, 150},          // a whole scale
    };
    uint32_t seed = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowW);
        Shot drawn(
            SDL_CreateRGBSurfaceWithFormat(0, c.drawnW, c.drawnH, 32, SDL_PIXELFORMAT_XRGB8888));
        ASSERT_TRUE(drawn);
        for (int y = 0; y < c.drawnH; ++y)
            for (int x = 0; x < c.drawnW; ++x) {
                seed = seed * 1664525u + 1013904223u;
                static_cast<uint32_t*>(drawn->pixels)[y * drawn->pitch / 4 + x] = seed;
            }
        std::vector<std::vector<uint8_t>> results;
        for (auto k : {SmoothStretch::Kernel::Portable, SmoothStretch::Kernel::Sse2,
                       SmoothStretch::Kernel::Avx2}) {
            if (!SmoothStretch::available(k)) continue;
            Shot window(SDL_CreateRGBSurfaceWithFormat(0, c.windowW, c.windowH, 32,
                                                       SDL_PIXELFORMAT_XRGB8888));
            ASSERT_TRUE(window);
            SDL_FillRect(window.get(), nullptr, 0x12345678);
            SmoothStretch stretch;
            stretch.useKernel(k);
            ASSERT_EQ(stretch.kernel(), k);
            stretch.prepare(c.drawnW, c.drawnH, c.windowW, c.windowH, c.ratio);
            stretch.run(drawn.get(), window.get(), c.y0, c.y1, c.x0, c.x1);
            const auto* p = static_cast<const uint8_t*>(window->pixels);
            results.emplace_back(p, p + static_cast<size_t>(window->pitch) * c.windowH);
            if (c.ratio == 1) {
                const auto* d = static_cast<const uint8_t*>(drawn->pixels);
                EXPECT_TRUE(std::equal(p, p + static_cast<size_t>(window->pitch) * c.windowH, d))
                    << SmoothStretch::kernelName(k);
            }
        }
        for (size_t i = 1; i < results.size(); ++i) EXPECT_TRUE(results[i] == results[0]) << i;
    }
}

// A screenshot at a window scale of 1.35 is the window's picture: the same smooth step.
TEST_F(KeptFrame, AScreenshotAtAFractionalScaleKeepsArtPixelsEven) {
    assets.picture("checker.png", 100, 4, [](int x, int) {
        return x % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    });
    director().setFrameSize({1012.5f, 1800.9f});  // 1.35 pixels per design unit
    auto s = add(*scene, "checker.png", {0, 600});
    s->setAnchorPoint({0, 0});
    Shot shot = this->shot();
    ASSERT_TRUE(shot);
    const auto [least, most] = lightOfWhiteCells(shot.get(), shot->h - 600 * 1.35 - 3, 2.7, 90);
    EXPECT_NEAR(least, 2.7, 0.4);
    EXPECT_LT(most - least, 0.4);
}

}  // namespace
}  // namespace eng::test
