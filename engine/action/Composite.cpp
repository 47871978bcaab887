#include "engine/action/Composite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions,
                                                const char* who) {
    const auto gone = std::remove(actions.begin(), actions.end(), nullptr);
    if (gone != actions.end()) {
        log("%s: %zu empty action(s) left out", who, static_cast<size_t>(actions.end() - gone));
        actions.erase(gone, actions.end());
    }
    return actions;
}

double totalLength(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->exactDuration();
    return sum;
}

double longestLength(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->exactDuration());
    return longest;
}

}  // namespace

CompositeAction::CompositeAction(std::vector<Ref<FiniteTimeAction>> actions, const char* kind)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions), kind)) {
    for (const auto& a : actions_) runsCallbacks_ = runsCallbacks_ || a->runsCallbacks();
}

std::vector<Ref<FiniteTimeAction>> CompositeAction::clonedActions() const {
    std::vector<Ref<FiniteTimeAction>> out;
    out.reserve(actions_.size());
    for (const auto& a : actions_) out.push_back(a->cloneFinite());
    return out;
}

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : CompositeAction(std::move(actions), "Sequence") {
    duration_ = totalLength(actions_);
    legCount_ = actions_.size();
    if (legCount_ > kInlineLegs) {
        moreLegs_.resize(legCount_);
        legs_ = moreLegs_.data();
    }
    double end = 0;
    for (size_t i = 0; i < legCount_; ++i) {
        const double begin = end;
        end += actions_[i]->exactDuration();
        legs_[i] = {actions_[i].get(), begin, end};
    }
    if (legCount_ > 0) legs_[legCount_ - 1].end = duration_;
}

void Sequence::onStart() {
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::seek(double time) {
    while (current_ < legCount_) {
        const Leg& leg = legs_[current_];
        if (!currentStarted_) {
            leg.action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (time < leg.end) {
            leg.action->seek(time - leg.begin);
            return;
        }
        leg.action->seek(leg.action->exactDuration());
        if (done_) return;  // a callback stopped the sequence
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (target_ && !done_ && current_ < legCount_ && currentStarted_)
        legs_[current_].action->stop();
    FiniteTimeAction::stop();
}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : CompositeAction(std::move(actions), "Spawn") {
    duration_ = longestLength(actions_);
    finished_.assign(actions_.size(), 0);
}

void Spawn::onStart() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = 0;
        actions_[i]->startWithTarget(target_);
        if (done_) return;
    }
}

void Spawn::seek(double time) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& action = *actions_[i];
        const double length = action.exactDuration();
        if (time >= length) finished_[i] = 1;
        action.seek(std::min(time, length));
        if (done_) return;
    }
}

void Spawn::stop() {
    if (target_ && !done_)
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

}  // namespace eng
