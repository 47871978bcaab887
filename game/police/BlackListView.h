#pragma once
// The blacklist popup: a table with a scrolling list of the targets' portraits. Viewing
// shows it with its OK button; a firing hides the OK button, slams a stamp onto the
// current target and, when the stamp has landed, advances the list by one (Next).
#include <array>
#include <functional>

#include "engine/app/Context.h"
#include "engine/base/Types.h"
#include "game/frame/Language.h"
#include "game/police/BlackList.h"

namespace eng {
class Layer;
class MenuItemImage;
class Node;
class ScrollView;
class ScrollViewListener;
class Sprite;
}  // namespace eng

class BlackListView {
  public:
    // The table for `d` targets fired, lower-left corner at `corner`, not yet on a layer.
    // OK runs `onOk`. `listener` hears the list's scrolling (it may be null).
    eng::Ref<eng::Sprite> Build(eng::Context& ctx, Language lang, eng::Vec2 corner, int d,
                                const std::array<bool, BlackList::kTargets>& fired,
                                std::function<void()> onOk, eng::ScrollViewListener* listener);
    // The firing of target `d`: the OK button hides; a stamp at scale 4, transparent,
    // waits 0.5 s, lands in 0.15 s, shakes for 0.3 s, then `onLanded` runs.
    void Fire(int d, std::function<void()> onLanded);
    // After the stamp on target `d`: the OK button shows, the target is cleared, the one
    // after next comes in, and the list moves down a row.
    void Next(int d);

    eng::Sprite* table() const { return table_.get(); }
    eng::MenuItemImage* okButton() const { return ok_.get(); }
    eng::ScrollView* listView() const { return view_.get(); }
    eng::Sprite* row(int i) const { return rows_[static_cast<size_t>(i)].get(); }
    eng::Sprite* locked(int i) const { return locked_[static_cast<size_t>(i)].get(); }

  private:
    void AddRow(int i, float y);
    void AddLocked(int i);
    void Clear(int i, bool stamp);

    eng::Context* ctx_ = nullptr;
    Language lang_ = Language::English;
    eng::Ref<eng::Sprite> table_;
    eng::Ref<eng::MenuItemImage> ok_;
    eng::Ref<eng::Layer> container_;
    eng::Ref<eng::ScrollView> view_;
    std::array<eng::Ref<eng::Sprite>, BlackList::kTargets> rows_{};
    std::array<eng::Ref<eng::Sprite>, BlackList::kTargets> locked_{};
};
