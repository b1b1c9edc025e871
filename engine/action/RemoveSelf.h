#pragma once
// Removes the target from its parent (with cleanup by default, which also
// stops the target's actions, this one's sequence included). The
// ActionManager keeps the target alive until the step returns.
#include "engine/action/Action.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    RemoveSelf() = default;

    bool cleanup_ = true;
};

}  // namespace engine
