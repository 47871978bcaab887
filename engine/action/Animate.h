#pragma once
// Frame animation: shows the pictures one after the other on a Sprite (Sprite::setTexture), each
// for `delayPerFrame` seconds; the last one stays up at the end. Loop it with Repeat or
// RepeatForever, and speed it up or slow it down with Speed.
#include <string>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class Sprite;

class Animate final : public FiniteTimeAction {
  public:
    static Ref<Animate> create(std::vector<std::string> framePaths, float delayPerFrame);
    Animate(std::vector<std::string> framePaths, float delayPerFrame);
    void update(float t) override;
    void seek(double time) override;
    Ref<Action> clone() const override { return create(frames_, delay_); }
    const std::vector<std::string>& frames() const { return frames_; }

  protected:
    void onStart() override;

  private:
    std::vector<std::string> frames_;
    float delay_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace eng
