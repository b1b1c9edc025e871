#pragma once
// Easing curves as pure functions of progress: each maps t in 0..1 to eased
// progress, with ease(0) == 0 and ease(1) == 1 exactly. Back and elastic
// curves leave 0..1 in between (they overshoot by design). The ActionEase
// wrappers (engine/action/ActionEase.h) apply them to an inner action; the
// functions are kept apart so they can be tested and reused alone.
namespace engine {
namespace easing {

// Polynomial: t^rate (rate > 1 starts slowly, rate < 1 starts fast).
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

// Pulls back before starting (in) or overshoots before settling (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// A spring: `period` is the length of one swing in units of the duration.
constexpr float kDefaultElasticPeriod = 0.3f;
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

}  // namespace easing
}  // namespace engine
