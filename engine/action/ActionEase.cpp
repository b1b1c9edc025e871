#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        logMessage(LogLevel::Error, "ActionEase: no inner action to ease");
        return false;
    }
    inner_ = inner;
    initWithDuration(inner->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* inner, float rate) {
    if (!ActionEase::initWithAction(inner)) return false;
    rate_ = rate;
    return true;
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    auto* action = new EaseIn();
    if (!action->initWithAction(inner, rate)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
EaseIn* EaseIn::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back, 1.f / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    auto* action = new EaseOut();
    if (!action->initWithAction(inner, rate)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
EaseOut* EaseOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back, 1.f / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    auto* action = new EaseInOut();
    if (!action->initWithAction(inner, rate)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = inner_->reverse();
    return back ? create(back, rate_) : nullptr;
}

}  // namespace engine
