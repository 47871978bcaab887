#include "ui/AppIcon.h"

#include <stdexcept>

#include "ui/Icons.h"

namespace assetgen::ui {

namespace {

// A rounded tile with a one-pixel rim, lit from the top.
Canvas tile(int side) {
    Canvas c(side, side);
    c.fillRoundRect(0, 0, side, side, side / 8, pal::Ink);
    c.fillRoundRect(1, 1, side - 2, side - 2, side / 8, pal::Night2);
    c.verticalGradient(2, 2, side - 4, side - 4, {pal::Night2, pal::Night1, pal::Night0});
    c.hline(side / 8 + 1, side - side / 8 - 2, 1, pal::Blue1);
    return c;
}

// 32 art pixels: the coin behind and to the right, the head in front.
Canvas large() {
    Canvas c = tile(32);
    const Canvas coin = icon::coin().scaled(2);  // 24 x 22
    c.blit(coin, 7, 3);
    const Canvas head = icon::robber();  // 18 x 16
    c.blit(head, 3, 14);
    return c;
}

// 16 and 24 art pixels: too small for both, the head reads best.
Canvas headOnly(int side) {
    Canvas c = tile(side);
    c.blit(icon::robber().cropped(1, 0, 16, 16), (side - 16) / 2, (side - 16) / 2);
    return c;
}

}  // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Canvas appIcon(int size) {
    if (size % 32 == 0) return large().scaled(size / 32);
    if (size % 16 == 0) return headOnly(16).scaled(size / 16);
    // 24 has no whole factor of either drawing, so it gets a tile of its own.
    if (size == 24) return headOnly(24);
    throw std::invalid_argument("no icon drawing for " + std::to_string(size) + " pixels");
}

}  // namespace assetgen::ui
