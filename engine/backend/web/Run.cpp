#include "engine/backend/web/Run.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "engine/app/Context.h"
#include "engine/backend/sdl/Events.h"
#include "engine/backend/sdl/Screen.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/web/CanvasScreen.h"
#include "engine/base/Log.h"
#include "engine/base/MessageText.h"
#include "engine/device/Clock.h"
#include "engine/device/HostCalls.h"
#include "engine/device/Random.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/store/Portable.h"
#include "engine/store/Store.h"

// The page's side (web/shell.js): the save folder copied to IndexedDB at once (the
// transaction starts before this returns, so it completes even as the page goes), a
// message over the game, and the canvas' size in CSS pixels.
EM_JS(void, qrn_persist_save, (const char* folder), {
    if (Module.qrnPersist) Module.qrnPersist(UTF8ToString(folder));
});
EM_JS(void, qrn_show_message, (const char* title, const char* text), {
    if (Module.qrnMessage) Module.qrnMessage(UTF8ToString(title), UTF8ToString(text));
});
// One of the page's own messages (web/texts.js), in the game's language, with a detail.
EM_JS(void, qrn_page_message, (const char* key, const char* detail), {
    if (Module.qrnPageMessage) Module.qrnPageMessage(UTF8ToString(key), UTF8ToString(detail));
});
EM_JS(void, qrn_canvas_css_size, (int* size), {
    const r = Module.canvas.getBoundingClientRect();
    HEAP32[size >> 2] = Math.max(1, Math.round(r.width));
    HEAP32[(size >> 2) + 1] = Math.max(1, Math.round(r.height));
});
EM_JS(int, qrn_browser_language, (char* out, int size), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    stringToUTF8(tag, out, size);
    return 0;
});
// What WebGL draws with, unmasked where the browser tells it ("" without WebGL), or the
// page's own choice ("webgl" or "canvas", from its address, for tests and comparisons):
// asked by the page while the game downloads (web/shell.js).
EM_JS(int, qrn_webgl_renderer, (char* out, int size), {
    stringToUTF8(Module.qrnDraw || Module.qrnWebGl || "", out, size);
    return 0;
});
EM_JS(void, qrn_watch_page, (), {
    // pagehide also comes when the tab is closed without being hidden first.
    window.addEventListener(
        "pagehide", function() { Module._qrn_web_leave(); });
    window.addEventListener(
        "qrnback", function() { Module._qrn_web_back(); });
    if (Module.qrnStarted) Module.qrnStarted();
});

