// A node's named timers, and their firing each frame.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "engine/node/NodeTimer.h"

namespace eng {

namespace {
// Float frame times summed in double land a hair short of round intervals; this much
// slack keeps a 1 s timer firing on its 60th frame at 60 fps.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Node::Timer* Node::findTimer(const std::string& key) const {
    for (auto& t : timers_)
        if (!t->dead && t->key == key) return t.get();
    return nullptr;
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    unsigned repeat, float delay) {
    if (cleanedUp_) {
        verbose("schedule: %s was removed; timer \"%s\" not started", describe().c_str(),
                key.c_str());
        return;
    }
    const double iv = interval > 0 ? interval : 0.0;
    if (Timer* t = findTimer(key)) {
        t->interval = iv;
        return;
    }
    if (!fn) {
        log("schedule: timer \"%s\" has no function", key.c_str());
        return;
    }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = iv;
    t->untilFire = delay > 0 ? static_cast<double>(delay) : iv;
    t->firesLeft = repeat >= kRepeatForever ? kRepeatForever : repeat + 1;
    t->createdIn = currentPass();
    timers_.push_back(std::move(t));
    updateSchedulerMembership();
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), 0, 0, delay > 0 ? delay : 0);
}

void Node::unschedule(const std::string& key) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->dead || timers_[i]->key != key) continue;
        if (timerDepth_ > 0) {
            timers_[i]->dead = true;
            timersDied_ = true;
        } else {
            timers_.erase(timers_.begin() + static_cast<long>(i));
            updateSchedulerMembership();
        }
        return;
    }
}

void Node::unscheduleAll() {
    if (timerDepth_ > 0) {
        for (auto& t : timers_) t->dead = true;
        timersDied_ = true;
        return;
    }
    timers_.clear();
    updateSchedulerMembership();
}

bool Node::isScheduled(const std::string& key) const {
    return findTimer(key) != nullptr;
}

std::vector<std::string> Node::scheduledKeys() const {
    std::vector<std::string> keys;
    for (const auto& t : timers_)
        if (!t->dead) keys.push_back(t->key);
    return keys;
}

void Node::pauseUpdates() {
    updatesPaused_ = true;
}
void Node::resumeUpdates() {
    updatesPaused_ = false;
}

void Node::stepTimers(float dt) {
    stepTimers(dt, currentPass());
}

void Node::stepTimers(float dt, uint64_t pass) {
    if (updatesPaused_ || timers_.empty()) return;
    Ref<Node> keep;  // a timer may remove this node: held from the first firing on
    ++timerDepth_;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n && i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || (t->createdIn == pass && pass != 0)) continue;
        t->sinceLast += dt;
        t->untilFire -= dt;
        if (t->untilFire > kTimeSlack) continue;
        if (!keep) keep = weak_from_this().lock();
        const float since = static_cast<float>(t->sinceLast);
        t->sinceLast = 0;
        if (t->firesLeft != kRepeatForever && --t->firesLeft == 0) {
            t->dead = true;
            timersDied_ = true;
        }
        t->untilFire += t->interval;
        t->fn(since);
        // The callback may have rescheduled (a new interval): carry the phase over unless
        // a long frame left it behind, in which case the backlog is dropped.
        if (t->untilFire <= kTimeSlack) t->untilFire = t->interval;
        if (!running_ || cleanedUp_) break;
    }
    --timerDepth_;
    if (timerDepth_ == 0 && timersDied_) dropDeadTimers();
}

void Node::dropDeadTimers() {
    timersDied_ = false;
    auto it = std::remove_if(timers_.begin(), timers_.end(),
                             [](const std::unique_ptr<Timer>& t) { return t->dead; });
    if (it != timers_.end()) timers_.erase(it, timers_.end());
    updateSchedulerMembership();
}

}  // namespace eng
