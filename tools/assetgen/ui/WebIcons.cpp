// The browser page's icons (web/): the desktop's application icon at the sizes phones and
// browsers ask a web app for, plus full-bleed ones that a phone may cut to its own shape.
#include "core/Color.h"
#include "ui/AppIcon.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

// The icon of `art` art pixels a side (32: the head over the coin) at `factor`, in the
// middle of a `side` square filled with the night sky behind it.
Canvas fullBleed(int side, int factor) {
    Canvas c(side, side);
    c.verticalGradient(0, 0, side, side, {pal::Night2, pal::Night1, pal::Night0});
    const Canvas icon = appIcon(32).scaled(factor);
    c.blit(icon, (side - icon.width()) / 2, (side - icon.height()) / 2);
    return c;
}

}  // namespace

void webIcons(AssetSink& sink) {
    for (int side : {32, 192, 512})
        sink.png("web/icon-" + std::to_string(side) + ".png", appIcon(side), 1,
                 "the page's icon (favicon, installed app)");
    // A phone's mask keeps the circle of 80% of the side: the tile's corners stay inside.
    sink.png("web/maskable-192.png", fullBleed(192, 3), 1, "the installed app's icon, full bleed");
    sink.png("web/maskable-512.png", fullBleed(512, 9), 1, "the installed app's icon, full bleed");
    // iOS rounds the corners of its home-screen icon itself.
    sink.png("web/icon-180.png", fullBleed(180, 5), 1, "the home-screen icon on iOS, full bleed");
}

}  // namespace assetgen::ui
