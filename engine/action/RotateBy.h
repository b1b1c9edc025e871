#pragma once
// Turning a node (degrees, positive is clockwise): RotateBy turns it by an
// angle, RotateTo to an angle along the shorter way round. RotateBy turns the
// node relative to where it finds it at each update, so turns running side by
// side add up (like MoveBy); it ends exactly at start + angle when nothing else
// turned the node. RotateTo ends with the rotation set to exactly its angle.
#include "engine/action/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;  // RotateBy(-deltaAngle)

    float getDeltaAngle() const { return delta_; }

private:
    RotateBy() = default;

    float delta_ = 0.f;
    float start_ = 0.f;
    float previous_ = 0.f;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

    float getEndAngle() const { return end_; }

private:
    RotateTo() = default;

    float end_ = 0.f;
    float start_ = 0.f;
    float delta_ = 0.f;
};

}  // namespace engine
