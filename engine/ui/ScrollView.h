#pragma once
// A window onto a larger container node that the player drags.
//
// The container's position inside the view is the content offset. Offsets run from
// minContainerOffset() to maxContainerOffset(): horizontally from view width − content width
// (the right end of the content at the right edge of the view) to 0; vertically from view
// height − content height (the top of the content at the top of the view) to 0. Content
// shorter than the view rests at its left or top edge. Offsets set from code are kept inside
// that range.
//
// Touches: the view claims a touch that begins inside it (and is not clipped away above it)
// but never swallows, so what lies behind still sees the touch. A drag moves the content along
// the view's direction once the finger has moved kDragThreshold; on release the content glides
// on and slows down. With bounce on, the content can be pulled past its ends and springs back;
// with bounce off it stops at the ends. setTouchEnabled(false) stops taking touches and lets go
// of a drag under way. Menus inside the view hand a drag that began on one of their items over
// to the view.
//
// What lies outside the view is clipped (setClippingToBounds). The listener hears of every
// change of the offset, whatever caused it.
#include "engine/node/Node.h"

namespace eng {

struct Touch;
class ScrollView;

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollViewListener {
  public:
    virtual ~ScrollViewListener() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

class ScrollView : public Node {
  public:
    // Design units the finger must move before a touch becomes a drag.
    static constexpr float kDragThreshold = 10;

    // The container is added to the view with anchor (0,0); null makes an empty node.
    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = nullptr);
    ScrollView();
    ~ScrollView() override;

    void setViewSize(Size size);
    Size viewSize() const { return Node::contentSize(); }
    Node* container() const { return container_.get(); }

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection direction() const { return direction_; }

    // The size of what is scrolled (the container's content size). Through a Node pointer the
    // view's own content size is its view size.
    void setContentSize(Size size) override;
    Size contentSize() const;

    // Moves the content; `animated` glides there over a fifth of a second.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 contentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A mouse wheel turned `notches` (positive away from the player) over world point
    // `world`: a view that takes touches and lies under it shows content further up (or,
    // scrolling sideways, further left) and says so to its listener. False if not under it.
    bool onWheel(Vec2 world, float notches) override;
    // Not owned; it must outlive the view or be cleared first (nullptr).
    void setListener(ScrollViewListener* listener) { listener_ = listener; }
    ScrollViewListener* listener() const { return listener_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    // True when any part of `node` (a descendant of the container) is inside the view.
    bool isNodeVisible(const Node* node) const;
    // A finger is dragging the content now.
    bool isDragging() const { return dragging_; }
    // The content is gliding, springing back or moving to a set offset.
    bool isMoving() const { return gliding_ || animating_; }

    bool clipRect(Rect& local) const override;
    // The content is drawn at the offset rounded to whole design units (whole pixels of
    // any frame drawn at a whole scale), so a scrolled frame can move what it drew before
    // instead of drawing it again; touches still meet it where the offset puts it.
    Affine drawnChildWorld(const Affine& world) const override;
    void onExit() override;
    std::string describe() const override;

    // For menus inside the view (see Menu): whether `touch` has moved far enough along the
    // view's direction to be a drag; taking the drag over (false if the view takes no
    // touches); and its moves and end.
    bool wouldDrag(const Touch& touch) const;
    bool adoptDrag(const Touch& touch);
    void dragMoved(const Touch& touch);
    void dragEnded(const Touch& touch);

  private:
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void startTracking(const Touch& touch);
    void letGo(bool fling);

    Vec2 along(Vec2 v) const;  // v with the axis the view does not scroll zeroed
    Vec2 clamped(Vec2 offset) const;
    bool outOfRange(Vec2 offset) const { return !(clamped(offset) == offset); }
    void moveTo(Vec2 offset);  // sets the offset and tells the listener if it changed
    void startAnimation(Vec2 to, float seconds);
    void stopMotion();
    void ensureTicking();
    void tick(float dt);

    Ref<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    ScrollViewListener* listener_ = nullptr;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool clipping_ = true;

    int touchId_ = -1;
    bool dragging_ = false;
    Vec2 fingerOffset_;  // where the finger would put the content, ends ignored
    Vec2 frameMove_;     // moved by the finger since the last tick
    float lastDt_ = 1.0f / 60;
    static constexpr int kSamples = 6;
    Vec2 sampleMove_[kSamples];
    float sampleTime_[kSamples] = {};
    int sampleNext_ = 0;

    bool gliding_ = false;
    Vec2 velocity_;  // design units per second

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animLength_ = 0;
};

}  // namespace eng
