#pragma once
// Puts the target at a position at once (a zero-length MoveTo).
#include "engine/action/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }

protected:
    void execute() override;

private:
    Place() = default;

    Vec2 position_;
};

}  // namespace engine
