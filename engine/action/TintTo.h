#pragma once
// Changing a node's colour: TintTo to a colour, TintBy by signed amounts per
// channel. Channels are rounded to the nearest byte and kept in 0..255; the
// last update sets the end colour exactly.
#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

    const Color3B& getEndColor() const { return end_; }

private:
    TintTo() = default;

    Color3B start_;
    Color3B end_;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;  // the negated deltas

private:
    TintBy() = default;

    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3B start_;
};

}  // namespace engine
