#pragma once
// What the tab table holds for each of the four panels: the feature that owns a panel
// builds its rows, refreshes their buttons every frame and says what holding a button
// repeats.
#include <string>

namespace eng {
class MenuItemImage;
}

// The four panels, by their tab; the numbers are the game's own.
enum class PanelId { Hacking = 0, BankJob = 1, Etc = 2, Shop = 3 };
inline constexpr int kPanelCount = 4;

// Holding a row's buy button buys again and again (the tabs count the frames).
class HoldTarget {
  public:
    virtual ~HoldTarget() = default;
    virtual int HoldRows() const = 0;
    // Row `row`'s button is held down now and repeats.
    virtual bool Held(int row) const = 0;
    virtual void BuyHeld(int row) = 0;
    // The row bought or held last: a released button that was the last one held ends the
    // hold.
    virtual int& LastHeld() = 0;
};

class Panel {
  public:
    virtual ~Panel() = default;
    // Builds the rows on the panel list layer and puts the list where it was left. The
    // tabs have cleared the timers of the panel before and mark the panel open after.
    virtual void Build() = 0;
    // Every frame while the panel shows: the buttons' states.
    virtual void Refresh() {}
    // What holding a button repeats; nullptr if nothing.
    virtual HoldTarget* Hold() { return nullptr; }
    // The help caption's text when it is built from the game's figures; empty for the
    // tab table's fixed text.
    virtual std::string HelpText() const { return {}; }
};
