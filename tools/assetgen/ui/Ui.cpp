/*
 * Hands one sink to each interface generator in turn, so the call order is the order pictures
 * reach it.
 */
#include "core/Modules.h"
#include "ui/Parts.h"

namespace assetgen::ui {

void generate(AssetSink& sink) {
    frame(sink);
    title(sink);
    rows(sink);
    popups(sink);
    story(sink);
    events(sink);
    etc(sink);
    missions(sink);
    guidance(sink);
    notices(sink);
    rowIcons(sink);
    gamesService(sink);
    webIcons(sink);
}

}  // namespace assetgen::ui