namespace eng::web {

namespace {

// The longest frame time passed on: a tab that was throttled goes on from where it was.
constexpr double kMaxFrameSeconds = 0.1;

struct WebRun {
    RunOptions options;
    Application* app = nullptr;
    std::unique_ptr<Store> store;
    OpenReport report;
    SDL_Window* window = nullptr;
    // WebGL through SDL's renderer on a real GPU; else our rasterizer on a 2D canvas.
    std::unique_ptr<sdl::Screen> gpu;
    std::unique_ptr<CanvasScreen> canvas;
    std::unique_ptr<sdl::SdlAudio> audio;
    SystemClock clock;
    Random random{Random::entropySeed()};
    HostCalls host;
    std::unique_ptr<Renderer> drawer;
    std::unique_ptr<Context> ctx;
    std::unique_ptr<sdl::EventRouter> router;
    double last = 0;
    double due = 0;      // when the next frame should run
    double frameMs = 0;  // the frames' processor time, averaged
    long frames = 0;     // frames the game ran
    double lastPersist = 0;
    bool hidden = false;
    bool ended = false;
};

WebRun* current = nullptr;

Size pixelSize(const WebRun& r) {
    if (r.canvas) return r.canvas->pixelSize();
    return r.gpu->pixelSize();
}

void prepareFrame(WebRun& r) {
    const Viewport v = r.ctx->director().viewport();
    if (r.canvas) r.canvas->prepare(*r.drawer, v);
    if (r.gpu) r.gpu->prepare(*r.drawer, v);
}

// A software GPU draws WebGL on the processor, behind the page's own compositing: the
// engine's rasterizer and a 2D canvas cost a fraction of it.
bool openScreen(WebRun& r) {
    char name[256] = {};
    qrn_webgl_renderer(name, sizeof name);
    const std::string gl = name;
    if (!gl.empty() && gl != "canvas" && !sdl::isSoftwareGl(gl)) {
        r.gpu = std::make_unique<sdl::Screen>(r.window);
        if (!r.gpu->open()) return false;
        // Without a renderer SDL's window surface would be shown, a quarter of the frame on
        // a high-density screen: the 2D canvas instead, when the canvas can still have one
        // (it cannot once it has had a WebGL context).
        if (!r.gpu->isSoftware()) return true;
        auto canvas = std::make_unique<CanvasScreen>(r.window);
        if (!canvas->open()) return true;
        r.gpu.reset();
        r.canvas = std::move(canvas);
        return true;
    }
    log("WebGL: %s", gl.empty() ? "none" : gl.c_str());
    r.canvas = std::make_unique<CanvasScreen>(r.window);
    return r.canvas->open();
}

double seconds() {
    return emscripten_get_now() / 1000.0;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

void persist(WebRun& r) {
    // The browser keeps whole files: the journal is emptied into the save each time, so
    // what is copied is the save alone, as small as it is.
    r.store->checkpoint();
    qrn_persist_save(folderOf(r.options.savePath).c_str());
    r.lastPersist = seconds();
}

void updateSize(WebRun& r) {
    int css[2] = {};
    qrn_canvas_css_size(css);
    r.router->setWindowSize({static_cast<float>(css[0]), static_cast<float>(css[1])}, pixelSize(r));
}

void leave(WebRun& r) {
    Director& d = r.ctx->director();
    if (!d.isInBackground()) {
        r.router->dropTouches();
        d.input().clearQueue();
        d.enterBackground();  // the game's leaving steps, then the store commits
    }
    persist(r);
}

void finish(WebRun& r) {
    r.ended = true;
    persist(r);
    emscripten_cancel_main_loop();
    qrn_page_message("ended", "");
}

void frame(void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    if (r.ended) return;
    Director& director = r.ctx->director();
    const double now = seconds();
    // Displays faster than the game's rate call more often: calls well before the next
    // frame is due are skipped. Due times follow each other by the interval, so a call
    // a little early or late one frame is made up the next; far behind, they start anew.
    const double interval = director.animationInterval();
    if (now < r.due - interval * 0.25 && !r.hidden) return;
    r.due = std::max(r.due + interval, now + interval * 0.5);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (r.gpu) r.gpu->notice(e);
        if (r.canvas) r.canvas->notice(e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateSize(r);
        // Page visibility is handled by its own callback, where it can still save.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED))
            continue;
        if (e.type == SDL_QUIT) continue;  // a page is left, not quit: pagehide saves
        r.router->handle(e);
    }
    const double dt = std::clamp(now - r.last, 0.0, kMaxFrameSeconds);
    r.last = now;
    const bool drawn = director.isAnimating();
    prepareFrame(r);
    director.tick(static_cast<float>(dt));
    if (drawn && r.gpu) r.gpu->present(*r.drawer);
    if (drawn && r.canvas) r.canvas->present(*r.drawer);
    const double spent = (seconds() - now) * 1000;
    r.frameMs = r.frameMs == 0 ? spent : r.frameMs * 0.95 + spent * 0.05;
    ++r.frames;
    if (director.isEnded()) {
        finish(r);
        return;
    }
    if (now - r.lastPersist >= r.options.persistEvery) persist(r);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    WebRun& r = *static_cast<WebRun*>(arg);
    if (r.ended) return EM_TRUE;
    r.hidden = e->hidden != 0;
    if (r.hidden) {
        leave(r);
    } else {
        r.ctx->director().enterForeground();
        r.last = seconds();
    }
    return EM_TRUE;
}

}  // namespace

std::string languageOfTag(const std::string& tag) {
    std::string lang = tag.substr(0, tag.find_first_of("-_"));
    if (lang == "ko" || lang == "ja") return lang;
    return "en";
}

bool run(Application& app, const RunOptions& o) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page's keys stay the page's, but for the ones the game reads.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    auto* r = new WebRun;  // lives as long as the page
    r->options = o;
    r->app = &app;
    const auto fail = [&](const char* key, const std::string& detail) {
        log("%s: %s", key, detail.c_str());
        qrn_page_message(key, detail.c_str());
        return false;
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("noGame", SDL_GetError());

    r->store = Store::open(o.savePath, r->report);
    if (!r->store) {
        qrn_show_message(o.title.c_str(), messageBoxText(r->report.message).c_str());
        return false;
    }

    int css[2] = {};
    qrn_canvas_css_size(css);
    r->window = SDL_CreateWindow(o.title.c_str(), 0, 0, css[0], css[1],
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window || !openScreen(*r)) return fail("noDraw", SDL_GetError());

    r->audio = std::make_unique<sdl::SdlAudio>(sdl::SdlAudioOptions{o.assetRoot, false});
    std::string language = o.language;
    if (language.empty()) {
        char tag[64] = {};
        qrn_browser_language(tag, sizeof tag);
        language = languageOfTag(tag);
    }
    r->drawer = std::make_unique<Renderer>();
    r->ctx = std::make_unique<Context>(
        ContextServices{*r->store, *r->audio, r->clock, r->random, r->host}, o.assetRoot, language);
    Director& director = r->ctx->director();
    director.setMessageBoxHandler([title = o.title](const std::string& t, const std::string& text) {
        qrn_show_message((t.empty() ? title : t).c_str(), messageBoxText(text).c_str());
    });
    director.setRenderer(r->drawer.get());
    r->store->setProblemListener([title = o.title](const std::string& text) {
        qrn_show_message(title.c_str(), messageBoxText(text).c_str());
    });
    r->router = std::make_unique<sdl::EventRouter>(director, [r] { return pixelSize(*r); });
    updateSize(*r);
    prepareFrame(*r);
    director.setApplication(&app);
    if (!r->report.message.empty()) qrn_show_message(o.title.c_str(), r->report.message.c_str());
    if (!director.launch()) return fail("noGame", "launch");

    current = r;
    emscripten_set_visibilitychange_callback(r, EM_TRUE, onVisibility);
    qrn_watch_page();
    r->last = seconds() - director.animationInterval();
    r->lastPersist = seconds();
    // Not simulating an endless loop: main() returns and the browser drives the frames.
    emscripten_set_main_loop_arg(frame, r, 0, 0);
    return true;
}

}  // namespace eng::web

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qrn_web_leave() {
    if (eng::web::current && !eng::web::current->ended) eng::web::leave(*eng::web::current);
}

// The browser's back (a history step the page keeps), as the phone's back key.
EMSCRIPTEN_KEEPALIVE void qrn_web_back() {
    if (!eng::web::current || eng::web::current->ended) return;
    eng::Director& d = eng::web::current->ctx->director();
    d.input().keyPressed(eng::KeyCode::Back);
    d.input().keyReleased(eng::KeyCode::Back);
}

// For the browser test and anyone looking in the console: a saved value as text, and
// the frames' average processor time in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* qrn_web_saved(const char* key) {
    static std::string text;
    text = eng::web::current && key ? eng::web::current->store->getString(key) : "";
    return text.c_str();
}

