#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/Repeat.h"
#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* action : actions) {
        if (action) present.push_back(action);
    }
    if (present.empty()) {
        logMessage(LogLevel::Error, "Sequence: no actions given");
        return nullptr;
    }
    if (present.size() == 1) return createWithTwoActions(present[0], DelayTime::create(0.f));
    Sequence* chain = createWithTwoActions(present[0], present[1]);
    for (size_t i = 2; i < present.size(); ++i) chain = createWithTwoActions(chain, present[i]);
    return chain;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) {
        logMessage(LogLevel::Error, "Sequence: null action");
        return nullptr;
    }
    if (dynamic_cast<RepeatForever*>(one) || dynamic_cast<RepeatForever*>(two)) {
        // It is driven by step() alone and has no end: inside it would never run.
        logMessage(LogLevel::Warning, "Sequence: a RepeatForever inside does nothing; run it on its own");
    }
    auto* sequence = new Sequence();
    sequence->actions_[0] = one;
    sequence->actions_[1] = two;
    sequence->split_ = one->getDuration();
    sequence->initWithDuration(one->getDuration() + two->getDuration());
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    last_ = -1;
    started_[0] = started_[1] = false;
}

void Sequence::stop() {
    for (int i = 0; i < 2; ++i) {
        if (started_[i]) actions_[i]->stop();
        started_[i] = false;
    }
    last_ = -1;
    ActionInterval::stop();
}

bool Sequence::startAction(int index, unsigned run) {
    if (started_[index]) return true;
    started_[index] = true;
    actions_[index]->startWithTarget(target_);
    return getRunId() == run;
}

void Sequence::update(float t) {
    if (!target_) return;
    const unsigned run = getRunId();
    const double duration = duration_;
    const double position = static_cast<double>(t) * duration;

    int found;
    float inner;
    if (duration > 0.0 && position < split_ - kTimeEpsilon) {
        found = 0;
        inner = split_ > 0.0 ? static_cast<float>(position / split_) : 1.f;
    } else {
        found = 1;
        const double second = duration - split_;
        inner = second > 0.0 ? static_cast<float>(std::max(0.0, position - split_) / second) : 1.f;
        // An easing overshooting past the end keeps its overshoot.
        if (t > 1.f && second > 0.0) inner = static_cast<float>((position - split_) / second);
    }

    if (found == 1) {
        // Finish the first action before the second goes on (it may never have
        // started when one step covered it whole). An instant already run is
        // not run again.
        if (!startAction(0, run)) return;
        if (last_ != 1 && !actions_[0]->isDone()) {
            actions_[0]->update(1.f);
            if (getRunId() != run) return;
        }
    } else if (last_ == 1) {
        // Progress went back across the boundary (an easing swinging back):
        // the second action goes back to its start and the first one resumes
        // where it was, without being started again.
        actions_[1]->update(0.f);
        if (getRunId() != run) return;
    }

    if (found == last_ && actions_[found]->isDone()) return;  // an instant already run
    if (!startAction(found, run)) return;
    last_ = found;
    actions_[found]->update(inner);
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone());
}

Sequence* Sequence::reverse() const {
    FiniteTimeAction* second = actions_[1]->reverse();
    FiniteTimeAction* first = actions_[0]->reverse();
    if (!first || !second) return nullptr;
    return createWithTwoActions(second, first);
}

}  // namespace engine
