/*
 * Runs a game without a window for tests, turning calls into input, clock changes and frames on a
 * headless runner and reading back what the game shows and plays. Touches and keys go to the
 * director's input and are followed by a frame, so their effect can be looked at once the call
 * returns. The finders walk the running scene and return pointers into its tree, which hold only
 * as long as those nodes live. The save has to open first: start() refuses otherwise, and the
 * guarded calls then do nothing or return empty results.
 */
#include "engine/testing/Harness.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/Context.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontLibrary.h"

namespace eng {

namespace {

std::string makeTempDir() {
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
    // `base` then holds the real folder name.
    std::string base = std::filesystem::temp_directory_path().string() + "/qrn-harness-XXXXXX";
    if (!mkdtemp(base.data())) {
        log("harness: no temporary folder could be made");
        return "";
    }
    return base;
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    headless::RunnerOptions ro;
    ro.savePath = options_.savePath;
    // tempDir_ is set only when the harness makes the folder itself, so the destructor never
    // deletes a folder that came with the caller's savePath.
    if (ro.savePath.empty()) {
        tempDir_ = makeTempDir();
        if (!tempDir_.empty()) ro.savePath = tempDir_ + "/save.sqlite";
    }
    ro.seed = options_.seed;
    ro.language = options_.language;
    ro.startClock = options_.startClock;
    ro.frameSize = options_.frameSize;
    ro.assetRoot = options_.assetRoot;
    runner_ = std::make_unique<headless::Runner>(ro);
}

Harness::~Harness() {
    runner_.reset();  // closes the save before its folder goes
    if (!tempDir_.empty()) {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

bool Harness::ok() const {
    return runner_->ok();
}
const OpenReport& Harness::openReport() const {
    return runner_->openReport();
}

bool Harness::start(Application& app) {
    if (!ok()) {
        log("harness: cannot start, the save did not open: %s", openReport().message.c_str());
        return false;
    }
    return runner_->launch(app);
}

// ---- time ----

void Harness::frames(int n) {
    runner_->frames(n);
}
void Harness::frame(double dt) {
    runner_->frame(dt);
}
void Harness::seconds(double s) {
    runner_->seconds(s);
}
// Moves the clock alone; no frame runs, so the game gets to act on the new time only in the next
// frames.
void Harness::setClock(double unixSeconds) {
    runner_->clock().set(unixSeconds);
}
void Harness::jumpClock(double s) {
    runner_->clock().advance(s);
}
bool Harness::setLocalTime(int y, int mo, int d, int h, int mi, int s) {
    return runner_->clock().setLocal(y, mo, d, h, mi, s);
}
double Harness::now() const {
    return runner_->ok() ? runner_->clock().now() : 0;
}

// ---- input ----

void Harness::touchDown(float x, float y, int id) {
    if (!ok()) return;
    director().input().touchBegan(id, {x, y});
    frames(1);
}

void Harness::touchMove(float x, float y, int id) {
    if (!ok()) return;
    director().input().touchMoved(id, {x, y});
    frames(1);
}

void Harness::touchUp(float x, float y, int id) {
    if (!ok()) return;
    director().input().touchEnded(id, {x, y});
    frames(1);
}

// Press and release fall in separate frames, so a tap takes two and the game can react to the
// press before the release comes.
void Harness::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

// Taps the middle of the content, so a 100 by 40 node is hit at its own (50, 20), turned into
// world coordinates. True means only that the node has an area: whether it is visible or covered
// by another is not checked.
bool Harness::tapNode(const Node& node) {
    const Size s = node.contentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    const Vec2 p = node.convertToWorldSpace({s.width / 2, s.height / 2});
    tap(p);
    return true;
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int id) {
    // At least one step, as the count is the divisor below.
    if (steps < 1) steps = 1;
    touchDown(from.x, from.y, id);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last move already reaches `to` before the release: from x
        // = 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100. The whole drag takes steps +
        // 2 frames.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
    }
    touchUp(to.x, to.y, id);
}

void Harness::key(KeyCode k) {
    if (!ok()) return;
    // Unlike a tap, press and release both arrive before the one frame that follows.
    director().input().keyPressed(k);
    director().input().keyReleased(k);
    frames(1);
}

void Harness::background() {
    if (ok()) director().enterBackground();
}

void Harness::foreground() {
    if (ok()) director().enterForeground();
}

void Harness::quit() {
    if (ok()) director().quit();
}

// ---- looking ----

Context& Harness::context() {
    return runner_->context();
}
Director& Harness::director() {
    return runner_->director();
}
Store& Harness::store() {
    return runner_->store();
}
ManualClock& Harness::clock() {
    return runner_->clock();
}
RecordingAudio& Harness::audio() {
    return runner_->audio();
}

Scene* Harness::scene() const {
    return runner_->ok() ? runner_->director().runningScene() : nullptr;
}

Node* Harness::find(const std::function<bool(Node&)>& predicate) const {
    Scene* s = scene();
    if (!s) return nullptr;
    if (predicate(*s)) return s;
    Node* found = nullptr;
    s->forEachDescendant([&](Node& n) {
        // The callback cannot end the walk, so `found` guards it: the first match is kept and the
        // predicate is not called again.
        if (!found && predicate(n)) found = &n;
    });
    return found;
}

std::vector<Node*> Harness::findAll(const std::function<bool(Node&)>& predicate) const {
    std::vector<Node*> out;
    Scene* s = scene();
    if (!s) return out;
    if (predicate(*s)) out.push_back(s);
    s->forEachDescendant([&](Node& n) {
        if (predicate(n)) out.push_back(&n);
    });
    return out;
}

Node* Harness::findByName(const std::string& name) const {
    Scene* s = scene();
    return s ? s->findByName(name) : nullptr;
}

Label* Harness::findLabel(const std::string& text) const {
    // The cast holds because the predicate accepts nothing but a Label; a null result passes
    // through unchanged.
    return static_cast<Label*>(find([&](Node& n) {
        auto* l = dynamic_cast<Label*>(&n);
        return l && l->string() == text;
    }));
}

std::vector<Label*> Harness::labels() const {
    std::vector<Label*> out;
    for (Node* n : findAll([](Node& n) { return dynamic_cast<Label*>(&n) != nullptr; }))
        out.push_back(static_cast<Label*>(n));
    return out;
}

std::vector<std::string> Harness::labelTexts() const {
    std::vector<std::string> out;
    for (Label* l : labels()) out.push_back(l->string());
    return out;
}

namespace {

// Overlap of more than an edge: a label just touching the screen's border is not seen.
bool overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons leave out shared edges: spans 0 to 10 and 10 to 20 fail on 10 < 10.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The axis-aligned bounds, in `space`'s coordinates, of `node`'s content.
Rect boundsIn(const Node& node, const Node* space) {
    // All four corners are needed because rotation can make any of them the outermost: a 10 by 10
    // node turned by 45 degrees has bounds about 14.1 wide. The first corner seeds the minimum and
    // maximum, and a null `space` leaves the result in world coordinates.
    const Size s = node.contentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = node.convertToWorldSpace(corners[i]);
        if (space) p = space->convertToNodeSpace(p);
        x0 = i ? std::min(x0, p.x) : p.x, x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y, y1 = i ? std::max(y1, p.y) : p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Judges by visibility flags, size, opacity, screen and clipping; other nodes drawn on top are not
// considered.
bool isSeen(const Node& node, const Director& d) {
    if (!node.isVisibleInTree()) return false;
    const Size s = node.contentSize();
    // Written as a negated test so that a NaN size also counts as unseen.
    if (!(s.width > 0 && s.height > 0)) return false;
    // Opacity reaches the node only through ancestors that cascade theirs.
    int opacity = node.opacity();
    // Integer scaling on 0 to 255: 128 under a parent of 128 gives 128 * 128 / 255 = 64. Very
    // faint products round down to 0 and count as unseen. The walk ends at the first ancestor that
    // does not cascade, whose own opacity is left out.
    for (const Node* p = node.parent(); p && p->isCascadeOpacity(); p = p->parent())
        opacity = opacity * p->opacity() / 255;
    if (opacity == 0) return false;
    if (!overlaps(boundsIn(node, nullptr), Rect(d.visibleOrigin(), d.visibleSize()))) return false;
    // Each clip rectangle is compared in its owner's coordinates, so the node's bounds are worked
    // out anew for every clipping ancestor.
    for (const Node* p = node.parent(); p; p = p->parent()) {
        Rect clip;
        if (p->clipRect(clip) && !overlaps(boundsIn(node, p), clip)) return false;
    }
    return true;
}

bool Harness::canSee(const Node& node) const {
    return isSeen(node, runner_->director());
}

std::vector<std::string> Harness::seenLabelTexts() const {
    std::vector<std::string> out;
    for (Label* l : labels())
        if (canSee(*l)) out.push_back(l->string());
    return out;
}

std::vector<Node*> Harness::spritesShowing(const std::string& path) const {
    return findAll([&](Node& n) {
        auto* s = dynamic_cast<Sprite*>(&n);
        return s && s->texturePath() == path;
    });
}

std::vector<std::string> Harness::sounds() const {
    return runner_->ok() ? runner_->audio().effectsPlayed() : std::vector<std::string>{};
}

std::string Harness::music() const {
    return runner_->ok() ? runner_->audio().currentMusic() : std::string();
}

std::string Harness::dump() const {
    Scene* s = scene();
    return s ? s->dumpTree() : std::string("(no scene)\n");
}

bool Harness::screenshot(const std::string& pngPath) {
    return runner_->screenshot(pngPath);
}

std::vector<std::string> Harness::missingAssets() const {
    std::vector<std::string> out;
    if (!runner_->ok()) return out;
    auto& ctx = runner_->context();
    // Textures, then sounds, then fonts, joined as reported; a path that occurs in two of the
    // lists appears twice.
    for (auto& p : ctx.textures().missing()) out.push_back(p);
    for (auto& p : runner_->audio().missing()) out.push_back(p);
    for (auto& p : ctx.fonts().missing()) out.push_back(p);
    return out;
}

const std::vector<std::pair<std::string, std::string>>& Harness::messageBoxes() const {
    return runner_->messageBoxes();
}

}  // namespace eng
