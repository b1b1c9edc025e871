#pragma once
// Waits: does nothing for its duration (a pause inside a Sequence).
#include "engine/action/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }

private:
    DelayTime() = default;
};

}  // namespace engine
