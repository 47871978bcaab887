#pragma once
// Easing: runs an inner action over its own duration with its progress reshaped. `rate` is the
// power of the curve (2 = quadratic); a rate that is not positive is logged and taken as 1.
//   EaseIn       starts slowly: t^rate
//   EaseOut      ends slowly: t^(1/rate)
//   EaseInOut    eases in over the first half, out over the second
//   EaseSineOut  ends slowly along a quarter sine
//   EaseSineInOut starts and ends slowly along a half cosine
#include "engine/action/Action.h"

namespace eng {

class Ease : public FiniteTimeAction {
  public:
    void update(float t) override;
    void stop() override;
    FiniteTimeAction& inner() const { return *inner_; }

  protected:
    Ease(Ref<FiniteTimeAction> inner, float rate);
    void onStart() override { inner_->startWithTarget(target_); }
    virtual float shape(float t) const = 0;

    Ref<FiniteTimeAction> inner_;
    float rate_;
};

float easeInCurve(float t, float rate);
float easeOutCurve(float t, float rate);
float easeInOutCurve(float t, float rate);
float sineOutCurve(float t, float rate);
float sineInOutCurve(float t, float rate);

template <float (*Curve)(float, float)>
class RateEase final : public Ease {
  public:
    static Ref<RateEase> create(Ref<FiniteTimeAction> inner, float rate) {
        return std::make_shared<RateEase>(std::move(inner), rate);
    }
    RateEase(Ref<FiniteTimeAction> inner, float rate) : Ease(std::move(inner), rate) {}
    Ref<Action> clone() const override { return create(inner_->cloneFinite(), rate_); }

  private:
    float shape(float t) const override { return Curve(t, rate_); }
};

template <float (*Curve)(float, float)>
class SineEase final : public Ease {
  public:
    static Ref<SineEase> create(Ref<FiniteTimeAction> inner) {
        return std::make_shared<SineEase>(std::move(inner));
    }
    explicit SineEase(Ref<FiniteTimeAction> inner) : Ease(std::move(inner), 1) {}
    Ref<Action> clone() const override { return create(inner_->cloneFinite()); }

  private:
    float shape(float t) const override { return Curve(t, 1); }
};

using EaseIn = RateEase<easeInCurve>;
using EaseOut = RateEase<easeOutCurve>;
using EaseInOut = RateEase<easeInOutCurve>;
using EaseSineOut = SineEase<sineOutCurve>;
using EaseSineInOut = SineEase<sineInOutCurve>;

}  // namespace eng
