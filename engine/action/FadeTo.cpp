/*
 * Blends a node's opacity from the value read at start to an end value fixed at creation.
 * startWithTarget has to come before update, because it captures the opacity that update blends
 * from. FadeIn and FadeOut inherit that stepping, fix the end at 255 or 0, and reverse into each
 * other.
 */
#include "engine/action/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->end_ = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setOpacity(end_);
        return;
    }
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    // Clamping comes before the cast because a byte cannot hold an overshoot: 0 to 255 at t = 1.2
    // gives 306, which would wrap to 50.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f))));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->end_ = 255;
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->end_ = 0;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
