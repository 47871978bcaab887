#pragma once
// Opacity (0..255) and visibility over a duration in seconds.
#include "engine/action/Action.h"

namespace eng {

// From the node's opacity at the start to `opacity`.
class FadeTo : public Interval<FadeTo> {
  public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : Interval(duration), to_(opacity) {}
    void update(float t) override;
    Ref<Action> clone() const override { return create(duration(), to_); }

  protected:
    void onStart() override;

  private:
    uint8_t to_, from_ = 255;
};

// To fully opaque.
class FadeIn final : public FadeTo {
  public:
    static Ref<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    Ref<Action> clone() const override { return create(duration()); }
};

// To fully transparent (the node stays visible).
class FadeOut final : public FadeTo {
  public:
    static Ref<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    Ref<Action> clone() const override { return create(duration()); }
};

// Hides and shows the node `blinks` times over the duration, each blink hidden for its first
// half. The visibility the node had at the start comes back when the blinking ends or stops.
class Blink final : public Interval<Blink> {
  public:
    static Ref<Blink> create(float duration, int blinks);
    Blink(float duration, int blinks);
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override { return create(duration(), blinks_); }

  protected:
    void onStart() override;

  private:
    int blinks_;
    bool originallyVisible_ = true;
};

}  // namespace eng
