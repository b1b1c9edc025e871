#pragma once
// Changing a node's opacity: FadeTo to a value, FadeIn to 255, FadeOut to 0.
// Each ends exactly at its opacity. Opacity is a byte: intermediate values are
// rounded to the nearest and kept in 0..255 when an easing overshoots.
#include <cstdint>

#include "engine/action/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

    uint8_t getEndOpacity() const { return end_; }

protected:
    FadeTo() = default;

    uint8_t start_ = 255;
    uint8_t end_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

}  // namespace engine
