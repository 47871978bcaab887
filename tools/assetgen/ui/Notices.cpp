// Short notices over the game: the night shift and a new floor.
#include "font/PixelText.h"
#include "ui/Icons.h"
#include "ui/Parts.h"
#include "ui/Style.h"

namespace assetgen::ui {

void notices(AssetSink& sink) {
    const Localized night{"NIGHT SHIFT: crew gold x1.5", "야간 근무: 범죄자 수입 1.5배",
                          "夜勤: 仲間の稼ぎ1.5倍"};
    localized(
        sink, "nwork.png", 1,
        [&](Lang l) {
            // Centred at x 375, its bottom at y 340, just above the info panel.
            Canvas c(220, 26);
            c.fillRoundRect(0, 0, 220, 26, 4, pal::Ink);
            c.fillRoundRect(1, 1, 218, 24, 3, pal::Night2);
            c.hline(4, 215, 1, pal::Blue2);
            const Canvas moon = icon::moon();
            c.blit(moon, 6, 13 - moon.height() / 2);
            Words w = lettering(13, pal::Lamp2, pal::Lamp1);
            const Canvas t = wordsFit(sink, pick(night, l), l, w, 196, 22);
            blitCentred(c, t, 116, 13);
            return c;
        },
        "night-shift notice: a moon and the crew's x1.5 at night");

    // While a riot runs, beside the gem counter: the doubled income, and a window where the
    // game writes the time left (x 52 to 154 design units, eight figures of the font).
    {
        Canvas b(80, 22);
        raisedBox(b, 0, 0, 80, 22, ramp::Red, 2, 2);
        font::PixelStyle x2;
        x2.top = pal::Gold4;
        x2.bottom = pal::Gold3;
        blitCentred(b, font::pixelText("x2", x2), 14, 9);
        sunkenBox(b, 26, 3, 51, 15, pal::Black, 1);
        sink.picture("ui/riot_badge.png", b, 2,
                     "badge beside the gem counter while a riot runs: the doubled income and a "
                     "window for the time left");
    }

    // Drawn at scale 1.5 over a new floor's number: 2 x 2 blocks make each
    // art pixel 3 design units there.
    // On a banner of its own, so it reads over the hacking cut-in and the street alike.
    Canvas c(200, 40);
    c.fillRoundRect(2, 8, 196, 24, 3, pal::Ink);
    c.fillRoundRect(3, 9, 194, 22, 2, pal::Purple0);
    c.hline(5, 194, 9, pal::Gold2);
    c.hline(5, 194, 30, pal::Gold1);
    font::PixelStyle ps;
    ps.top = pal::Gold4;
    ps.bottom = pal::Gold2;
    ps.shadow = pal::Red1;
    const Canvas word = font::pixelText("CONGRATULATIONS!", ps);
    blitCentred(c, word, 100, 20);
    for (Point p : {Point{4, 8}, Point{192, 6}, Point{10, 32}, Point{186, 30}}) {
        c.hline(p.x - 2, p.x + 2, p.y, pal::White);
        c.vline(p.x, p.y - 2, p.y + 2, pal::White);
    }
    sink.picture("ui/congratulations.png", c, 1,
                 "\"CONGRATULATIONS!\" in gold over a new floor (drawn at scale 1.5, one art "
                 "pixel = 3 design units there)");
}

}  // namespace assetgen::ui
