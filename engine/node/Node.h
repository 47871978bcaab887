#pragma once
// The scene graph. A parent owns its children (shared references); everything else that
// keeps a node either shares it (it must survive removal) or holds a weak reference.
//
// Coordinates are design units, origin bottom-left, y up. A node's local frame is its
// content rectangle (0,0)-(contentSize); the anchor point (fractions of the content size)
// is the point placed at `position` in the parent and the pivot for scale and rotation.
// Rotation is in degrees, clockwise.
//
// Changes made from inside an update (a timer, an action's callback, an input callback)
// are safe: removing or adding nodes, stopping actions or timers, even a node removing
// itself. Acting on a node that was removed (removing it again, running an action or a
// timer on it) does nothing and never crashes.
//
// Everything runs on the one main thread.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Affine.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class Renderer;
class Scheduler;
struct TouchListener;
struct KeyListener;

// Timers fire once and then this many more times; kRepeatForever never stops.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int kNoTag = -1;

    static Ref<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- tree ----
    // Adds `child` at local z order `z` (drawn after lower z; ties keep the order of adding).
    // A child that already has a parent, null, or this node itself is refused with a log line.
    virtual void addChild(Ref<Node> child, int z = 0);
    void addChild(Ref<Node> child, int z, int tag);
    void addChild(Ref<Node> child, int z, const std::string& name);
    // Removes this node from its parent. With `cleanup` (the default) its actions and timers,
    // and those of its descendants, are stopped and it refuses new ones until it is added
    // again. Calling it on a node without a parent does nothing.
    void removeFromParent(bool cleanup = true);
    // Removes a direct child; anything else does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Ref<Node>>& children() const { return children_; }
    size_t childrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Re-sorts this node among its siblings; it goes after siblings that already have `z`.
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    // The scene at the root of this node's tree, or null.
    Node* root();
    bool isDescendantOf(const Node* ancestor) const;

    // ---- transform ----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // scale() is scaleX (the two agree unless set apart).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float rotation() const { return rotation_; }

    // The parent-from-local transform; and world (scene) from local.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // The content rectangle mapped into the parent's coordinates (axis-aligned bounds).
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // ---- look ----
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    // With cascading on, children are drawn with this node's opacity multiplied in.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacity() const { return cascadeOpacity_; }
    virtual void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }

    // ---- identity ----
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // ---- lifecycle ----
    // onEnter: the node has joined the running scene; the base version marks it running and
    // enters its children. onExit: it is leaving; the base version exits the children and
    // marks it stopped. Overrides must call the base version.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // True after removal with cleanup, until the node is added again.
    bool isCleanedUp() const { return cleanedUp_; }

    // ---- actions ----
    // Starts `action` on this node (startWithTarget(this)) and returns it. Actions of a node
    // that is not in the running scene wait until it is. A removed node refuses it.
    Ref<Action> runAction(Ref<Action> action);
    void stopAction(const Ref<Action>& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // ---- timers ----
    // A named member timer. `fn` gets the seconds since it last fired (or since it was
    // scheduled). Interval 0 fires every frame. The first firing comes after `delay` seconds
    // if delay > 0, else after one interval; it then fires `repeat` more times (kRepeatForever
    // = until unscheduled). A timer fires at most once per frame. There is at most one timer
    // per key: scheduling a key that is running only changes its interval.
    void schedule(const std::string& key, std::function<void(float dt)> fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // Fires once after `delay` seconds.
    void scheduleOnce(const std::string& key, std::function<void(float dt)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // The keys of this node's live timers, in the order they were scheduled (tests and
    // tools look for a timer started twice).
    std::vector<std::string> scheduledKeys() const;
    // Timers and actions of a paused node don't advance (they resume where they were).
    void pauseUpdates();
    void resumeUpdates();
    bool isUpdatesPaused() const { return updatesPaused_; }

    // ---- input ----
    // One touch listener per node (a new one replaces the old). It takes part only while
    // the node is running and it and its ancestors are visible.
    void addTouchListener(Ref<TouchListener> listener) { touchListener_ = std::move(listener); }
    void removeTouchListener() { touchListener_.reset(); }
    const Ref<TouchListener>& touchListener() const { return touchListener_; }
    // The mouse wheel over `world`, offered front to back to nodes with a touch listener
    // until one takes it (a scroll view). `notches` is positive away from the player.
    virtual bool onWheel(Vec2 /*world*/, float /*notches*/) { return false; }
    void addKeyListener(Ref<KeyListener> listener) { keyListener_ = std::move(listener); }
    void removeKeyListener() { keyListener_.reset(); }
    const Ref<KeyListener>& keyListener() const { return keyListener_; }

    // ---- drawing ----
    // Draws this node's own content (not its children) with `world` = world-from-local and
    // the opacity to draw with. The base Node draws nothing.
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity);
    // Clipping nodes (scroll views) override this to clip their subtree; they return a
    // rectangle in local coordinates. The default clips nothing.
    virtual bool clipRect(Rect& local) const;
    // Where a clipping node's children are drawn from (`world` = this node's world-from-
    // local): scroll views draw their content on whole design units. The default: `world`.
    virtual Affine drawnChildWorld(const Affine& world) const;
    // Draws the subtree: children with z < 0, the node, then the rest.
    void visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity);

    // ---- introspection (tests, tools) ----
    // One line: type, name, tag and what it shows (picture path, label text).
    virtual std::string describe() const;
    // Depth-first, this node included.
    Node* findByName(const std::string& name);
    // Depth-first pre-order over the descendants (not this node). The tree must not be
    // changed from `fn`.
    void forEachDescendant(const std::function<void(Node&)>& fn);
    // Lines of describe(), indented by depth, for this node and its subtree.
    std::string dumpTree() const;

    // One frame of this node's timers, or of its actions, as the director's scheduler steps
    // them each frame.
    void stepTimers(float dt);
    void stepActions(float dt);

  protected:
    // The scheduler a root node hands its tree (scenes); null for everything else.
    virtual Scheduler* ownScheduler() const { return nullptr; }

  private:
    friend class Scheduler;
    struct Timer;
    struct RunningAction {
        Ref<Action> action;
        uint64_t startedIn;  // the scheduler pass it was started in (0 = outside one)
    };

    void insertChild(const Ref<Node>& child, int z);
    void detachChild(const Ref<Node>& child, bool cleanup);
    void cleanupTree();
    void clearCleanedUp();
    void updateSchedulerMembership();
    void dumpInto(std::string& out, int depth) const;
    void dropDeadTimers();
    void dropDoneActions();
    // The scheduler's pass, handed in: it saves every node a look at the scheduler.
    void stepTimers(float dt, uint64_t pass);
    void stepActions(float dt, uint64_t pass);
    void stepEachAction(float dt, uint64_t pass);  // several actions, or game code among them
    Timer* findTimer(const std::string& key) const;
    uint64_t currentPass() const;

    // What a frame of timers and actions reads and writes, kept together: a node's stepping
    // touches one or two cache lines rather than four.
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool cleanedUp_ = false;
    bool updatesPaused_ = false;
    bool actionsStopped_ = false;  // stopped while stepping: drop them afterwards
    bool timersDied_ = false;      // some are marked dead: drop them after stepping
    int actionDepth_ = 0;          // > 0 while stepping actions
    std::vector<RunningAction> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    int timerDepth_ = 0;          // > 0 while stepping timers
    Scheduler* sched_ = nullptr;  // the running tree's scheduler, while running

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;  // sorted by (z, arrival)
    int z_ = 0;
    uint64_t arrival_ = 0;
    uint64_t nextArrival_ = 0;

    Vec2 anchor_;
    Size contentSize_;
    bool cascadeOpacity_ = false;
    Color3 color_ = Color3::White;
    int tag_ = kNoTag;
    std::string name_;

    size_t timerSlot_ = SIZE_MAX;
    size_t actionSlot_ = SIZE_MAX;

    Ref<TouchListener> touchListener_;
    Ref<KeyListener> keyListener_;
};

}  // namespace eng
