#pragma once
// When each tutorial step comes: the conditions the per-second ticker tests, in their
// order, on the figures of the moment. Pure, so the table can be tested on its own.

// What the steps' conditions read. Prices and gold as the game keeps them; x positions
// on the city layer (design units).
struct TutorialFacts {
    float gold = 0;       // pGold
    float totalGold = 0;  // pTotalGold
    float pc1Price = 0;   // PC 1's next upgrade
    // Robber 1's next price: its hiring price while it is not hired.
    float robber1Price = 0;
    bool robber1Hired = false, robber2Hired = false;
    // Out of prison, where a tap can reach them; robber 1 not running with a buff already.
    bool robber1Free = true, robber2Free = true;
    bool robber1Buffed = false;
    float robber1X = 0, robber2X = 0;
};

namespace tutorial {

inline constexpr int kFirst = 2, kLast = 6;                    // the steps with a stored "done" key
inline constexpr float kStreetLeft = 300, kStreetRight = 700;  // where steps 4, 5 point

// Whether step `step` (kFirst..kLast) is due by the figures; whether it is still pending
// is the caller's. Any other step is never due.
inline bool Due(int step, const TutorialFacts& f) {
    auto onStreet = [](float x) { return x >= kStreetLeft && x <= kStreetRight; };
    switch (step) {
        case 2:
            return f.pc1Price <= f.gold;
        case 3:
            return f.robber1Price <= f.gold;
        case 4:
            return f.totalGold >= 300 && f.robber1Hired && f.robber1Free && !f.robber1Buffed &&
                   onStreet(f.robber1X);
        case 5:
            return f.totalGold >= 1000 && f.robber2Hired && f.robber2Free && onStreet(f.robber2X);
        case 6:
            return f.totalGold >= 5000;
        default:
            return false;
    }
}

}  // namespace tutorial
