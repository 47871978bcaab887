/*
 * Turns drawing calls given in design units into pixels, either through an SDL_Renderer or through
 * a software rasterizer writing to a canvas surface, which wins when both are set. Between
 * beginFrame and endFrame, calls pass through the viewport and the clip stack. With an SDL target,
 * or a canvas in immediate mode, they draw at once. When frames are kept on a canvas, they are
 * only written to ops_; endFrame compares that list with lastOps_, marks the areas that differ and
 * replays the calls inside them. Hence the canvas shows a kept frame only after endFrame.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowScale.h"

namespace eng {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}

// target_ starts null so that setTarget compares against a set value; the bindings are made there,
// in one place.
Renderer::Renderer(SDL_Renderer* target) : target_(nullptr) {
    setTarget(target);
}

// Defined here, where SoftwareRaster is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

// The canvas is held as a plain pointer and is not freed here, so it must outlive its use. Call
// this between frames: the clip limits taken from the canvas size are set in beginFrame. full_
// keeps the next frame from being compared with calls drawn on another surface.
void Renderer::setCanvas(SDL_Surface* canvas) {
    canvas_ = canvas;
    raster_ = canvas ? std::make_unique<SoftwareRaster>(canvas) : nullptr;
    full_ = true;
}

// The sharp flag is read here, and setSharpScaling only stores it, so a change of the flag shows
// after the next setViewport.
void Renderer::setViewport(const Viewport& v) {
    window_ = v;
    viewport_ = sharp_ ? planDrawing(v).drawn : v;
}

void Renderer::setKeepsFrame(bool on) {
    // Without this return, setting the same mode again would force a full redraw.
    if (on == keep_) return;
    keep_ = on;
    full_ = true;
    lastOps_.clear();
}

void Renderer::setTarget(SDL_Renderer* target) {
    // The same target keeps its bindings. A null target has none, so it passes this test and
    // simply sets null again.
    if (target == target_ && bindings_) return;
    target_ = target;
    bindings_ = target ? std::make_shared<TextureBindings>(target) : nullptr;
}

// With scale 2, origin (10, 20) and 1334 pixel rows, design point (15, 30) lands at x = (15 - 10)
// * 2 = 10 and y = 1334 - (30 - 20) * 2 = 1314.
Vec2 Renderer::toPixels(Vec2 p) const {
    const float s = viewport_.scale;
    return {(p.x - viewport_.origin.x) * s,
            static_cast<float>(viewport_.pixelHeight) - (p.y - viewport_.origin.y) * s};
}

void Renderer::beginFrame(Color3 color) {
    drawCalls_ = 0;
    clipDepth_ = 0;
    overflow_ = 0;
    clipRows_[0] = clipCols_[0] = 0;
    clipRows_[1] = canvas_ ? canvas_->h : 0;
    clipCols_[1] = canvas_ ? canvas_->w : 0;
    // No pixel is touched yet: the canvas still holds the last frame, which endFrame needs for
    // whatever did not change. The clear colour is noted for replay, and with no clip call in the
    // list, nothing is clipped.
    if (raster_ && keep_) {
        ops_.clear();
        clearColor_ = color;
        return;
    }
    if (raster_) {
        raster_->setClip(false);
        raster_->clear(color);
        return;
    }
    if (!target_) return;
    // SDL keeps its clip rectangle between frames, so one left by the last frame would still limit
    // this one.
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, 255);
    SDL_RenderClear(target_);
}

// Compares exactly, so the smallest difference counts as a change; that costs a redraw but never
// leaves old pixels. Pictures are told apart by serial, not by pointer, since the surface of an
// old call may no longer exist.
bool Renderer::Op::sameAs(const Op& o) const {
    if (kind != o.kind || opacity != o.opacity || !(color == o.color)) return false;
    switch (kind) {
        case Kind::Image:
            return serial == o.serial && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh &&
                   std::equal(m, m + 6, o.m);
        case Kind::Fill:
            return std::equal(m, m + 4, o.m);
        case Kind::Clip:
            // A clip that is off leaves its rectangle at zero, so two such calls compare equal.
            return clipOn == o.clipOn && std::equal(clip, clip + 4, o.clip);
    }
    return false;
}

// The order matters: marking reads both call lists, replay draws over what marking found, and only
// then does this frame's list become the last one.
void Renderer::endFrame() {
    changed_.clear();
    if (!canvas_) return;
    // The calls have already drawn, with no record of where, so the whole canvas is reported.
    if (!(raster_ && keep_)) {
        changed_.push_back({0, canvas_->h, 0, canvas_->w});
        return;
    }
    markChangedAreas();
    moveKeptPixels();
    replay();
    if (moved_.y1 > moved_.y0) {
        // What was drawn inside the moved area is shown with it: only the parts outside
        // are kept apart (the window's stretch then runs once over each pixel).
        const Area m = moved_;
        shown_.clear();
        for (const Area& a : changed_) {
            if (a.y1 <= m.y0 || a.y0 >= m.y1 || a.x1 <= m.x0 || a.x0 >= m.x1) {
                shown_.push_back(a);
                continue;
            }
            // Up to four pieces remain around the moved area: full-width strips above and below,
            // then the sides between them, so they never overlap each other. For rows 0-100,
            // columns 0-50 and a moved area of rows 20-60, columns 10-100, they are rows 0-20 and
            // 60-100 at full width, and rows 20-60 in columns 0-10.
            const int y0 = std::max(a.y0, m.y0), y1 = std::min(a.y1, m.y1);
            if (a.y0 < m.y0) shown_.push_back({a.y0, m.y0, a.x0, a.x1});
            if (a.y1 > m.y1) shown_.push_back({m.y1, a.y1, a.x0, a.x1});
            if (a.x0 < m.x0) shown_.push_back({y0, y1, a.x0, m.x0});
            if (a.x1 > m.x1) shown_.push_back({y0, y1, m.x1, a.x1});
        }
        shown_.push_back(m);
        std::swap(changed_, shown_);
    }
    // Swapping keeps the storage of both lists for reuse; beginFrame empties the older one before
    // it is written to.
    std::swap(ops_, lastOps_);
    lastClear_ = clearColor_;
    full_ = false;
}

std::pair<size_t, size_t> Renderer::commonEnds() const {
    const size_t n = std::min(ops_.size(), lastOps_.size());
    size_t first = 0, last = 0;
    while (first < n && ops_[first].sameAs(lastOps_[first])) ++first;
    // The limit n - first keeps a call from counting in both ends. With three like calls now and
    // two before, first is 2 and last must stay 0; counting 2 again would leave the added call
    // unmarked.
    while (last < n - first &&
           ops_[ops_.size() - 1 - last].sameAs(lastOps_[lastOps_.size() - 1 - last]))
        ++last;
    return {first, last};
}

// Fills changed_ with the areas to draw again: everything, or what lies around a moved part, or
// where calls differ. The list is then made short, because replay walks the calls once for each
// area.
void Renderer::markChangedAreas() {
    const int w = canvas_->w, h = canvas_->h;
    // Unchanged calls that cover what lies under them, from `coverFrom` on: an area one of
    // them covers, after the call that changed there, shows the same pixels as before.
    size_t coverFrom = ops_.size();
    auto covered = [&](const Area& a, size_t after) {
        for (size_t k = std::max(after + 1, coverFrom); k < ops_.size(); ++k) {
            const Op& c = ops_[k];
            if (c.covers && c.x0 <= a.x0 && c.x1 >= a.x1 && c.y0 <= a.y0 && c.y1 >= a.y1 &&
                (k >= lastOps_.size() || ops_.size() != lastOps_.size() || c.sameAs(lastOps_[k])))
                return true;
        }
        return false;
    };
    // Where a call draws (a clip: all it lets through), within the canvas.
    auto mark = [&](const Op& op, size_t at) {
        Area a{op.y0, op.y1, op.x0, op.x1};
        if (op.kind == Op::Kind::Clip)
            a = op.clipOn ? Area{op.clip[1], op.clip[3], op.clip[0], op.clip[2]} : Area{0, h, 0, w};
        // The lower ends are clamped first and then bound the upper ones, so an area wholly off
        // the canvas comes out empty, never inverted, and is dropped below.
        a.y0 = std::clamp(a.y0, 0, h);
        a.y1 = std::clamp(a.y1, a.y0, h);
        a.x0 = std::clamp(a.x0, 0, w);
        a.x1 = std::clamp(a.x1, a.x0, w);
        if (a.y1 > a.y0 && a.x1 > a.x0 && !covered(a, at)) changed_.push_back(a);
    };
    moved_ = {0, 0, 0, 0};
    // Another clear colour can show through anywhere, so comparing calls would not be enough.
    if (full_ || !(clearColor_ == lastClear_)) {
        changed_.push_back({0, h, 0, w});
        return;
    }
    if (markMoved()) {
        // Marked around what moved.
    } else if (ops_.size() == lastOps_.size()) {
        changed_.clear();
        moved_ = {0, 0, 0, 0};
        // Calls that are alike and in the same order leave the same pixels; where one
        // differs, both where it was and where it is now are drawn again.
        coverFrom = 0;
        for (size_t i = 0; i < ops_.size(); ++i)
            if (!ops_[i].sameAs(lastOps_[i])) {
                mark(ops_[i], i);
                mark(lastOps_[i], i);
            }
    } else {
        changed_.clear();
        moved_ = {0, 0, 0, 0};
        // Calls added or gone: what lies between the common start and the common end.
        const auto [first, last] = commonEnds();
        // Only the common end can cover: it comes after the calls between in both frames.
        coverFrom = ops_.size() - last;
        // If the last frame was A B C D and this one is A B X C D, both ends are 2 long: only X is
        // marked here, and the loop below finds nothing.
        for (size_t i = first; i < ops_.size() - last; ++i) mark(ops_[i], i);
        for (size_t i = first; i < lastOps_.size() - last; ++i) mark(lastOps_[i], i);
    }
    // Areas that touch or nearly do are drawn as one (each area walks every call once),
    // unless that would draw much more than the two (an L: the margin beside a list and a
    // gap across it).
    constexpr int kNear = 8;
    constexpr size_t kMostAreas = 64, kMostToMerge = 256;
    auto size = [](const Area& a) { return long(a.y1 - a.y0) * (a.x1 - a.x0); };
    auto near = [&size](const Area& a, const Area& b) {
        if (!(a.x0 <= b.x1 + kNear && b.x0 <= a.x1 + kNear && a.y0 <= b.y1 + kNear &&
              b.y0 <= a.y1 + kNear))
            return false;
        const Area u{std::min(a.y0, b.y0), std::max(a.y1, b.y1), std::min(a.x0, b.x0),
                     std::max(a.x1, b.x1)};
        // A 20 x 600 margin and a 400 x 20 strip hold 12000 and 8000 pixels; their union of 240000
        // is far above 20000 * 5 / 4 + 1024 = 26024, so they stay apart. The constant lets small
        // neighbours join freely.
        return size(u) <= (size(a) + size(b)) * 5 / 4 + 1024;
    };
    // A merged area has grown and may now be near one it was compared with before, so passes
    // repeat until one merges nothing. Above kMostToMerge the pairwise comparison is skipped and
    // the tiles below take over.
    for (bool merged = changed_.size() <= kMostToMerge; merged;) {
        merged = false;
        for (size_t i = 0; i < changed_.size(); ++i)
            for (size_t j = i + 1; j < changed_.size();) {
                if (!near(changed_[i], changed_[j])) {
                    ++j;
                    continue;
                }
                Area& a = changed_[i];
                const Area& b = changed_[j];
                a = {std::min(a.y0, b.y0), std::max(a.y1, b.y1), std::min(a.x0, b.x0),
                     std::max(a.x1, b.x1)};
                // The last area fills the gap, so j stays put to compare the newcomer next.
                changed_[j] = changed_.back();
                changed_.pop_back();
                merged = true;
            }
    }
    if (changed_.size() <= kMostAreas) return;
    // Changes all over: the tiles they touch, as runs along each band of tiles; runs over
    // the same columns in bands one under the other are taken together.
    constexpr int kTile = 16;
    const int tw = (w + kTile - 1) / kTile, th = (h + kTile - 1) / kTile;
    dirty_.assign(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
    for (const Area& a : changed_)
        for (int ty = a.y0 / kTile; ty <= (a.y1 - 1) / kTile; ++ty) {
            const auto row = dirty_.begin() + static_cast<ptrdiff_t>(ty) * tw;
            // The end column is exclusive, hence the -1 before dividing and the +1 after: columns
            // 10 to 40 touch tiles 0 to 39 / 16 = 2.
            std::fill(row + a.x0 / kTile, row + (a.x1 - 1) / kTile + 1, 1);
        }
    changed_.clear();
    std::vector<Area> open, runs;
    for (int ty = 0; ty < th; ++ty) {
        runs.clear();
        const uint8_t* row = dirty_.data() + static_cast<ptrdiff_t>(ty) * tw;
        for (int tx = 0; tx < tw;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < tw && row[end]) ++end;
            runs.push_back(
                {ty * kTile, std::min(h, (ty + 1) * kTile), tx * kTile, std::min(w, end * kTile)});
            tx = end;
        }
        // open holds the runs that reached the band above. One with the same columns is taken over
        // by growing this run upwards; those left in open cannot grow further and are finished.
        for (Area& r : runs) {
            const auto above = std::find_if(open.begin(), open.end(), [&r](const Area& o) {
                return o.x0 == r.x0 && o.x1 == r.x1 && o.y1 == r.y0;
            });
            if (above == open.end()) continue;
            r.y0 = above->y0;
            open.erase(above);
        }
        changed_.insert(changed_.end(), open.begin(), open.end());  // they end here
        std::swap(open, runs);
    }
    changed_.insert(changed_.end(), open.begin(), open.end());
}

// Rebuilds each area from the clear colour or from a picture that hides all below it, so
// translucent calls do not blend over their own earlier result.
void Renderer::replay() {
    const Uint32 clear =
        SDL_MapRGBA(canvas_->format, clearColor_.r, clearColor_.g, clearColor_.b, 255);
    // The clip call in force at each call (-1: none), so drawing can start part way.
    clipAt_.resize(ops_.size());
    int clip = -1;
    for (size_t i = 0; i < ops_.size(); ++i) {
        if (ops_[i].kind == Op::Kind::Clip) clip = static_cast<int>(i);
        clipAt_[i] = clip;
    }
    for (const Area& band : changed_) {
        // What lies under the last picture that covers the whole area is not seen.
        size_t from = 0;
        for (size_t k = ops_.size(); k-- > 0;) {
            const Op& c = ops_[k];
            if (c.covers && c.x0 <= band.x0 && c.x1 >= band.x1 && c.y0 <= band.y0 &&
                c.y1 >= band.y1) {
                from = k;
                break;
            }
        }
        // Zero also results when the first call is the covering one; the clear is then merely
        // hidden.
        if (from == 0) {
            SDL_Rect area{band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0};
            SDL_FillRect(canvas_, &area, clear);
        }
        // The overlap of clip and area can be empty, but no call draws through it then: a call's
        // bounds were already cut to its clip, and calls whose bounds miss the area are skipped.
        auto clipTo = [&](const Op* op) {
            if (!op || !op->clipOn) {
                raster_->setClip(true, band.x0, band.y0, band.x1, band.y1);
            } else {
                raster_->setClip(true, std::max(op->clip[0], band.x0),
                                 std::max(op->clip[1], band.y0), std::min(op->clip[2], band.x1),
                                 std::min(op->clip[3], band.y1));
            }
        };
        clipTo(ops_.empty() || clipAt_[from] < 0 ? nullptr
                                                 : &ops_[static_cast<size_t>(clipAt_[from])]);
        for (size_t i = from; i < ops_.size(); ++i) {
            const Op& op = ops_[i];
            if (op.kind == Op::Kind::Clip) {
                clipTo(&op);
                continue;
            }
            if (op.y1 <= band.y0 || op.y0 >= band.y1 || op.x1 <= band.x0 || op.x0 >= band.x1)
                continue;
            if (op.kind == Op::Kind::Image) {
                const PixelMap m{op.m[0], op.m[1], op.m[2], op.m[3], op.m[4], op.m[5]};
                raster_->drawImage(op.picture, op.sx, op.sy, op.sw, op.sh, m, op.color, op.opacity);
            } else {
                // These were floats when written down, so the way through double and back loses
                // nothing.
                raster_->fillRect(static_cast<float>(op.m[0]), static_cast<float>(op.m[1]),
                                  static_cast<float>(op.m[2]), static_cast<float>(op.m[3]),
                                  op.color, op.opacity);
            }
        }
    }
    raster_->setClip(false);
}

void Renderer::drawTexture(Texture& texture, Rect src, Rect dst, const Affine& world, Color3 tint,
                           uint8_t opacity, bool flipX, bool flipY) {
    if (opacity == 0 || clippedAway()) return;
    if (raster_) {
        drawOnCanvas(texture, src, dst, world, tint, opacity, flipX, flipY);
        return;
    }
    if (!target_) return;
    SDL_Texture* tex = texture.textureFor(*this);
    if (!tex) return;

    // The local-to-pixel transform: columns are where the local x and y axes land (y down).
    const float s = viewport_.scale;
    const float pa = world.a * s, pb = -world.b * s;
    const float pc = world.c * s, pd = -world.d * s;
    const float sx = std::sqrt(pa * pa + pb * pb);
    const float sy = std::sqrt(pc * pc + pd * pd);
    if (sx == 0 || sy == 0) return;
    // The picture's rows run down the screen, against local y: mirrored when det(x, -y) < 0.
    const bool mirrored = (pa * -pd - pb * -pc) < 0;
    // SDL turns the rectangle about its centre when given no other point, so the unturned
    // rectangle is placed by where the centre lands.
    const Vec2 centre = toPixels(world.apply({dst.midX(), dst.midY()}));
    const float w = dst.size.width * sx, h = dst.size.height * sy;
    SDL_FRect out{centre.x - w / 2, centre.y - h / 2, w, h};

    SDL_Rect srcRect{static_cast<int>(src.origin.x), static_cast<int>(src.origin.y),
                     static_cast<int>(src.size.width), static_cast<int>(src.size.height)};
    const SDL_Rect* srcp = (src.size.width > 0 && src.size.height > 0) ? &srcRect : nullptr;

    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, opacity);
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    // A flip asked for and a mirroring transform cancel each other out.
    if (flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
    // A half turn has no pb, so the sign of pa must be tested too. A world that mirrors only x (a
    // = -1, d = 1) becomes a half turn plus a vertical flip, which together mirror left to right.
    const bool turned = std::fabs(pb) > 1e-4f * sx || pa < 0;
    if (!turned && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(target_, tex, srcp, &out);
    } else {
        const double angle = turned ? std::atan2(pb, pa) * kRadToDeg : 0.0;
        SDL_RenderCopyExF(target_, tex, srcp, &out, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void Renderer::drawOnCanvas(Texture& texture, Rect src, Rect dst, const Affine& w, Color3 tint,
                            uint8_t opacity, bool flipX, bool flipY) {
    SDL_Surface* pic = texture.surfaceIn(raster_->pictureFormat());
    if (!pic) return;
    int sx = 0, sy = 0, sw = texture.width(), sh = texture.height();
    if (src.size.width > 0 && src.size.height > 0) {
        sx = static_cast<int>(src.origin.x);
        sy = static_cast<int>(src.origin.y);
        sw = static_cast<int>(src.size.width);
        sh = static_cast<int>(src.size.height);
    }
    if (sw <= 0 || sh <= 0) return;
    // texel -> local (y up; picture rows run down) -> world -> pixel (y down).
    const double ku = double(dst.size.width) / sw * (flipX ? -1 : 1);
    const double kv = -double(dst.size.height) / sh * (flipY ? -1 : 1);
    const double ox = dst.origin.x + (flipX ? dst.size.width : 0);
    const double oy = flipY ? dst.origin.y : dst.origin.y + dst.size.height;
    const double s = viewport_.scale;
    PixelMap m;
    // Texel (u, v) lands at x = a * u + c * v + tx and y = b * u + d * v + ty. The y terms are
    // negated because pixel rows run down.
    m.a = s * w.a * ku;
    m.c = s * w.c * kv;
    m.tx = s * (w.a * ox + w.c * oy + w.tx - viewport_.origin.x);
    m.b = -s * w.b * ku;
    m.d = -s * w.d * kv;
    m.ty = viewport_.pixelHeight - s * (w.b * ox + w.d * oy + w.ty - viewport_.origin.y);
    // Counts calls asked for, including those found to lie off the canvas, and not the draws made
    // by replay.
    ++drawCalls_;
    if (!keep_) {
        raster_->drawImage(pic, sx, sy, sw, sh, m, tint, opacity);
        return;
    }
    Op op{};
    op.kind = Op::Kind::Image;
    op.opacity = opacity;
    op.color = tint;
    op.serial = texture.serial();
    // Replay reads this surface in endFrame, so it must live until then.
    op.picture = pic;
    op.sx = sx, op.sy = sy, op.sw = sw, op.sh = sh;
    // sameAs and replay read these by position, so the order must stay the same in all three
    // places.
    const double map[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    std::copy(map, map + 6, op.m);
    // The rows whose pixel centres the picture's corners span, as the rasterizer finds them.
    double minY = m.ty, maxY = m.ty, minX = m.tx, maxX = m.tx;
    for (const double py : {m.b * sw + m.ty, m.d * sh + m.ty, m.b * sw + m.d * sh + m.ty}) {
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    for (const double px : {m.a * sw + m.tx, m.c * sh + m.tx, m.a * sw + m.c * sh + m.tx}) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
    }
    // The limits -1 and 1e6 keep far-off coordinates within what an int can hold; the clip then
    // cuts the range to the canvas.
    op.x0 = std::max(clipCols_[0], SoftwareRaster::firstPixel(std::max(minX, -1.0)));
    op.x1 = std::min(clipCols_[1], SoftwareRaster::firstPixel(std::min(maxX, 1e6)));
    op.y0 = std::max(clipRows_[0], SoftwareRaster::firstPixel(std::max(minY, -1.0)));
    op.y1 = std::min(clipRows_[1], SoftwareRaster::firstPixel(std::min(maxY, 1e6)));
    // Calls that touch no pixel are not written down, so things out of view cause no differences
    // between frames.
    if (op.y1 <= op.y0 || op.x1 <= op.x0) return;
    // Only without turn or skew do the bounds equal the picture's own shape; otherwise its corners
    // would leave gaps.
    op.covers = opacity == 255 && m.b == 0 && m.c == 0 && texture.opaque();
    if (op.covers) {
        op.in[0] = op.x0, op.in[1] = op.y0, op.in[2] = op.x1, op.in[3] = op.y1;
    } else if (opacity == 255 && m.b == 0 && m.c == 0) {
        // The pixels whose centres fall in the picture's opaque inside, a pixel short of
        // its edges (where rounding decides).
        const Texture::Texels& t = texture.opaqueInside();
        const double u0 = std::max(t.x0, sx) - sx, u1 = std::min(t.x1, sx + sw) - sx;
        const double v0 = std::max(t.y0, sy) - sy, v1 = std::min(t.y1, sy + sh) - sy;
        if (u1 > u0 && v1 > v0) {
            const double ax = m.a * u0 + m.tx, bx = m.a * u1 + m.tx;
            const double ay = m.d * v0 + m.ty, by = m.d * v1 + m.ty;
            // With a = 2, tx = 10 and opaque texels 3 to 9, the edges are 16 and 28, giving
            // columns 17 up to but not including 27. min and max are needed because a flipped
            // picture runs backwards.
            op.in[0] = std::max(op.x0, static_cast<int>(std::ceil(std::min(ax, bx) - 0.5)) + 1);
            op.in[2] = std::min(op.x1, static_cast<int>(std::ceil(std::max(ax, bx) - 0.5)) - 1);
            op.in[1] = std::max(op.y0, static_cast<int>(std::ceil(std::min(ay, by) - 0.5)) + 1);
            op.in[3] = std::min(op.y1, static_cast<int>(std::ceil(std::max(ay, by) - 0.5)) - 1);
        }
    }
    ops_.push_back(op);
}

void Renderer::fillOnCanvas(float x0, float y0, float x1, float y1, Color3 color, uint8_t opacity) {
    ++drawCalls_;
    if (!keep_) {
        raster_->fillRect(x0, y0, x1, y1, color, opacity);
        return;
    }
    Op op{};
    op.kind = Op::Kind::Fill;
    op.opacity = opacity;
    op.color = color;
    op.m[0] = x0, op.m[1] = y0, op.m[2] = x1, op.m[3] = y1;
    // A pixel belongs to the fill if its centre does: a start of 10.4 gives row 10 (centre 10.5),
    // and 10.6 gives row 11. The same rounding gives the exclusive end.
    op.y0 = std::max(clipRows_[0], static_cast<int>(std::ceil(std::max(y0, -1.0f) - 0.5f)));
    op.y1 = std::min(clipRows_[1], static_cast<int>(std::ceil(std::min(y1, 1e6f) - 0.5f)));
    op.x0 = std::max(clipCols_[0], static_cast<int>(std::ceil(std::max(x0, -1.0f) - 0.5f)));
    op.x1 = std::min(clipCols_[1], static_cast<int>(std::ceil(std::min(x1, 1e6f) - 0.5f)));
    if (op.y1 <= op.y0 || op.x1 <= op.x0) return;
    // Only this inner area is set for an opaque fill. covers stays false, so replay does not start
    // from a fill.
    if (opacity == 255) op.in[0] = op.x0, op.in[1] = op.y0, op.in[2] = op.x1, op.in[3] = op.y1;
    ops_.push_back(op);
}

void Renderer::fillRect(Rect dst, const Affine& world, Color3 color, uint8_t opacity) {
    if (opacity == 0 || clippedAway()) return;
    if (raster_) {
        const Rect b = world.apply(dst);
        const Vec2 tl = toPixels({b.minX(), b.maxY()});
        const Vec2 br = toPixels({b.maxX(), b.minY()});
        fillOnCanvas(tl.x, tl.y, br.x, br.y, color, opacity);
        return;
    }
    if (!target_) return;
    // Pixels run down: the world bounds' top edge is the pixel rectangle's first row.
    const Rect b = world.apply(dst);
    const Vec2 tl = toPixels({b.minX(), b.maxY()});
    const Vec2 br = toPixels({b.maxX(), b.minY()});
    SDL_FRect r{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, opacity);
    SDL_RenderFillRectF(target_, &r);
    ++drawCalls_;
}

void Renderer::fillScreen(Color3 color, uint8_t opacity) {
    if (opacity == 0) return;
    if (raster_) {
        fillOnCanvas(0, 0, static_cast<float>(viewport_.pixelWidth),
                     static_cast<float>(viewport_.pixelHeight), color, opacity);
        return;
    }
    if (!target_) return;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, opacity);
    SDL_RenderFillRect(target_, nullptr);
    ++drawCalls_;
}

// Each entry is stored already cut by the one beneath it, so the top alone describes the clip and
// popping needs no recomputing. Entries stay unrounded until they are applied.
void Renderer::pushClip(Rect world) {
    if (clipDepth_ >= kMaxClipDepth) {
        ++overflow_;  // deeper clips than this are not expected; they clip no further
        return;
    }
    const Vec2 tl = toPixels({world.minX(), world.maxY()});
    const Vec2 br = toPixels({world.maxX(), world.minY()});
    Clip c{tl.x, tl.y, br.x, br.y};
    if (clipDepth_ > 0) {
        const Clip& o = clips_[static_cast<size_t>(clipDepth_ - 1)];
        c.x0 = std::max(c.x0, o.x0);
        c.y0 = std::max(c.y0, o.y0);
        c.x1 = std::min(c.x1, o.x1);
        c.y1 = std::min(c.y1, o.y1);
    }
    clips_[static_cast<size_t>(clipDepth_++)] = c;
    applyClip();
}

void Renderer::popClip() {
    // Pushes past the limit are the innermost, so they are popped first: after 34 pushes, two pops
    // only count down and the third removes a real entry.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (clipDepth_ == 0) return;
    --clipDepth_;
    applyClip();
}

// Needs raster_ to be set. The limits kept here bound the calls that follow, while the rectangle
// itself is passed on or written down unclamped.
void Renderer::clipRaster(bool on, int x0, int y0, int x1, int y1) {
    const int h = canvas_ ? canvas_->h : 0, w = canvas_ ? canvas_->w : 0;
    clipRows_[0] = on ? std::clamp(y0, 0, h) : 0;
    clipRows_[1] = on ? std::clamp(y1, clipRows_[0], h) : h;
    clipCols_[0] = on ? std::clamp(x0, 0, w) : 0;
    clipCols_[1] = on ? std::clamp(x1, clipCols_[0], w) : w;
    if (!keep_) {
        raster_->setClip(on, x0, y0, x1, y1);
        return;
    }
    Op op{};
    op.kind = Op::Kind::Clip;
    op.clipOn = on;
    if (on) op.clip[0] = x0, op.clip[1] = y0, op.clip[2] = x1, op.clip[3] = y1;
    ops_.push_back(op);
}

bool Renderer::clippedAway() const {
    if (clipDepth_ == 0) return false;
    const Clip& c = clips_[static_cast<size_t>(clipDepth_ - 1)];
    // Rounds exactly as applyClip does, so both agree on what is empty: 10.2 to 10.4 rounds to 10
    // and 10, which holds no pixel.
    return std::lround(c.x1) <= std::lround(c.x0) || std::lround(c.y1) <= std::lround(c.y0);
}

void Renderer::applyClip() {
    if (!target_ && !raster_) return;
    if (clipDepth_ == 0 || clippedAway()) {
        // An empty clip is handled by drawing nothing; SDL would read it as "no clip".
        if (raster_)
            clipRaster(false, 0, 0, 0, 0);
        else
            SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    const Clip& c = clips_[static_cast<size_t>(clipDepth_ - 1)];
    const int x0 = static_cast<int>(std::lround(c.x0)), y0 = static_cast<int>(std::lround(c.y0));
    const int x1 = static_cast<int>(std::lround(c.x1)), y1 = static_cast<int>(std::lround(c.y1));
    if (raster_) {
        clipRaster(true, x0, y0, x1, y1);
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(target_, &r);
}

}  // namespace eng
