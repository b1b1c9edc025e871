#pragma once
// Moving a node along a cubic Bézier curve from where it starts: BezierBy with
// control and end points relative to the start, BezierTo with absolute ones.
// BezierBy combines with other moves like MoveBy; both end exactly at their end
// point (BezierBy: start + endPosition when nothing else moved the node).
#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve run backwards from the end point.
    BezierBy* reverse() const override;

    const BezierConfig& getConfig() const { return config_; }

    // The point at t of the cubic curve from (0,0) through c1, c2 to end.
    static Vec2 pointAt(const BezierConfig& relative, float t);

protected:
    BezierBy() = default;

    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override { return nullptr; }

private:
    BezierTo() = default;

    BezierConfig absolute_;
};

}  // namespace engine
