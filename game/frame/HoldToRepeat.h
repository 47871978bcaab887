#pragma once
// Holding a panel's buy button buys again and again, faster the longer it is held. The
// counter is the number of frames the button has been held so far (1 on the first).

// Whether the frame with this count buys: every 5th frame from 30 on, every 4th from 120,
// every 3rd from 240, every 2nd from 360, and every frame from 480. At 60 frames a second:
// 12 buys a second after half a second, faster at 2, 4 and 6 s, every frame from 8 s.
constexpr bool HoldRepeatFires(int counter) {
    return (counter >= 30 && counter % 5 == 0) || (counter >= 120 && counter % 4 == 0) ||
           (counter >= 240 && counter % 3 == 0) || (counter >= 360 && counter % 2 == 0) ||
           counter >= 480;
}
