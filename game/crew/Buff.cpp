#include "game/crew/Buff.h"

#include <array>

#include "game/crew/Robber.h"

namespace {

// Twice the height of each robber's figure picture: the icon rests on its head.
constexpr std::array<int, Robber::kCount> kIconHeights{
    46, 84, 66, 84, 66, 72, 68, 78,  66, 86, 76, 62, 66, 82,
    76, 78, 66, 84, 76, 92, 70, 118, 66, 76, 72, 92, 94, 130,
};

}  // namespace

int BuffIconHeight(int number) {
    if (number < 1 || number > Robber::kCount) return 0;
    return kIconHeights[static_cast<size_t>(number - 1)];
}

std::optional<int> OfferedRobber(int pick, int hired) {
    if (pick < 0 || pick >= hired) return std::nullopt;
    return pick + 1;
}
