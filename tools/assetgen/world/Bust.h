// Head-and-shoulders portraits: the blacklist's targets and the agent.
#pragma once

#include "core/Canvas.h"

namespace assetgen::world {

enum class Hair { Short, Bald, Slick, Long, Curly, Mohawk };
enum class Hat { None, Fedora, PoliceCap, Crown, TopHat, Military, Hood, Horns };
enum class Eyes { Plain, Shades, Monocle, Round, Patch, Glowing };
enum class Facial { None, Moustache, Beard, Goatee, Stubble };
enum class Extra { None, Cigar, GoldChain, Earpiece, Scar, Medal, Pearls };

struct Bust {
    Rgba skin = pal::Skin2, hair = pal::Brown1, suit = pal::Grey1, shirt = pal::White,
         tie = pal::Red2;
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    Rgba hatColour = pal::Grey0;
    Eyes eyes = Eyes::Plain;
    Facial facial = Facial::None;
    Extra extra = Extra::None;
    bool smirk = true;
    bool fat = false;
    bool defeated = false;  // crossed eyes, a bruise, a plaster
};

// Draws into the whole canvas (at least 40 x 40), outlined and shaded.
void drawBust(Canvas& c, const Bust& b);

}  // namespace assetgen::world
