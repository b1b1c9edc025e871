#pragma once
// Jumping a node along a parabola `jumps` times while it travels: JumpBy by a
// delta, JumpTo to a position. Each jump rises `height` above the straight
// path. Like MoveBy, JumpBy moves the node relative to where it finds it, so
// it combines with other moves; both end exactly at their end point (JumpBy:
// start + delta when nothing else moved the node).
#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;  // JumpBy(-delta), same height and jumps

    const Vec2& getDelta() const { return delta_; }
    float getHeight() const { return height_; }
    int getJumps() const { return jumps_; }

protected:
    JumpBy() = default;
    void initJump(float duration, const Vec2& delta, float height, int jumps);
    // The offset from the start at progress t.
    Vec2 offsetAt(float t) const;

    Vec2 delta_;
    float height_ = 0.f;
    int jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpBy* reverse() const override { return nullptr; }

private:
    JumpTo() = default;

    Vec2 end_;
};

}  // namespace engine
