#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    ++runId_;
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    ++runId_;
    target_ = nullptr;
}

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

// --- ActionInterval -----------------------------------------------------------

void ActionInterval::initWithDuration(float duration) { duration_ = std::max(duration, 0.f); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

bool ActionInterval::isDone() const { return done_; }

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += static_cast<double>(dt);
    // Done within the tolerance: the step ends with the exact final state.
    if (elapsed_ >= static_cast<double>(duration_) - kTimeEpsilon) {
        done_ = true;
        update(1.f);
        return;
    }
    update(static_cast<float>(std::max(0.0, elapsed_ / static_cast<double>(duration_))));
}

// --- ActionInstant --------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1.f); }

void ActionInstant::update(float) {
    // Once per start: a composite that updates it again (an easing holding a
    // sequence at its end, a spawn of instants) does not repeat the work.
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace engine