// The page's save menu: the game is paused (its leaving steps saved) while it is open.
EMSCRIPTEN_KEEPALIVE void qrn_web_pause() {
    if (eng::web::current && !eng::web::current->ended) eng::web::leave(*eng::web::current);
}

EMSCRIPTEN_KEEPALIVE void qrn_web_resume() {
    eng::web::WebRun* r = eng::web::current;
    if (!r || r->ended || r->hidden || !r->ctx->director().isInBackground()) return;
    r->ctx->director().enterForeground();
    r->last = eng::web::seconds();
}

// The save as the portable file the desktop writes, at `path` in the page's file system;
// an import puts one in the save's place (the replaced save kept beside it), after which
// the game has ended and the page starts it again. Either returns "ok <settings> <rows>"
// or "no <why>".
EMSCRIPTEN_KEEPALIVE const char* qrn_web_export(const char* path) {
    static std::string text;
    eng::web::WebRun* r = eng::web::current;
    if (!r || !path) return "no";
    const eng::PortableReport report = eng::exportRunningSave(*r->store, path);
    eng::log("%s", report.message.c_str());
    text = report.ok ? "ok " + std::to_string(report.settings) + " " + std::to_string(report.rows)
                     : "no " + (report.reason.empty() ? report.message : report.reason);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* qrn_web_import(const char* path) {
    static std::string text;
    eng::web::WebRun* r = eng::web::current;
    if (!r || !path || r->ended) return "no";
    eng::web::leave(*r);  // the game as it stands goes into the copy that is kept
    const eng::PortableReport report = eng::importIntoRunningSave(*r->store, path);
    eng::log("%s", report.message.c_str());
    if (!report.ok) {
        text = "no " + (report.reason.empty() ? report.message : report.reason);
        return text.c_str();
    }
    // The game's own state is the old save's: it must not run or save again.
    r->ended = true;
    emscripten_cancel_main_loop();
    eng::web::persist(*r);
    text = "ok " + std::to_string(report.settings) + " " + std::to_string(report.rows);
    return text.c_str();
}

// The page's menu asks the game itself (a name, a transfer code): its answer, "ok ..." or
// "no <why>".
EMSCRIPTEN_KEEPALIVE const char* qrn_web_ask(const char* what, const char* value) {
    static std::string text;
    eng::web::WebRun* r = eng::web::current;
    if (!r || r->ended || !r->app || !what || !value) return "no";
    text = r->app->onPageRequest(what, value);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double qrn_web_frame_ms() {
    return eng::web::current ? eng::web::current->frameMs : 0;
}

EMSCRIPTEN_KEEPALIVE double qrn_web_frames() {
    return eng::web::current ? static_cast<double>(eng::web::current->frames) : 0;
}
}
