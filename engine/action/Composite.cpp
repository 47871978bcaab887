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

bool anyCallbacks(const std::vector<Ref<FiniteTimeAction>>& actions) {
    return std::any_of(actions.begin(), actions.end(), [](auto& a) { return a->runsCallbacks(); });
}

std::vector<Ref<FiniteTimeAction>> clones(const std::vector<Ref<FiniteTimeAction>>& actions) {
    std::vector<Ref<FiniteTimeAction>> out;
    out.reserve(actions.size());
    for (const auto& a : actions) out.push_back(a->cloneFinite());
    return out;
}

}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions), "Sequence")) {
    runsCallbacks_ = anyCallbacks(actions_);
    legCount_ = static_cast<uint32_t>(actions_.size());
    if (legCount_ > kInlineLegs) moreLegs_.resize(legCount_);
    Leg* legs = legCount_ > kInlineLegs ? moreLegs_.data() : inlineLegs_;
    for (uint32_t i = 0; i < legCount_; ++i) {
        duration_ += actions_[i]->exactDuration();
        legs[i] = {actions_[i].get(), duration_};
    }
}

void Sequence::onStart() {
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::seek(double time) {
    const Leg* legs = this->legs();
    while (current_ < legCount_) {
        const Leg& leg = legs[current_];
        if (!currentStarted_) {
            leg.action->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (time < leg.end) {
            leg.action->seek(time - (current_ == 0 ? 0.0 : legs[current_ - 1].end));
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
        legs()[current_].action->stop();
    FiniteTimeAction::stop();
}

Ref<Action> Sequence::clone() const { return create(clones(actions_)); }

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions), "Spawn")) {
    runsCallbacks_ = anyCallbacks(actions_);
    for (const auto& a : actions_) duration_ = std::max(duration_, a->exactDuration());
    finished_.assign(actions_.size(), 0);
}

void Spawn::onStart() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = 0;
        actions_[i]->startWithTarget(target_);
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

Ref<Action> Spawn::clone() const { return create(clones(actions_)); }

}  // namespace eng
