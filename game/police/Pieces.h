#pragma once
// One picture of a police popup or the roulette, placed on its parent.
#include <string>

#include "engine/app/Context.h"
#include "engine/node/Sprite.h"

namespace police {

inline eng::Ref<eng::Sprite> AddPiece(eng::Context& ctx, const std::string& path, eng::Vec2 anchor,
                                      eng::Vec2 at, float scale, eng::Node& parent, int z) {
    auto s = eng::Sprite::create(ctx, path);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    s->setScale(scale);
    parent.addChild(s, z);
    return s;
}

}  // namespace police
