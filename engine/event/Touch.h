#pragma once
// One finger on the screen, from touch-began to touch-ended/cancelled.
// Locations are in design coordinates (origin bottom-left, y up), the same
// space nodes call "world".
//
// The EventDispatcher keeps one Touch per active touch id (retained) and
// updates it as the finger moves; listeners get a borrowed pointer and retain
// it if they keep it past their callback.
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    // A new touch starting at `location` (start = previous = current).
    static Touch* create(int id, const Vec2& location);
    Touch(int id, const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // The location before the last move (the start location until it moves).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // getLocation() - getPreviousLocation().
    Vec2 getDelta() const { return location_ - previous_; }

    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
