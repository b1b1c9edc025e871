#pragma once
// Easing wrappers: an ActionEase runs an inner interval action over the same
// duration, feeding it eased progress (engine/action/Easing.h) instead of
// linear time. EaseIn/EaseOut/EaseInOut take a rate; the elastic ones a period;
// the others are fixed curves. All map 0 to 0 and 1 to 1, so the inner action
// still ends exactly at its final state.
//
// Ownership: the wrapper retains its inner action. reverse() wraps the inner
// action's reverse in the mirrored curve (nullptr when the inner action has
// none). Re-entrancy: as the inner action's (see Action.h).
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The eased progress for linear progress t.
    virtual float ease(float t) const = 0;

protected:
    // False (and an error message) when `inner` is null.
    bool initWithAction(ActionInterval* inner);

    RefPtr<ActionInterval> inner_;
};

// --- Curves with a rate -------------------------------------------------------
// EaseIn: t^rate. EaseOut: t^(1/rate). EaseInOut: EaseIn over the first half,
// mirrored over the second. reverse() wraps the inner action's reverse in the
// same curve, with 1 / rate for EaseIn and EaseOut and the same rate for the
// symmetric EaseInOut.

template <float (*Curve)(float, float), bool kInverseRateOnReverse>
class EaseRateCurve : public ActionEase {
public:
    static EaseRateCurve* create(ActionInterval* inner, float rate) {
        auto* action = new EaseRateCurve();
        if (!action->initWithAction(inner)) {
            delete action;
            return nullptr;
        }
        action->rate_ = rate;
        action->autorelease();
        return action;
    }
    float getRate() const { return rate_; }
    float ease(float t) const override { return Curve(t, rate_); }
    EaseRateCurve* clone() const override { return create(inner_->clone(), rate_); }
    EaseRateCurve* reverse() const override {
        ActionInterval* back = inner_->reverse();
        return back ? create(back, kInverseRateOnReverse ? 1.f / rate_ : rate_) : nullptr;
    }

private:
    float rate_ = 1.f;
};

using EaseIn = EaseRateCurve<&easing::easeIn, true>;
using EaseOut = EaseRateCurve<&easing::easeOut, true>;
using EaseInOut = EaseRateCurve<&easing::easeInOut, false>;

// --- Elastic curves (with a period) ----------------------------------------------

template <float (*Curve)(float, float), float (*Mirror)(float, float)>
class EaseElasticCurve : public ActionEase {
public:
    static EaseElasticCurve* create(ActionInterval* inner, float period = easing::kDefaultElasticPeriod) {
        auto* action = new EaseElasticCurve();
        if (!action->initWithAction(inner)) {
            delete action;
            return nullptr;
        }
        action->period_ = period;
        action->autorelease();
        return action;
    }
    float getPeriod() const { return period_; }
    float ease(float t) const override { return Curve(t, period_); }
    EaseElasticCurve* clone() const override { return create(inner_->clone(), period_); }
    EaseElasticCurve<Mirror, Curve>* reverse() const override {
        ActionInterval* back = inner_->reverse();
        return back ? EaseElasticCurve<Mirror, Curve>::create(back, period_) : nullptr;
    }

private:
    float period_ = easing::kDefaultElasticPeriod;
};

using EaseElasticIn = EaseElasticCurve<&easing::elasticIn, &easing::elasticOut>;
using EaseElasticOut = EaseElasticCurve<&easing::elasticOut, &easing::elasticIn>;
using EaseElasticInOut = EaseElasticCurve<&easing::elasticInOut, &easing::elasticInOut>;

// --- Fixed curves -------------------------------------------------------------------

template <float (*Curve)(float), float (*Mirror)(float)>
class EaseCurve : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* inner) {
        auto* action = new EaseCurve();
        if (!action->initWithAction(inner)) {
            delete action;
            return nullptr;
        }
        action->autorelease();
        return action;
    }
    float ease(float t) const override { return Curve(t); }
    EaseCurve* clone() const override { return create(inner_->clone()); }
    EaseCurve<Mirror, Curve>* reverse() const override {
        ActionInterval* back = inner_->reverse();
        return back ? EaseCurve<Mirror, Curve>::create(back) : nullptr;
    }
};

using EaseSineIn = EaseCurve<&easing::sineIn, &easing::sineOut>;
using EaseSineOut = EaseCurve<&easing::sineOut, &easing::sineIn>;
using EaseSineInOut = EaseCurve<&easing::sineInOut, &easing::sineInOut>;
using EaseExponentialIn = EaseCurve<&easing::exponentialIn, &easing::exponentialOut>;
using EaseExponentialOut = EaseCurve<&easing::exponentialOut, &easing::exponentialIn>;
using EaseExponentialInOut = EaseCurve<&easing::exponentialInOut, &easing::exponentialInOut>;
using EaseBackIn = EaseCurve<&easing::backIn, &easing::backOut>;
using EaseBackOut = EaseCurve<&easing::backOut, &easing::backIn>;
using EaseBackInOut = EaseCurve<&easing::backInOut, &easing::backInOut>;
using EaseBounceIn = EaseCurve<&easing::bounceIn, &easing::bounceOut>;
using EaseBounceOut = EaseCurve<&easing::bounceOut, &easing::bounceIn>;
using EaseBounceInOut = EaseCurve<&easing::bounceInOut, &easing::bounceInOut>;

}  // namespace engine
