/*
 * Moves one movement along a time line in seconds and delivers the events it has passed. Starting
 * a movement resets the state and switches the picture, but callbacks wait for update, which
 * reports START, adds the time, then fires due frame events and handles loop ends in turn. A
 * generation number, raised by start and stop, tells update after a callback whether its movement
 * is still the current run.
 */
#include "engine/anim/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

ArmatureAnimation::ArmatureAnimation(Armature* armature, double frameRate, std::vector<MovementData> movements)
    : armature_(armature), frameRate_(frameRate > 0 ? frameRate : 60.0), movements_(std::move(movements)) {
    // update stops at the first event that is not yet due, so a later entry with a smaller frame
    // would be held back.
    for (MovementData& m : movements_)
        std::stable_sort(m.events.begin(), m.events.end(),
                         [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
}

const MovementData* ArmatureAnimation::getMovementData(const std::string& name) const {
    for (const MovementData& m : movements_)
        if (m.name == name) return &m;
    return nullptr;
}

void ArmatureAnimation::play(const std::string& movementName, int /*durationTo*/, int loop) {
    const MovementData* movement = getMovementData(movementName);
    if (!movement) {
        if (warnedNames_.insert(movementName).second)
            logMessage(LogLevel::Warning, "Armature '" + armature_->getArmatureName() + "': no movement '" +
                                              movementName + "'");
        return;
    }
    start(*movement, loop);
}

void ArmatureAnimation::playWithIndex(int index, int /*durationTo*/, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        const std::string key = "#" + std::to_string(index);
        if (warnedNames_.insert(key).second)
            logMessage(LogLevel::Warning, "Armature '" + armature_->getArmatureName() + "': no movement number " +
                                              std::to_string(index));
        return;
    }
    start(movements_[static_cast<size_t>(index)], loop);
}

void ArmatureAnimation::start(const MovementData& movement, int loop) {
    ++generation_;
    // Points into movements_, which is not changed after construction, so it stays valid.
    current_ = &movement;
    movementName_ = movement.name;
    loop_ = loop < 0 ? movement.loop : loop > 0;
    time_ = 0.0;
    nextEvent_ = 0;
    loopsDone_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    started_ = false;
    armature_->showMovementDisplay(movement);
}

// Keeps the movement and its time, so the frame reached can still be read.
void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
}

void ArmatureAnimation::pause() { paused_ = true; }
void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::setSpeedScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.f) {
        logf(LogLevel::Warning, "Armature '%s': speed scale %g taken as 0", armature_->getArmatureName().c_str(),
             static_cast<double>(scale));
        scale = 0.f;
    }
    speedScale_ = scale;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!current_) return 0;
    // The epsilon keeps a time a hair below 0.75 s at 60 fps from being reported as frame 44
    // instead of 45.
    const double frame = std::floor(time_ * frameRate_ + kTimeEpsilon * frameRate_);
    return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(current_->duration)));
}

bool ArmatureAnimation::interrupted(uint64_t generation) const {
    // A callback that stops and plays again leaves playing_ true; only the generation shows that
    // the run has changed.
    return generation != generation_ || paused_ || !playing_ || !armature_->isRunning();
}

bool ArmatureAnimation::emitMovement(MovementEventType type, uint64_t generation) {
    if (movementCallback_) {
        const MovementEventCallback callback = movementCallback_;  // it may replace itself
        // Copied because a callback that plays another movement overwrites movementName_ while
        // still holding the reference.
        const std::string id = movementName_;
        callback(armature_, type, id);
    }
    return !interrupted(generation);
}

bool ArmatureAnimation::emitFrame(const FrameEventData& event, uint64_t generation) {
    if (frameCallback_) {
        const FrameEventCallback callback = frameCallback_;
        const FrameEventData copy = event;  // the callback may replace the movement data's owner
        callback(copy.bone.empty() ? nullptr : armature_->getBone(copy.bone), copy.name, copy.frame,
                 getCurrentFrameIndex());
    }
    return !interrupted(generation);
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !current_) return;
    // A callback may remove the armature from its parent, the last owner.
    RefPtr<Armature> keepAlive(armature_);
    const uint64_t generation = generation_;

    if (!started_) {
        // Set before the callback, so a pause during START does not make it fire again after
        // resume.
        started_ = true;
        if (!emitMovement(MovementEventType::START, generation)) return;
    }
    if (dt > 0.f) time_ += static_cast<double>(dt) * speedScale_;

    // A looping movement needs a length above zero, or the loop below would never use up the time.
    const double length = current_->duration / frameRate_;
    for (;;) {
        const std::vector<FrameEventData>& events = current_->events;
        while (nextEvent_ < events.size() && events[nextEvent_].frame / frameRate_ <= time_ + kTimeEpsilon) {
            // The index advances before the callback, so an event that pauses the movement is not
            // repeated on resume.
            const FrameEventData& event = events[nextEvent_++];
            if (!emitFrame(event, generation)) return;
        }
        if (time_ + kTimeEpsilon < length) return;
        if (!loop_) {
            // The final state is set before COMPLETE, so the callback can read it or play again
            // without anything here overwriting the new start.
            time_ = length;
            playing_ = false;
            complete_ = true;
            emitMovement(MovementEventType::COMPLETE, generation);
            return;
        }
        // Into the next loop with the time left over.
        time_ = std::max(0.0, time_ - length);
        // For a one-second loop and a time of 2.5, two passes reach here and 0.5 is left. The max
        // above turns an end reached slightly early, within the epsilon, into 0.
        nextEvent_ = 0;
        ++loopsDone_;
        if (!emitMovement(MovementEventType::LOOP_COMPLETE, generation)) return;
    }
}

}  // namespace engine
