#pragma once
// Night is not the sun's: it is the last twenty minutes of every hour of the local clock.
// At night the night pictures cover the day ones, the second music track plays and the
// crew earns half as much again.

constexpr bool IsNightMinute(int minute) {
    return minute >= 40 && minute <= 59;
}

// The background track by day or by night.
constexpr const char* MusicFor(bool night) {
    return night ? "sound/bgm2.mp3" : "sound/bgm1.mp3";
}
