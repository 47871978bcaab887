// The world's pictures, one function per group.
#pragma once

#include "core/Assets.h"

namespace assetgen::world {
void logo(AssetSink& sink);
void city(AssetSink& sink);
void buildings(AssetSink& sink);
void robbers(AssetSink& sink);
void pcs(AssetSink& sink);
void police(AssetSink& sink);
void effects(AssetSink& sink);
}  // namespace assetgen::world
