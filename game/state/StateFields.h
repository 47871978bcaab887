#pragma once
// What the game scene keeps for saving and loading, the money effects and the per-second
// ticker. Node fields are weak: the layers own the pictures, and a picture someone else
// removed is simply gone.
#include <array>
#include <optional>

#include "engine/base/Types.h"
#include "game/state/DataManager.h"
#include "game/state/GameTime.h"
#include "game/state/Money.h"
#include "game/state/MoneyText.h"
#include "game/state/StoredKeys.h"

namespace eng {
class Sprite;
}

// The tabs an affordable mark can stand over.
enum class MarkTab { Hacking = 0, BankJob = 1, Safe = 2 };

struct StateFields {
    // The scene's clock object, created by the start-up (it needs the context's clock).
    std::optional<GameTime> gameTime;

    // Tap hint: seconds without taps while no hint is shown; taps do not reset it.
    int idleSeconds = 0;
    bool tapHintShown = false;
    eng::WeakRef<eng::Sprite> tapHint;  // "ui/tutorial/ttap.png" on the UI layer

    // The pulsing marks over the tabs whose next purchase is affordable, by MarkTab.
    // Whether a mark is shown is kept with its subject (for the next PC: its `notified`).
    std::array<eng::WeakRef<eng::Sprite>, 3> affordableMarks;

    // The city-slide arrow "ui/tutorial/tsarrow.png"; the city removes it once the player
    // has scrolled far enough.
    eng::WeakRef<eng::Sprite> slideArrow;
};
