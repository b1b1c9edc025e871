#pragma once
// Scaling a node: ScaleTo to given x / y scales, ScaleBy by factors of the
// scales it finds at start. Both end exactly at their final scales.
#include "engine/action/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

    float getEndScaleX() const { return endX_; }
    float getEndScaleY() const { return endY_; }

protected:
    ScaleTo() = default;

    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

// Multiplies the start scales by (factorX, factorY).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // ScaleBy(1 / factor); nullptr for a factor of 0

private:
    ScaleBy() = default;

    float factorX_ = 1.f, factorY_ = 1.f;
};

}  // namespace engine
