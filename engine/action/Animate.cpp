/*
 * Turns elapsed time into a frame index and sets that picture on the sprite only when the index
 * changes. onStart looks up the sprite, and seek does the work for update too. On a node that is
 * not a sprite the action still takes its full length, so a Sequence around it keeps its timing.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/node/Sprite.h"

namespace eng {

Ref<Animate> Animate::create(std::vector<std::string> framePaths, float delayPerFrame) {
    return std::make_shared<Animate>(std::move(framePaths), delayPerFrame);
}

static double animationLength(size_t frames, float delay) {
    return delay > 0 ? static_cast<double>(frames) * delay : 0.0;
}

// The base is initialised first, so size() is read before framePaths is moved from.
Animate::Animate(std::vector<std::string> framePaths, float delayPerFrame)
    : FiniteTimeAction(animationLength(framePaths.size(), delayPerFrame)),
      frames_(std::move(framePaths)),
      delay_(delayPerFrame) {
    if (frames_.empty()) log("Animate: no frames given; the animation shows nothing");
    if (!(delay_ > 0) && !frames_.empty())
        log("Animate: delay per frame %g is not positive; showing the last frame at once",
            static_cast<double>(delay_));
}

void Animate::onStart() {
    sprite_ = dynamic_cast<Sprite*>(target_);
    if (!sprite_ && !frames_.empty())
        log("Animate: the node running \"%s\" is not a sprite; nothing to animate",
            frames_.front().c_str());
    // -1 matches no frame, so a restart sets the first picture again.
    shown_ = -1;
}

void Animate::update(float t) {
    seek(static_cast<double>(t) * duration_);
}

void Animate::seek(double time) {
    if (!sprite_ || frames_.empty()) return;
    const int last = static_cast<int>(frames_.size()) - 1;
    int frame = last;
    // With a delay of 0.5, a time of 1.0 gives 2.000001, floored to frame 2.
    if (duration_ > 0 && time < duration_) {
        // A hair of slack so that a frame starts on its exact boundary despite rounding.
        frame = std::min(last, static_cast<int>(std::floor(time / delay_ + 1e-6)));
    }
    if (frame == shown_) return;
    shown_ = frame;
    sprite_->setTexture(frames_[static_cast<size_t>(frame)]);
}

}  // namespace eng
