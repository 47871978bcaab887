// The groups of interface pictures, each drawn by its own file.
#pragma once

#include "core/Assets.h"

namespace assetgen::ui {

void frame(AssetSink& sink);     // bottom frame, panel tables, tabs, info panel
void title(AssetSink& sink);     // title screen
void rows(AssetSink& sink);      // hacking and bank-job row buttons, PC and robber names
void popups(AssetSink& sink);    // popup tables, exit prompt, yes and no
void story(AssetSink& sink);     // intro and ending texts
void etc(AssetSink& sink);       // ETC panel and shop rows, switches, credits
void missions(AssetSink& sink);  // the agent's offer texts
void guidance(AssetSink& sink);  // tutorial hints, step texts, how-to-play pages
void notices(AssetSink& sink);   // night shift and new floor
void rowIcons(
    AssetSink& sink);  // word-less row icons and the mission icon, unless drawn by the world
void gamesService(AssetSink& sink);  // the desktop's achievements, leaderboards and toast
void events(AssetSink& sink);    // police, roulette, confiscation, safe-box and retirement texts
void webIcons(AssetSink& sink);  // the browser page's icons, web/

}  // namespace assetgen::ui
