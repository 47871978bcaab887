// Kept frames: a part of the picture that moved as a whole (a list scrolled, the city
// dragged) is moved in the canvas, and only what came into view, and what lies over or
// between what moved, is drawn again.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace eng {

namespace {

using Area = Renderer::Area;

// A translation to 1/256 pixel: frames place a moved picture a rounding error apart (a
// float's, on a position of a thousand design units).
double quantized(double v) {
    return std::round(v * 256) / 256;
}
double fraction(double v) {
    const double q = quantized(v);
    return q - std::floor(q);
}
float wholePart(double v) {
    return static_cast<float>(std::floor(quantized(v)));
}

Area meet(const Area& a, const Area& b) {
    Area m{std::max(a.y0, b.y0), std::min(a.y1, b.y1), std::max(a.x0, b.x0), std::min(a.x1, b.x1)};
    if (m.y1 < m.y0) m.y1 = m.y0;
    if (m.x1 < m.x0) m.x1 = m.x0;
    return m;
}
bool empty(const Area& a) {
    return a.y1 <= a.y0 || a.x1 <= a.x0;
}
long size(const Area& a) {
    return empty(a) ? 0 : long(a.y1 - a.y0) * (a.x1 - a.x0);
}
// Smaller pieces would only cut what is drawn again into more areas.
constexpr long kLeastPiece = 2048;
Area shifted(const Area& a, int dx, int dy) {
    return {a.y0 + dy, a.y1 + dy, a.x0 + dx, a.x1 + dx};
}

}  // namespace

Renderer::OpLook Renderer::Op::look() const {
    OpLook l;
    std::memset(&l, 0, sizeof l);  // padding too: looks are hashed as bytes
    l.kind = static_cast<uint8_t>(kind);
    l.opacity = opacity;
    l.color[0] = color.r, l.color[1] = color.g, l.color[2] = color.b;
    l.serial = serial;
    l.src[0] = sx, l.src[1] = sy, l.src[2] = sw, l.src[3] = sh;
    if (kind == Kind::Image) {
        std::copy(m, m + 4, l.map);
        // Only whole-pixel moves keep every pixel as it was drawn: the fraction belongs to it.
        l.map[4] = fraction(m[4]);
        l.map[5] = fraction(m[5]);
    } else {
        l.map[0] = m[2] - m[0], l.map[1] = m[3] - m[1];
        l.map[4] = fraction(m[0]);
        l.map[5] = fraction(m[1]);
    }
    return l;
}

namespace {
// Far enough from a whole number that a float's rounding cannot carry it across.
bool clear(double v) {
    constexpr double kMargin = 1e-3;
    return std::fabs(v - std::round(v)) > kMargin;
}

// Pixels [from, to) along one axis of a picture mapped by p = k * texel + t: the edges and
// every pixel centre stand clear of texel edges, so a move by a rounding error changes no
// pixel. Checked over at most 256 pixels: past that a whole scale repeats.
bool clearAlong(double k, double t, double texels) {
    const double a = std::min(t, t + k * texels), b = std::max(t, t + k * texels);
    if (!clear(a - 0.5) || !clear(b - 0.5)) return false;
    const int from = static_cast<int>(std::ceil(a - 0.5)),
              to = static_cast<int>(std::ceil(b - 0.5));
    const bool whole = std::fabs(k - std::round(k)) < 1e-9;
    if (to - from > 256 && !whole) return false;
    for (int x = from; x < std::min(to, from + 256); ++x)
        if (!clear((x + 0.5 - t) / k)) return false;
    return true;
}
}  // namespace

bool Renderer::Op::movedExactly(const Op& was, int dx, int dy) const {
    // Moved exactly, a picture is rounded alike (edges on texel edges are taken as past
    // them); a fill's float edges are not, and count as moved only clear of pixel edges.
    return kind == Kind::Image && m[1] == 0 && m[2] == 0 && m[4] - was.m[4] == dx &&
           m[5] - was.m[5] == dy;
}

bool Renderer::Op::drawnAlikeWhenMoved() const {
    if (kind == Kind::Fill)
        return clear(m[0] - 0.5) && clear(m[1] - 0.5) && clear(m[2] - 0.5) && clear(m[3] - 0.5);
    if (kind != Kind::Image || m[1] != 0 || m[2] != 0 || m[0] == 0 || m[3] == 0) return false;
    return clearAlong(m[0], m[4], sw) && clearAlong(m[3], m[5], sh);
}

bool Renderer::OpLook::operator==(const OpLook& o) const {
    return kind == o.kind && opacity == o.opacity && std::equal(color, color + 3, o.color) &&
           serial == o.serial && std::equal(src, src + 4, o.src) && std::equal(map, map + 6, o.map);
}

Vec2 Renderer::Op::place() const {
    return kind == Kind::Image ? Vec2{wholePart(m[4]), wholePart(m[5])}
                               : Vec2{wholePart(m[0]), wholePart(m[1])};
}

