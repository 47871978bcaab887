// Each generator module makes its share of the assets tree into the sink.
// A module's entry point is defined in its own folder (world/, ui/, font/,
// audio/); the build calls only the modules whose folders have sources.
#pragma once

#include "core/Assets.h"

namespace assetgen {
namespace world {
// logo.png, bg/, character/ and the pictures without text under ui/.
void generate(AssetSink& sink);
}  // namespace world
namespace ui {
// Panels, buttons, popups and every picture with words, in ui/, ui_kor/, ui_jpn/.
void generate(AssetSink& sink);
}  // namespace ui
namespace font {
// font/qrnfont.fnt and its page.
void generate(AssetSink& sink);
}  // namespace font
namespace audio {
// sound/: every effect and both music tracks.
void generate(AssetSink& sink);
}  // namespace audio
}  // namespace assetgen
