#pragma once
// Every popup on the popup layer, in one stack (newest last), and the one answer to
// whether anything modal is on screen: the tabs, the panels' buttons and the taps ask it.
// Nothing else writes that answer; it follows from what is open.
//
// A listed popup (most of them) is what ClosePopup and the close buttons take away, newest
// first. A held popup (the safe box's settlement, the roulette's table) stays until its own
// feature takes it away, whatever closes over it. Both keep the game modal while they are
// on the layer, and each takes every touch that begins on it: no button of a popup under it,
// and nothing of the scene behind, answers a tap meant for it. The exit prompt is not
// modal, and a popup that opens over it closes it. A popup any tap closes lets the tap
// through to the scene, which closes it.
#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

enum class PopupRole {
    Listed,    // closed newest first, by its own button, or by the back key
    TapClose,  // listed, and any tap closes it (the credits)
    Held,      // taken away only by its feature (or the back key)
    Prompt,    // the exit prompt: not modal, closed by any popup opening
};

class PopupStack {
  public:
    // `layer` is the frame's popup layer (made later, at start-up).
    explicit PopupStack(const eng::Ref<eng::Layer>& layer) : layer_(layer) {}

    // Puts `popup` on the popup layer at `z` (unless it is on it already) on top of the
    // stack. A prompt showing closes first. `onClosed` runs when the stack takes the popup
    // away (Close, CloseNewest, CloseAll, or a prompt closed by a newer popup).
    void Open(const eng::Ref<eng::Node>& popup, int z = 0, PopupRole role = PopupRole::Listed,
              std::function<void()> onClosed = {});
    // Takes `popup` off the layer and out of the stack; whether it was open.
    bool Close(const eng::Node* popup);
    // The newest listed popup; whether there was one.
    bool CloseNewest();
    // The newest popup that any tap closes; whether there was one.
    bool CloseTapClose();
    // Every popup, and everything else on the popup layer (the back key).
    void CloseAll();

    // A listed or held popup is on the layer.
    bool Modal() const;
    bool IsOpen(const eng::Node* popup) const;
    bool TapCloseOpen() const;
    // The listed popups on the layer, newest last.
    std::vector<eng::Ref<eng::Node>> Listed() const;

    struct Entry {
        eng::Ref<eng::Node> node;
        PopupRole role;
        std::function<void()> onClosed;
    };
    // While this says so, touches pass through the popups (the title over them takes the
    // first one).
    std::function<bool()> passThrough;

  private:
    // Entries whose node went from the layer some other way are forgotten.
    void Prune();
    // Removes entry `i` from the stack and the layer, then runs its onClosed.
    void Take(size_t i);

    const eng::Ref<eng::Layer>& layer_;
    std::vector<Entry> entries_;
};
