// Standing and walking people, drawn facing right with their feet on the
// picture's bottom row. The robbers, the police officer and the story
// pictures are all built from this, so the cast shares one style.
#pragma once

#include <functional>

#include "core/Canvas.h"

namespace assetgen::world {

enum class Build { Slim, Medium, Fat, Kid, Huge };
enum class Headwear {
    None,
    Hair,
    Cap,
    Beanie,
    Fedora,
    TopHat,
    Helmet,
    SkiMask,
    Police,
    Santa,
    Tricorn,
    Hood,
    CatEars,
    Bald
};

struct Person {
    int height = 32;  // feet to the top of the head, art pixels
    Build build = Build::Medium;
    Rgba skin = pal::Skin2, hair = pal::Brown1, shirt = pal::Blue2, pants = pal::Grey1,
         shoes = pal::Ink;
    Rgba hat = pal::Grey1;
    Headwear headwear = Headwear::Hair;
    bool eyeMask = false;  // the robber's black band over the eyes
    bool stripes = false;  // a striped shirt
    Rgba stripe = pal::White;
    bool armsForward = false;  // zombie reach
    int lean = 0;              // pixels the head and torso lean forward
    int longLegs = 0;          // of the height, this much more is legs (stilts)
};

// Where the parts ended up, for accessories.
struct Pose {
    int headX, headY, headR;   // head centre and radius
    int shoulderX, shoulderY;  // front shoulder
    int handX, handY;          // front hand
    int backHandX, backHandY;
    int hipY, torsoTop, torsoLeft, torsoRight;
    int frontFootX, backFootX, feetY;
};

// Frame `frame` of an `frames`-step walk (1 frame: standing). The figure is
// centred at x = cx. `extraBehind` draws before the body (sacks on the back,
// capes), `extraFront` after it (tools in hand, hats).
Pose drawPerson(Canvas& c, const Person& p, int cx, int frame, int frames,
                const std::function<void(Canvas&, const Pose&)>& extraBehind = {},
                const std::function<void(Canvas&, const Pose&)>& extraFront = {});

// The first three robbers' looks, shared by their walks and the story's crew;
// `height` in art pixels.
Person pickpocketLook(int height);
Person thugLook(int height);
Person burglarLook(int height);

// A money sack with a coin mark.
void moneySack(Canvas& c, int x, int y, int size);

}  // namespace assetgen::world
