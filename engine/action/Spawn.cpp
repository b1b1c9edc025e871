/*
 * Runs two actions side by side by handing both the same progress value. For that to work they
 * must last equally long, so the shorter one is wrapped in a sequence with a delay that fills the
 * gap. Longer lists become nested pairs, and the originals are kept for clone and reverse.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* action : actions) {
        if (action) present.push_back(action);
    }
    if (present.empty()) {
        logMessage(LogLevel::Error, "Spawn: no actions given");
        return nullptr;
    }
    // A pair needs two members, so a lone action is joined by a zero-length delay.
    if (present.size() == 1) return createWithTwoActions(present[0], DelayTime::create(0.f));
    Spawn* chain = createWithTwoActions(present[0], present[1]);
    // Three actions become ((a, b), c), each level lasting as long as its longest member.
    for (size_t i = 2; i < present.size(); ++i) chain = createWithTwoActions(chain, present[i]);
    return chain;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) {
        logMessage(LogLevel::Error, "Spawn: null action");
        return nullptr;
    }
    if (dynamic_cast<RepeatForever*>(one) || dynamic_cast<RepeatForever*>(two)) {
        // It is driven by step() alone and has no end: inside it would never run.
        logMessage(LogLevel::Warning, "Spawn: a RepeatForever inside does nothing; run it on its own");
    }
    auto* spawn = new Spawn();
    const float d1 = one->getDuration();
    const float d2 = two->getDuration();
    // Kept unpadded, because reversing a padded sequence would put the delay first and make the
    // short action start late.
    spawn->givenOne_ = one;
    spawn->givenTwo_ = two;
    // With durations 1 s and 3 s, the first gets a 2 s delay. At t = 0.5, or 1.5 s, it has
    // finished while the second is halfway; unpadded it would be stretched over 3 s. Equal
    // durations need no padding.
    spawn->one_ = d1 < d2 ? static_cast<FiniteTimeAction*>(
                                Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1)))
                          : one;
    spawn->two_ = d2 < d1 ? static_cast<FiniteTimeAction*>(
                                Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2)))
                          : two;
    spawn->initWithDuration(std::max(d1, d2));
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned run = getRunId();
    one_->update(t);
    // The first action may have stopped or restarted this spawn, in which case the second must not
    // be updated for the old run.
    if (getRunId() != run) return;
    two_->update(t);
}

Spawn* Spawn::clone() const { return createWithTwoActions(givenOne_->clone(), givenTwo_->clone()); }

Spawn* Spawn::reverse() const {
    FiniteTimeAction* one = givenOne_->reverse();
    FiniteTimeAction* two = givenTwo_->reverse();
    // Both halves need a reverse; one alone would not undo the pair.
    if (!one || !two) return nullptr;
    return createWithTwoActions(one, two);
}

}  // namespace engine
