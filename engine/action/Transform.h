#pragma once
// Movement, jumps, scaling and rotation over a duration in seconds. Positions are in the
// parent's design units, angles in degrees clockwise. The "By" actions are relative and add up:
// two MoveBy running at once on one node (or a MoveBy inside a Spawn with a JumpBy) both take
// effect, and a node moved by something else while a MoveBy runs keeps that offset.
#include "engine/action/Action.h"

namespace eng {

class MoveTo final : public Interval<MoveTo> {
  public:
    static Ref<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : Interval(duration), to_(to) {}
    void onStart() override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(duration(), to_); }

  private:
    Vec2 to_, from_;
};

class MoveBy final : public Interval<MoveBy> {
  public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : Interval(duration), delta_(delta) {}
    void onStart() override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(duration(), delta_); }

  private:
    Vec2 delta_, start_, previous_;
};

// `jumps` arcs of `height` (negative dips below the line) while moving by `delta`.
class JumpBy final : public Interval<JumpBy> {
  public:
    static Ref<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps);
    void onStart() override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(duration(), delta_, height_, jumps_); }

  private:
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

// Scaling from the node's scale at the start to an end scale.
class ScaleAction : public Interval<ScaleAction> {
  public:
    void update(float t) override;

  protected:
    ScaleAction(float duration, float sx, float sy)
        : Interval(duration), givenX_(sx), givenY_(sy) {}
    float givenX_, givenY_;  // the end scale (ScaleTo) or the factor (ScaleBy)
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleTo final : public ScaleAction {
  public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float sx, float sy) : ScaleAction(duration, sx, sy) {}
    Ref<Action> clone() const override { return create(duration(), givenX_, givenY_); }

  protected:
    void onStart() override;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy final : public ScaleAction {
  public:
    static Ref<ScaleBy> create(float duration, float scale);
    static Ref<ScaleBy> create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float sx, float sy) : ScaleAction(duration, sx, sy) {}
    Ref<Action> clone() const override { return create(duration(), givenX_, givenY_); }

  protected:
    void onStart() override;
};

class RotateBy final : public Interval<RotateBy> {
  public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : Interval(duration), angle_(degrees) {}
    void onStart() override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(duration(), angle_); }

  private:
    float angle_, start_ = 0;
};

}  // namespace eng
