// The window's size on a display, the language taken from a locale name, and which OpenGL
// renderers are really the processor drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/backend/sdl/Desktop.h"
#include "engine/backend/sdl/Screen.h"

namespace eng::sdl {
namespace {

TEST(FitWindow, LargestDesignShapedWindowInsideTheMargin) {
    struct Case {
        Size usable;
        Size expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {571, 1016}},   // landscape desktop: the height limits
        {{900, 1400}, {751, 1336}},    // tall screen: still the height (a pixel over the design)
        {{600, 2000}, {536, 953}},     // narrow: the width limits
        {{2160, 3840}, {2096, 3728}},  // bigger than the design: scaled up
        {{100, 100}, {187, 333}},      // tiny: a quarter of the design at least
        {{0, 0}, {187, 333}},
    };
    for (const Case& c : cases) {
        const Size s = fitWindow(c.usable, {750, 1334});
        EXPECT_EQ(s, c.expected) << c.usable.width << "x" << c.usable.height << " gave " << s.width
                                 << "x" << s.height;
        if (c.usable.width > 400) {
            EXPECT_LE(s.width, c.usable.width - 64);
            EXPECT_LE(s.height, c.usable.height - 64);
            EXPECT_NEAR(s.width / s.height, 750.0 / 1334.0, 0.002);
        }
    }
}

TEST(SoftwareGl, MesasProcessorRasterizersAreNoGpu) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},  // not OpenGL at all
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareGl(c.renderer), c.software) << c.renderer;
}

TEST(LanguageOfLocale, TakesTheTwoLetterLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "ko"},
        {"ja-JP", "ja"},
        {"EN_us", "en"},
        {"fr", "fr"},
        {"de_DE@euro", "de"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"k", ""},
        {"kor_KR", ""},
        {"ko+x", ""},
    };
    for (auto [locale, code] : cases) EXPECT_EQ(languageOfLocale(locale), code) << locale;
}

TEST(SystemLanguage, AlwaysAnswersATwoLetterCode) {
    const std::string code = systemLanguage();
    ASSERT_EQ(code.size(), 2u) << code;
    EXPECT_EQ(languageOfLocale(code), code);
}

TEST(AssetRoot, BesideTheProgramFirstThenTheInstalledShareFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("qrn-assetroot-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string bin = (root / "bin").string() + "/";
    fs::create_directories(bin);
    // Neither: the folder beside the program, so the message names where it looked.
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "assets/");
    fs::create_directories(root / "share/qrn/assets");
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "../share/qrn/assets/");
    EXPECT_EQ(assetRootFor(bin, "other"), bin + "assets/");
    fs::create_directories(root / "bin/assets");
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "assets/");
    fs::remove_all(root);
}

}  // namespace
}  // namespace eng::sdl
