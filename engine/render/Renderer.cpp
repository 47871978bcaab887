#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}

Renderer::Renderer(SDL_Renderer* target) : target_(nullptr) {
    setTarget(target);
}

Renderer::~Renderer() = default;

void Renderer::setCanvas(SDL_Surface* canvas) {
    canvas_ = canvas;
    raster_ = canvas ? std::make_unique<SoftwareRaster>(canvas) : nullptr;
}

void Renderer::setTarget(SDL_Renderer* target) {
    if (target == target_ && bindings_) return;
    target_ = target;
    bindings_ = target ? std::make_shared<TextureBindings>(target) : nullptr;
}

Vec2 Renderer::toPixels(Vec2 p) const {
    const float s = viewport_.scale;
    return {(p.x - viewport_.origin.x) * s,
            static_cast<float>(viewport_.pixelHeight) - (p.y - viewport_.origin.y) * s};
}

void Renderer::beginFrame(Color3 color) {
    drawCalls_ = 0;
    clipDepth_ = 0;
    overflow_ = 0;
    if (raster_) {
        raster_->setClip(false);
        raster_->clear(color);
        return;
    }
    if (!target_) return;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, 255);
    SDL_RenderClear(target_);
}

void Renderer::drawTree(Node& root) {
    root.visit(*this, Affine::Identity, 255);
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
    if (flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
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
    SDL_Surface* pic = texture.surface();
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
    m.a = s * w.a * ku;
    m.c = s * w.c * kv;
    m.tx = s * (w.a * ox + w.c * oy + w.tx - viewport_.origin.x);
    m.b = -s * w.b * ku;
    m.d = -s * w.d * kv;
    m.ty = viewport_.pixelHeight - s * (w.b * ox + w.d * oy + w.ty - viewport_.origin.y);
    raster_->drawImage(pic, sx, sy, sw, sh, m, tint, opacity);
    ++drawCalls_;
}

void Renderer::fillRect(Rect dst, const Affine& world, Color3 color, uint8_t opacity) {
    if (opacity == 0 || clippedAway()) return;
    if (raster_) {
        const Rect b = world.apply(dst);
        const Vec2 tl = toPixels({b.minX(), b.maxY()});
        const Vec2 br = toPixels({b.maxX(), b.minY()});
        raster_->fillRect(tl.x, tl.y, br.x, br.y, color, opacity);
        ++drawCalls_;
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
        raster_->fillRect(0, 0, static_cast<float>(viewport_.pixelWidth),
                          static_cast<float>(viewport_.pixelHeight), color, opacity);
        ++drawCalls_;
        return;
    }
    if (!target_) return;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, opacity);
    SDL_RenderFillRect(target_, nullptr);
    ++drawCalls_;
}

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
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (clipDepth_ == 0) return;
    --clipDepth_;
    applyClip();
}

bool Renderer::clippedAway() const {
    if (clipDepth_ == 0) return false;
    const Clip& c = clips_[static_cast<size_t>(clipDepth_ - 1)];
    return std::lround(c.x1) <= std::lround(c.x0) || std::lround(c.y1) <= std::lround(c.y0);
}

void Renderer::applyClip() {
    if (!target_ && !raster_) return;
    if (clipDepth_ == 0 || clippedAway()) {
        // An empty clip is handled by drawing nothing; SDL would read it as "no clip".
        if (raster_)
            raster_->setClip(false);
        else
            SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    const Clip& c = clips_[static_cast<size_t>(clipDepth_ - 1)];
    const int x0 = static_cast<int>(std::lround(c.x0)), y0 = static_cast<int>(std::lround(c.y0));
    const int x1 = static_cast<int>(std::lround(c.x1)), y1 = static_cast<int>(std::lround(c.y1));
    if (raster_) {
        raster_->setClip(true, x0, y0, x1, y1);
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(target_, &r);
}

}  // namespace eng
