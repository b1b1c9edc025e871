#include "engine/action/Easing.h"

#include <cmath>

namespace engine {
namespace easing {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Every curve passes through the end points exactly, whatever its formula
// gives there in float arithmetic.
bool atEnd(float t) { return t == 0.f || t == 1.f; }

float bounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float easeIn(float t, float rate) {
    if (atEnd(t)) return t;
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    if (atEnd(t)) return t;
    return std::pow(t, 1.f / rate);
}

float easeInOut(float t, float rate) {
    if (atEnd(t)) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t) {
    if (atEnd(t)) return t;
    return 1.f - std::cos(t * kPi / 2.f);
}

float sineOut(float t) {
    if (atEnd(t)) return t;
    return std::sin(t * kPi / 2.f);
}

float sineInOut(float t) {
    if (atEnd(t)) return t;
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float exponentialIn(float t) {
    if (atEnd(t)) return t;
    return std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t) {
    if (atEnd(t)) return t;
    return 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t) {
    if (atEnd(t)) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float backIn(float t) {
    if (atEnd(t)) return t;
    const float s = kBackOvershoot;
    return t * t * ((s + 1.f) * t - s);
}

float backOut(float t) {
    if (atEnd(t)) return t;
    const float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backInOut(float t) {
    if (atEnd(t)) return t;
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

float bounceIn(float t) {
    if (atEnd(t)) return t;
    return 1.f - bounce(1.f - t);
}

float bounceOut(float t) {
    if (atEnd(t)) return t;
    return bounce(t);
}

float bounceInOut(float t) {
    if (atEnd(t)) return t;
    if (t < 0.5f) return (1.f - bounce(1.f - t * 2.f)) * 0.5f;
    return bounce(t * 2.f - 1.f) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
    if (atEnd(t) || period <= 0.f) return t;
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (atEnd(t) || period <= 0.f) return t;
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period) {
    if (atEnd(t) || period <= 0.f) return t;
    const float s = period / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

}  // namespace easing
}  // namespace engine
