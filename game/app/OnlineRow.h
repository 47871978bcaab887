#pragma once
// The ETC list's online row: the switch for online play (the first time on, the game asks
// what may be sent), the state of the sync in the game's font ("ON", "OFFLINE", ...), and
// a button that shows a transfer code for linking another device (typed there with --link
// on the desktop).
#include "engine/base/Types.h"
#include "game/frame/PanelRows.h"

namespace eng {
class Label;
class MenuItemImage;
}  // namespace eng
class GameScene;

class OnlineRow final : public ListRow {
  public:
    explicit OnlineRow(GameScene& game) : game_(game) {}

    void BuildRow(eng::Node& list, eng::Vec2 origin) override;
    void RefreshRow() override;

    // What the row shows now: the code while one is shown, else the sync's state.
    std::string StatusText() const;

    struct Pieces {
        eng::WeakRef<eng::MenuItemImage> on, off, code;
        eng::WeakRef<eng::Label> status;
    };
    Pieces pieces;

  private:
    GameScene& game_;
};
