/*
 * Moves a container node inside a view in answer to fingers, the wheel and offsets set from code.
 * A touch, from the view's own listener or handed over by a menu, runs through startTracking,
 * dragMoved and letGo, which chooses between a glide, a spring back and rest. A timer calls tick
 * while a finger is tracked or motion is under way, to sample the finger's moves or advance the
 * motion. The offset is the container's position and changes here through moveTo alone, which
 * tells the listener.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"

namespace eng {

namespace {

constexpr const char* kTimerKey = "ScrollView.motion";
constexpr float kAnimatedOffsetSeconds = 0.2f;
constexpr float kWheelStep = 60;  // design units per notch, about a third of a list row
constexpr float kSpringBackSeconds = 0.25f;
// Per 1/60 s: how much of its speed gliding content keeps, in range and pulled past an end.
constexpr float kGlideKeep = 0.95f;
constexpr float kPastEndKeep = 0.6f;
// Below this speed (design units per second) the glide ends.
constexpr float kStopSpeed = 30;

Rect worldBounds(const Node& node, Size size) {
    return node.nodeToWorldTransform().apply(Rect({0, 0}, size));
}

}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Ref<Node> container) {
    auto view = std::make_shared<ScrollView>();
    view->setViewSize(viewSize);
    if (!container) container = Node::create();
    if (container->parent()) {
        log("ScrollView: the container already had a parent; moving it into the view");
        container->removeFromParent(false);
    }
    // With the anchor at (0,0) the container's position is its lower-left corner, which is what
    // the offset range is worked out for.
    container->setAnchorPoint({0, 0});
    view->container_ = container;
    view->addChild(std::move(container));

    auto listener = TouchListener::create();
    listener->swallow = false;
    // The view's own listener holds these handlers, so they capture a plain pointer; a Ref would
    // keep the view alive through itself.
    ScrollView* self = view.get();
    listener->onBegan = [self](Touch& t) { return self->touchBegan(t); };
    listener->onMoved = [self](Touch& t) { self->touchMoved(t); };
    listener->onEnded = [self](Touch& t) { self->touchEnded(t); };
    listener->onCancelled = [self](Touch& t) {
        if (t.id == self->touchId_) self->letGo(false);
    };
    view->addTouchListener(std::move(listener));
    return view;
}

ScrollView::ScrollView() {
    setAnchorPoint({0, 0});
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(Size size) {
    Node::setContentSize(size);
}

// Sizes the container, not the view. With a view 400 high and the offset at -600, cutting the
// content from 1000 to 600 makes -200 the lowest offset, and the content moves there.
void ScrollView::setContentSize(Size size) {
    if (!container_) return;
    container_->setContentSize(size);
    if (!dragging_ && !isMoving()) moveTo(clamped(contentOffset()));
}

Size ScrollView::contentSize() const {
    return container_ ? container_->contentSize() : Size{};
}

Vec2 ScrollView::contentOffset() const {
    return container_ ? container_->position() : Vec2{};
}

// Scaled sizes count. Content 300 high in a view 400 high gives y = 100, which holds it at the
// top, while x is capped at 0 so that narrow content stays at the left.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = viewSize();
    const Size content = contentSize();
    const float w = content.width * (container_ ? container_->scaleX() : 1);
    const float h = content.height * (container_ ? container_->scaleY() : 1);
    return {std::min(0.0f, view.width - w), view.height - h};
}

Vec2 ScrollView::maxContainerOffset() const {
    // Short content rests at the top: the lowest offset is also the highest.
    return {0, std::max(0.0f, minContainerOffset().y)};
}

Vec2 ScrollView::along(Vec2 v) const {
    if (direction_ == ScrollDirection::Horizontal) v.y = 0;
    if (direction_ == ScrollDirection::Vertical) v.x = 0;
    return v;
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    // Only the scrolled axes are held to the range; the other stays where it was put.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // std::clamp needs lo no greater than hi, which holds: lo.x is at most 0 and hi.y is at least
    // lo.y.
    if (direction_ != ScrollDirection::Vertical) offset.x = std::clamp(offset.x, lo.x, hi.x);
    if (direction_ != ScrollDirection::Horizontal) offset.y = std::clamp(offset.y, lo.y, hi.y);
    return offset;
}

// The position is set before the listener is called, so it reads the new offset; an unchanged
// offset is not reported.
void ScrollView::moveTo(Vec2 offset) {
    if (!container_ || offset == contentOffset()) return;
    container_->setPosition(offset);
    if (listener_) listener_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    stopMotion();
    fingerOffset_ = clamped(offset);  // a drag under way goes on from here
    moveTo(fingerOffset_);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    stopMotion();
    fingerOffset_ = clamped(offset);
    // Written this way round to catch NaN too; tick divides by the length, so it must be above
    // zero.
    if (!(seconds > 0)) {
        moveTo(clamped(offset));
        return;
    }
    startAnimation(clamped(offset), seconds);
}

void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on && touchId_ >= 0) letGo(false);
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    return worldBounds(*this, viewSize()).intersects(worldBounds(*node, node->contentSize()));
}

bool ScrollView::clipRect(Rect& local) const {
    if (!clipping_) return false;
    local = Rect({0, 0}, viewSize());
    return true;
}

Affine ScrollView::drawnChildWorld(const Affine& world) const {
    if (!container_) return world;
    const Vec2 o = container_->position();
    // An offset of -12.4 is drawn at -12, a shift of 0.4. Only the difference is added because the
    // container's own position still applies on top.
    return world * Affine{1, 0, 0, 1, std::round(o.x) - o.x, std::round(o.y) - o.y};
}

void ScrollView::onExit() {
    // Comes first because it may start a spring back, whose target is then read before stopMotion
    // clears animating_.
    if (touchId_ >= 0) letGo(false);
    // Leaving mid-glide or mid-spring: settle where the motion was going.
    const Vec2 settle = animating_ ? animTo_ : clamped(contentOffset());
    stopMotion();
    moveTo(settle);
    Node::onExit();
}

std::string ScrollView::describe() const {
    const Vec2 o = contentOffset();
    const Size v = viewSize(), c = contentSize();
    char buf[160];
    snprintf(buf, sizeof buf, " view %gx%g content %gx%g offset (%g, %g)",
             static_cast<double>(v.width), static_cast<double>(v.height),
             static_cast<double>(c.width), static_cast<double>(c.height), static_cast<double>(o.x),
             static_cast<double>(o.y));
    return "ScrollView" + Node::describe().substr(4) + buf;
}

bool ScrollView::touchBegan(Touch& touch) {
    if (!touchEnabled_ || touchId_ >= 0 || !container_) return false;
    const Vec2 world = touch.location();
    if (!Rect({0, 0}, viewSize()).containsPoint(convertToNodeSpace(world)) ||
        !insideAncestorClips(*this, world))
        return false;
    startTracking(touch);
    return true;
}

// One notch away from the player lowers y by 60 in a Vertical or Both view, so the content moves
// down. At an end nothing moves, but the turn still counts as handled.
bool ScrollView::onWheel(Vec2 world, float notches) {
    if (!touchEnabled_ || touchId_ >= 0 || !container_ || !isVisibleInTree()) return false;
    if (!Rect({0, 0}, viewSize()).containsPoint(convertToNodeSpace(world)) ||
        !insideAncestorClips(*this, world))
        return false;
    Vec2 offset = contentOffset();
    if (direction_ == ScrollDirection::Horizontal) {
        offset.x += notches * kWheelStep;
    } else {
        offset.y -= notches * kWheelStep;
    }
    setContentOffset(offset, false);
    return true;
}

void ScrollView::startTracking(const Touch& touch) {
    touchId_ = touch.id;
    dragging_ = false;
    stopMotion();
    fingerOffset_ = contentOffset();
    frameMove_ = {};
    // Moves left from an earlier touch would distort the release speed, which letGo works out from
    // all the slots.
    for (int i = 0; i < kSamples; ++i) {
        sampleMove_[i] = {};
        sampleTime_[i] = 0;
    }
    ensureTicking();
}

void ScrollView::touchMoved(Touch& touch) {
    dragMoved(touch);
}

void ScrollView::touchEnded(Touch& touch) {
    dragEnded(touch);
}

// Measured from where the touch began. In a Vertical view a move of (30, 8) counts as 8, short of
// the threshold of 10.
bool ScrollView::wouldDrag(const Touch& touch) const {
    if (!touchEnabled_) return false;
    const Vec2 moved =
        along(convertToNodeSpace(touch.location()) - convertToNodeSpace(touch.startLocation()));
    return moved.length() >= kDragThreshold;
}

bool ScrollView::adoptDrag(const Touch& touch) {
    if (!touchEnabled_ || touchId_ >= 0 || !container_) return false;
    startTracking(touch);
    dragMoved(touch);
    return true;
}

void ScrollView::dragMoved(const Touch& touch) {
    if (touch.id != touchId_) return;
    if (!dragging_) {
        if (!wouldDrag(touch)) return;
        dragging_ = true;
    }
    const Vec2 delta =
        along(convertToNodeSpace(touch.location()) - convertToNodeSpace(touch.previousLocation()));
    frameMove_ += delta;
    fingerOffset_ += delta;
    // Past an end the content follows the finger at half its pace, or not at all without
    // bounce.
    const Vec2 inRange = clamped(fingerOffset_);
    // A finger offset 40 past an end at 0 shows the content at 20. fingerOffset_ keeps the full
    // 40, so the content is back at the end just when the finger has gone back 40.
    moveTo(bounceable_ ? inRange + (fingerOffset_ - inRange) * 0.5f : inRange);
}

void ScrollView::dragEnded(const Touch& touch) {
    if (touch.id != touchId_) return;
    // The end can bring a last move of its own; without this it would be missing from the offset
    // and the speed.
    if (!(touch.location() == touch.previousLocation())) dragMoved(touch);
    letGo(true);
}

void ScrollView::letGo(bool fling) {
    const bool wasDragging = dragging_;
    touchId_ = -1;
    dragging_ = false;
    velocity_ = {};
    if (fling && wasDragging) {
        // The finger's speed over its last few frames, the moves not yet ticked included.
        Vec2 moved = frameMove_;
        // Six ticks of 5 units at 1/60 s and 5 units not yet ticked make 35 units over 7/60 s, or
        // 300 per second. A finger held still for six ticks gives zero and no glide.
        float time = frameMove_ == Vec2{} ? 0.0f : lastDt_;
        for (int i = 0; i < kSamples; ++i) {
            moved += sampleMove_[i];
            time += sampleTime_[i];
        }
        if (time > 0) velocity_ = moved * (1 / time);
    }
    frameMove_ = {};
    if (velocity_.length() >= kStopSpeed) {
        gliding_ = true;
    } else if (outOfRange(contentOffset())) {
        startAnimation(clamped(contentOffset()), kSpringBackSeconds);
    }
    ensureTicking();
}

void ScrollView::startAnimation(Vec2 to, float seconds) {
    gliding_ = false;
    velocity_ = {};
    animating_ = true;
    animFrom_ = contentOffset();
    animTo_ = to;
    animTime_ = 0;
    animLength_ = seconds;
    ensureTicking();
}

void ScrollView::stopMotion() {
    gliding_ = false;
    animating_ = false;
    velocity_ = {};
}

// Safe to repeat: the key is scheduled at most once, and tick ends with this call to drop its own
// timer when idle.
void ScrollView::ensureTicking() {
    const bool wanted = touchId_ >= 0 || gliding_ || animating_;
    if (wanted == isScheduled(kTimerKey)) return;
    if (wanted)
        schedule(kTimerKey, [this](float dt) { tick(dt); });
    else
        unschedule(kTimerKey);
}

void ScrollView::tick(float dt) {
    Ref<Node> keep = shared_from_this();  // the listener may remove the view
    if (dt > 0) lastDt_ = dt;
    if (touchId_ >= 0) {
        sampleMove_[sampleNext_] = frameMove_;
        sampleTime_[sampleNext_] = dt;
        sampleNext_ = (sampleNext_ + 1) % kSamples;
        frameMove_ = {};
    } else if (animating_) {
        animTime_ += dt;
        const float t = std::min(1.0f, animTime_ / animLength_);
        const float eased = 1 - (1 - t) * (1 - t);
        // Cleared before moveTo, so a listener asking isMoving() gets false at the end and can
        // start a new motion that is not wiped out afterwards.
        if (t >= 1) animating_ = false;
        moveTo(t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased);
    } else if (gliding_) {
        Vec2 next = contentOffset() + velocity_ * dt;
        const Vec2 inRange = clamped(next);
        if (!bounceable_) {
            // Without bounce the content stops dead at an end.
            if (inRange.x != next.x) velocity_.x = 0;
            if (inRange.y != next.y) velocity_.y = 0;
            next = inRange;
        }
        const float frames = dt * 60;
        // The exponent keeps the slowdown independent of the frame rate: a tick of 1/30 s keeps
        // 0.95 * 0.95 = 0.9025. A glide from 300 falls below 30 after 45 frames of 1/60 s, about
        // 0.75 s.
        velocity_ = velocity_ * std::pow(outOfRange(next) ? kPastEndKeep : kGlideKeep, frames);
        if (velocity_.length() < kStopSpeed) {
            gliding_ = false;
            velocity_ = {};
        }
        moveTo(next);
        if (!gliding_ && outOfRange(contentOffset()))
            startAnimation(clamped(contentOffset()), kSpringBackSeconds);
    }
    ensureTicking();
}

}  // namespace eng
