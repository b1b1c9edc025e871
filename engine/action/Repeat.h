#pragma once
// Repeat runs an action a number of times; RepeatForever until it is stopped.
//
// Timing: a loop that ends mid-step hands the rest of the step to the next
// loop, and a step covering several loops runs each one to its end (its
// update(1) exactly once per loop), so the count of loops and the end state do
// not depend on the frame rate. Loop boundaries reached within kTimeEpsilon
// count as reached. The inner action is started again (startWithTarget) for
// every loop, so relative actions continue from where the last loop left off.
// A RepeatForever of an action with no duration runs it once per step.
//
// RepeatForever is driven by step() (by the ActionManager); it never ends and
// has no meaning inside a Sequence or Spawn (their factories warn about it).
//
// Ownership: retains the inner action. Re-entrancy: an inner call-back may stop
// or restart the repeat or remove its target; the repeat then returns at once.
#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // nullptr (and an error message) without an action. 0 times does nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;  // the reversed action, same count

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }
    // Loops finished so far.
    unsigned getCompletedLoops() const { return completed_; }

private:
    Repeat() = default;

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    // nullptr (and an error message) without an action.
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RepeatForever() = default;

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