bool Renderer::markMoved() {
    const auto [first, last] = commonEnds();
    const size_t newEnd = ops_.size() - last, oldEnd = lastOps_.size() - last;
    if (newEnd - first < 4 || oldEnd - first < 4) return false;

    // The clip call in force at each call of both frames.
    auto clipsOf = [](const std::vector<Op>& ops, std::vector<int>& at) {
        at.resize(ops.size());
        int clip = -1;
        for (size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == Op::Kind::Clip) clip = static_cast<int>(i);
            at[i] = clip;
        }
    };
    clipsOf(ops_, clipAt_);
    clipsOf(lastOps_, lastClipAt_);
    auto clipOf = [](const std::vector<Op>& ops, const std::vector<int>& at, size_t i, Area& out) {
        if (at[i] < 0 || !ops[static_cast<size_t>(at[i])].clipOn) return false;
        const int* c = ops[static_cast<size_t>(at[i])].clip;
        out = {c[1], c[3], c[0], c[2]};
        return true;
    };

    // What a call draws, wherever it draws it.
    auto lookOf = [](const OpLook& o) {
        uint64_t hash = 1469598103934665603ull;
        const auto* b = reinterpret_cast<const uint8_t*>(&o);
        for (size_t i = 0; i < sizeof o; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
        return hash;
    };
    // The old calls between, by look.
    std::unordered_multimap<uint64_t, size_t> old;
    for (size_t j = first; j < oldEnd; ++j)
        if (lastOps_[j].kind != Op::Kind::Clip) old.emplace(lookOf(lastOps_[j].look()), j);
    // The move most calls between made within a clip that stayed where it was (only
    // what a clip holds can be moved: a scroll view's content).
    std::map<std::pair<int, int>, int> votes;
    for (size_t i = first; i < newEnd; ++i) {
        Area clip{}, oldClip{};
        if (ops_[i].kind == Op::Kind::Clip || !clipOf(ops_, clipAt_, i, clip)) continue;
        const auto [b, e] = old.equal_range(lookOf(ops_[i].look()));
        const Vec2 at = ops_[i].place();
        for (auto it = b; it != e; ++it) {
            if (!clipOf(lastOps_, lastClipAt_, it->second, oldClip) ||
                std::memcmp(&clip, &oldClip, sizeof clip) != 0)
                continue;
            const Vec2 was = lastOps_[it->second].place();
            const int dx = static_cast<int>(at.x - was.x), dy = static_cast<int>(at.y - was.y);
            if (dx != 0 || dy != 0) ++votes[{dx, dy}];
        }
    }
    // The likeliest moves in turn (alike calls a move apart, windows of a building, vote
    // for moves nothing made), until one holds.
    std::vector<std::pair<int, std::pair<int, int>>> likely;
    for (const auto& [move, count] : votes)
        if (count >= 2) likely.push_back({count, move});
    std::sort(likely.begin(), likely.end(), std::greater<>());
    if (likely.size() > 3) likely.resize(3);

    // Each call between: unchanged, moved (with its old self), or new.
    const int w = canvas_->w, h = canvas_->h;
    std::vector<uint8_t> oldUsed;
    std::vector<int> movedFrom;  // -2: unchanged
    Area view{};
    bool haveView = false;
    int dx = 0, dy = 0;
    for (const auto& candidate : likely) {
        dx = candidate.second.first, dy = candidate.second.second;
        oldUsed.assign(oldEnd - first, 0);
        movedFrom.assign(newEnd - first, -1);
        haveView = false;
        size_t lastOld = first;
        for (size_t i = first; i < newEnd; ++i) {
            const Op& op = ops_[i];
            if (op.kind == Op::Kind::Clip) continue;
            const OpLook look = op.look();
            const auto [b, e] = old.equal_range(lookOf(look));
            const Vec2 at = op.place();
            int still = -1, moved = -1;
            for (auto it = b; it != e; ++it) {
                const size_t j = it->second;
                if (oldUsed[j - first]) continue;
                const OpLook was = lastOps_[j].look();
                if (!(was == look)) continue;
                const Vec2 from = lastOps_[j].place();
                if (still < 0 && from == at) still = static_cast<int>(j);
                if (moved < 0 && from.x + dx == at.x && from.y + dy == at.y &&
                    (op.movedExactly(lastOps_[j], dx, dy) || op.drawnAlikeWhenMoved()))
                    moved = static_cast<int>(j);
            }
            const bool same = still >= 0 && op.sameAs(lastOps_[static_cast<size_t>(still)]);
            // Moved calls keep their order, and all lie in one clip that stayed where it
            // was (alike calls a move apart, rows of a list, are taken as moved there).
            Area clip{}, oldClip{};
            if (moved >= 0 &&
                (static_cast<size_t>(moved) < lastOld || !clipOf(ops_, clipAt_, i, clip) ||
                 !clipOf(lastOps_, lastClipAt_, static_cast<size_t>(moved), oldClip) ||
                 std::memcmp(&clip, &oldClip, sizeof clip) != 0 ||
                 (haveView && std::memcmp(&clip, &view, sizeof clip) != 0)))
                moved = -1;
            if (moved >= 0) {
                view = clip;
                haveView = true;
                lastOld = static_cast<size_t>(moved);
                oldUsed[static_cast<size_t>(moved) - first] = 1;
                movedFrom[i - first] = moved;
            } else if (same) {
                oldUsed[static_cast<size_t>(still) - first] = 1;
                movedFrom[i - first] = -2;
            }
        }
        // A move worth making keeps a piece of the picture (falling coins under a clip of
        // the whole screen do not, where a dragged city under them does).
        if (haveView) {
            const Area c = meet(view, Area{0, canvas_->h, 0, canvas_->w});
            const Area kept = meet(c, shifted(c, dx, dy));
            for (size_t i = first; i < newEnd && haveView; ++i) {
                const int* in = ops_[i].in;
                const Area p = meet(Area{in[1], in[3], in[0], in[2]}, kept);
                if (movedFrom[i - first] >= 0 && size(p) >= kLeastPiece) break;
                if (i + 1 == newEnd) haveView = false;
            }
        }
        if (haveView) break;
    }
    if (!haveView) return false;
    const Area canvas{0, h, 0, w};
    view = meet(view, canvas);
    const Area into = meet(view, shifted(view, dx, dy));
    if (empty(into)) return false;

    auto areaOf = [&](const Op& op) { return meet(Area{op.y0, op.y1, op.x0, op.x1}, canvas); };
    auto add = [&](const Area& a) {
        const Area c = meet(a, canvas);
        if (!empty(c)) changed_.push_back(c);
    };
    // Pieces kept from the last frame: where a moved picture is surely opaque.
    struct Piece {
        Area area;
        size_t at, was;
    };
    std::vector<Piece> pieces;
    for (size_t i = first; i < newEnd; ++i) {
        const int from = movedFrom[i - first];
        if (from < 0) {
            if (from == -1 && ops_[i].kind != Op::Kind::Clip) add(areaOf(ops_[i]));
            continue;
        }
        const int* in = ops_[i].in;
        const Area p = meet(Area{in[1], in[3], in[0], in[2]}, into);
        if (size(p) >= kLeastPiece) pieces.push_back({p, i, static_cast<size_t>(from)});
    }
    if (pieces.empty()) return false;
    // What is drawn over a piece and did not move with it is drawn again there, both where
    // it is and where the move would have brought it.
    auto overPieces = [&](const Area& a, size_t after, bool oldFrame) {
        for (const Piece& p : pieces) {
            if ((oldFrame ? p.was : p.at) >= after) continue;
            add(meet(a, p.area));
            add(meet(shifted(a, dx, dy), p.area));
        }
    };
    for (size_t i = first; i < ops_.size(); ++i) {
        const bool between = i < newEnd;
        if (ops_[i].kind == Op::Kind::Clip || (between && movedFrom[i - first] >= 0)) continue;
        overPieces(areaOf(ops_[i]), i, false);
    }
    for (size_t j = first; j < oldEnd; ++j) {
        if (lastOps_[j].kind == Op::Kind::Clip || oldUsed[j - first]) continue;
        add(areaOf(lastOps_[j]));
        overPieces(areaOf(lastOps_[j]), j, true);
    }
    // The view outside the pieces: the strip that came into view, and between the pictures.
    std::vector<int> ys{view.y0, view.y1};
    for (const Piece& p : pieces) ys.insert(ys.end(), {p.area.y0, p.area.y1});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<std::pair<int, int>> spans;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        spans.clear();
        for (const Piece& p : pieces)
            if (p.area.y0 <= y0 && p.area.y1 >= y1) spans.emplace_back(p.area.x0, p.area.x1);
        std::sort(spans.begin(), spans.end());
        int x = view.x0;
        for (const auto& [s0, s1] : spans) {
            if (s0 > x) add({y0, y1, x, std::min(s0, view.x1)});
            x = std::max(x, s1);
        }
        if (x < view.x1) add({y0, y1, x, view.x1});
    }
    Area kept = pieces.front().area;
    for (const Piece& p : pieces)
        kept = {std::min(kept.y0, p.area.y0), std::max(kept.y1, p.area.y1),
                std::min(kept.x0, p.area.x0), std::max(kept.x1, p.area.x1)};
    moved_ = kept;
    moveX_ = dx, moveY_ = dy;
    return true;
}

void Renderer::moveKeptPixels() {
    const Area& a = moved_;
    if (empty(a)) return;
    auto* px = static_cast<uint8_t*>(canvas_->pixels);
    const int pitch = canvas_->pitch;
    const size_t bytes = static_cast<size_t>(a.x1 - a.x0) * 4;
    // Rows in the order that reads each before it is written over.
    const bool down = moveY_ > 0;
    for (int k = 0; k < a.y1 - a.y0; ++k) {
        const int y = down ? a.y1 - 1 - k : a.y0 + k;
        std::memmove(px + static_cast<ptrdiff_t>(y) * pitch + a.x0 * 4,
                     px + static_cast<ptrdiff_t>(y - moveY_) * pitch + (a.x0 - moveX_) * 4, bytes);
    }
}

}  // namespace eng
