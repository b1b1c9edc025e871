#pragma once
// Moving a node: MoveBy moves it by a delta over a duration, MoveTo to a
// position. Several MoveBy may run on one node at once (in a Spawn, or side by
// side): each adds its own share to whatever the others did, because it moves
// the node relative to where it finds it at each update. MoveTo ends exactly at
// its position; MoveBy ends exactly at start + delta when nothing else moved
// the node.
#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;  // MoveBy(-delta)

    const Vec2& getDelta() const { return delta_; }

protected:
    MoveBy() = default;
    void initWithDelta(float duration, const Vec2& delta);

    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    // No reverse: the start is only known once running.

    const Vec2& getEndPosition() const { return end_; }

private:
    MoveTo() = default;

    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
