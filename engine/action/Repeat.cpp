/*
 * Runs an inner action over and over, restarting it for each loop. Repeat turns its own progress
 * into a loop count and catches up on the loops that have ended, while RepeatForever steps the
 * inner action by time and carries the excess over. Both compare run ids after calling into the
 * inner action, since that call may stop or restart them.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logMessage(LogLevel::Error, "Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With 0 times the inner action is not started, and update returns early to match.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    // A different id after an inner call means this run is over, so completed_ must no longer be
    // advanced for it.
    const unsigned run = getRunId();
    const double loopDuration = inner_->getDuration();

    // Progress in loops; a boundary within the tolerance counts as reached.
    double loops;
    if (loopDuration <= 0.0) {
        // Loops without length cannot be placed in time, so they all run in the update that
        // reaches t = 1.
        loops = t >= 1.f ? times_ : 0.0;
    } else {
        // Example: 3 loops at t = 0.5 give 1.5, so one loop is completed and the second is updated
        // to 0.5.
        loops = static_cast<double>(t) * times_;
        const double next = std::ceil(loops);
        // The gap is a fraction of a loop; multiplying by the loop's duration makes it seconds,
        // the unit of the tolerance.
        if ((next - loops) * loopDuration < kTimeEpsilon) loops = next;
    }
    const unsigned whole =
        loops >= times_ ? times_ : static_cast<unsigned>(std::floor(std::max(loops, 0.0)));

    while (completed_ < whole) {
        inner_->update(1.f);
        if (getRunId() != run) return;
        inner_->stop();
        ++completed_;
        // The last loop is not followed by a restart, which would begin a loop beyond the count.
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            if (getRunId() != run) return;
        }
    }
    if (completed_ < times_) inner_->update(static_cast<float>(loops - completed_));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    // An inner action without a reverse yields nullptr, and so does the repeat.
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logMessage(LogLevel::Error, "RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->initWithDuration(action->getDuration());
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const unsigned run = getRunId();
    inner_->step(dt);
    if (getRunId() != run) return;
    while (inner_->isDone()) {
        // The time past the end of this loop starts the next one. It is slightly
        // negative when the loop ended within the tolerance: keeping it so keeps
        // a long run of loops from drifting.
        const double leftover = inner_->getElapsed() - static_cast<double>(inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (getRunId() != run) return;
        // Without this return a zero-length action would be done again straight away and the while
        // would not end.
        if (inner_->getDuration() <= 0.f) return;  // a zero-length loop: once per step
        // A 0.5 s loop that reached 0.7 s steps the next one by 0.2 s. If that finishes it too,
        // the while goes round again.
        inner_->step(static_cast<float>(leftover));
        if (getRunId() != run) return;
    }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
