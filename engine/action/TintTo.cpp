/*
 * Computes each colour from the one captured at the start plus a share of the difference, so
 * rounding does not build up from update to update. Both actions use the same channel helper, and
 * both need startWithTarget to capture the colour before update runs.
 */
#include "engine/action/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

uint8_t channel(float from, float delta, float t) {
    // Clamped before the cast, because a byte would wrap: 200 plus 100 gives 255 here, not 44.
    return static_cast<uint8_t>(std::lround(std::clamp(from + delta * t, 0.f, 255.f)));
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->end_ = color;
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setColor(end_);
        return;
    }
    // From 200 to 100 the difference is -100, so at t = 0.25 the channel is 175.
    target_->setColor(Color3B(channel(start_.r, float(end_.r) - start_.r, t),
                              channel(start_.g, float(end_.g) - start_.g, t),
                              channel(start_.b, float(end_.b) - start_.b, t)));
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

TintBy* TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->deltaR_ = deltaR;
    action->deltaG_ = deltaG;
    action->deltaB_ = deltaB;
    action->autorelease();
    return action;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(channel(start_.r, deltaR_, t), channel(start_.g, deltaG_, t),
                              channel(start_.b, deltaB_, t)));
}

TintBy* TintBy::clone() const { return create(duration_, deltaR_, deltaG_, deltaB_); }

// Undoes the tint only where no channel was clamped: 200 tinted by +100 stops at 255, and the
// reverse then gives 155.
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_),
                  static_cast<int16_t>(-deltaB_));
}

}  // namespace engine
