/*
 * Declares three actions without state of their own, so a clone is simply a newly created one.
 * Their constructors are private, which makes create the way to obtain them.
 */
#pragma once
// Instant visibility changes: Show, Hide and ToggleVisibility.
#include "engine/action/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;  // a Hide

protected:
    void execute() override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;  // a Show

protected:
    void execute() override;

private:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }
    // Flipping twice restores the first state, so a toggle is its own reverse.
    ToggleVisibility* reverse() const override { return create(); }

protected:
    void execute() override;

private:
    ToggleVisibility() = default;
};

}  // namespace engine
