// The window's size on a display, the language taken from a locale name, and which OpenGL
// renderers are really the processor drawing.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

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
        // The two tiny cases stay out of these checks: their floor of a quarter of the design,
        // 187x333, is larger than the display itself, so no margin can hold.
        if (c.usable.width > 400) {
            EXPECT_LE(s.width, c.usable.width - 64);
            EXPECT_LE(s.height, c.usable.height - 64);
            // Whole pixels bend the shape a little, hence the tolerance: 571 / 1016 is 0.5620
            // against the design's 0.5622.
            EXPECT_NEAR(s.width / s.height, 750.0 / 1334.0, 0.002);
        }
    }
}

// No single loose word may decide. The AMD string contains "LLVM" just as llvmpipe's does, "Mesa"
// appears with both a real GPU and swrast, and ANGLE can sit on top of either.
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
        // What a browser's WebGL names when it draws on the processor.
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},  // not OpenGL at all
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareGl(c.renderer), c.software) << c.renderer;
}

TEST(GpuChoice, DecidedFromWhatTheSystemSaysBeforeAnyGlContext) {
    using D = GraphicsFacts::Direct;
    struct Case {
        const char* what;
        GraphicsFacts facts;
        bool gpu;
    };
    // Defaults describe an X11 session whose direct rendering could not be determined, so each
    // case spells out only the facts that matter to it.
    const auto onLinux = [](std::vector<std::string> drivers, D direct = D::Unknown,
                            const char* video = "x11") {
        GraphicsFacts f;
        f.videoDriver = video;
        f.onLinux = true;
        f.gpuDrivers = std::move(drivers);
        f.x11Direct = direct;
        return f;
    };
    // Each of these variants sets one fact against the others. Here a real driver and direct
    // rendering both speak for the GPU, so only the forced flag can turn the answer to false.
    GraphicsFacts forced = onLinux({"i915"}, D::Yes);
    forced.glForcedSoftware = true;
    // The reverse: no render node and no direct rendering, so the named driver alone must bring
    // the answer to true.
    GraphicsFacts named = onLinux({}, D::No);
    named.renderDriver = "opengl";
    GraphicsFacts software = onLinux({"amdgpu"}, D::Yes);
    software.renderDriver = "software";
    GraphicsFacts windows;
    windows.videoDriver = "windows";
    GraphicsFacts dummy;
    dummy.videoDriver = "dummy";
    const Case cases[] = {
        {"no render node, no direct rendering (a VM, a container)", onLinux({}, D::No), false},
        {"no render node on Wayland", onLinux({}, D::Unknown, "wayland"), false},
        {"Intel on Xorg", onLinux({"i915"}, D::Yes), true},
        {"AMD on Wayland", onLinux({"amdgpu"}, D::Unknown, "wayland"), true},
        {"NVIDIA's driver", onLinux({"nvidia"}, D::Yes), true},
        {"a render node /sys does not name", onLinux({"unknown"}, D::Unknown), true},
        {"a GPU behind a virtual X server (Xvfb)", onLinux({"i915"}, D::No), false},
        {"only a virtual GEM node", onLinux({"vgem"}, D::Yes), false},
        {"a virtual node beside a real one", onLinux({"vgem", "nouveau"}, D::Yes), true},
        {"Mesa told to draw on the processor", forced, false},
        {"SDL_RENDER_DRIVER names a GPU driver", named, true},
        {"SDL_RENDER_DRIVER=software", software, false},
        {"another system: its GL, checked once made", windows, true},
        {"SDL's dummy video", dummy, false},
    };
    for (const Case& c : cases) EXPECT_EQ(worthTryingGpu(c.facts), c.gpu) << c.what;
}

TEST(GpuChoice, ThisMachinesFactsAreGatheredWithoutAGlDriver) {
    // Under SDL's dummy video nothing of OpenGL is needed to answer.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const GraphicsFacts f = graphicsFacts(nullptr);
    EXPECT_EQ(f.videoDriver, "dummy");
    EXPECT_FALSE(worthTryingGpu(f));
    // A machine without render nodes gives an empty list, which passes; the check is that a listed
    // driver has a name.
    for (const std::string& d : f.gpuDrivers) EXPECT_FALSE(d.empty());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

// A window on a virtual X server of the test's own (which has no direct rendering, like
// a machine without a GPU): the screen draws with the rasterizer and no GL driver is
// loaded into the process.
TEST(GpuChoice, WithoutDirectRenderingNoGlDriverIsLoaded) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    // With -displayfd the server picks a free display number itself and writes it, ended by a
    // newline, to the pipe it inherits. No fixed number can then clash with a running X server.
    std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", fd,  "-nolisten",
                                     "tcp",           "-screen",    "0", "800x600x24"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t server = 0;
    ASSERT_EQ(posix_spawn(&server, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // Our copy of the write end has to go before reading: if the server died without answering,
    // the read below would otherwise never see the end of the pipe and would hang.
    close(fds[1]);
    std::string display;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    close(fds[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    // A child process keeps the changed environment, and whatever libraries SDL loads, out of the
    // test program. It leaves through _exit, so the exit handlers it inherited do not run a second
    // time.
    const pid_t child = fork();
    if (child == 0) {
        // 1: no window; 2: not drawn in software; 3: a GL driver in the process.
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("SDL_RENDER_DRIVER");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
        SDL_Window* w = SDL_CreateWindow("t", 0, 0, 200, 300, 0);
        if (!w) _exit(1);
        int code = 0;
        {
            // The inner block ends the screen's life before the window it was given is destroyed.
            Screen screen(w);
            if (!screen.open() || !screen.isSoftware()) code = 2;
            // Linux lists here each file mapped into the process. It is read while the screen is
            // still open, so a driver loaded for drawing would show up.
            std::ifstream maps("/proc/self/maps");
            for (std::string line; code == 0 && std::getline(maps, line);)
                for (const char* gl : {"libGLX", "libGL.so", "libEGL", "_dri.so", "libgallium"})
                    if (line.find(gl) != std::string::npos) code = 3;
        }
        SDL_DestroyWindow(w);
        _exit(code);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // The server is stopped and reaped before the assertions, since a failed ASSERT returns at
    // once and would leave it running.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    // A status still at -1, from a failed wait, does not count as a normal exit and fails here
    // too.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no window, 2: not software, 3: a GL driver loaded";
}

// Exactly two letters must be followed by the end, "_" or "-", and the answer is in lower case.
// "kor_KR" has three letters, "C.UTF-8" one, and "+" in "ko+x" is no separator.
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
    // Feeding the code back must change nothing, which also proves it is lower case letters and
    // not just two characters.
    EXPECT_EQ(languageOfLocale(code), code);
}

TEST(AssetRoot, BesideTheProgramFirstThenTheInstalledShareFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("qrn-assetroot-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string bin = (root / "bin").string() + "/";
    fs::create_directories(bin);
    // Neither: the folder beside the program, so the message names where it looked.
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "assets/");
    fs::create_directories(root / "share/qrn/assets");
    // The expected text keeps its "..", because the result is compared as a string and not as a
    // resolved path.
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "../share/qrn/assets/");
    // The share folder is looked up under the program's own name, so another program does not pick
    // up these assets.
    EXPECT_EQ(assetRootFor(bin, "other"), bin + "assets/");
    // Both folders exist from here on, which shows that the one beside the program wins.
    fs::create_directories(root / "bin/assets");
    EXPECT_EQ(assetRootFor(bin, "qrn"), bin + "assets/");
    fs::remove_all(root);
}

}  // namespace
}  // namespace eng::sdl
