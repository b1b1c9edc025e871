#pragma once
// Runs actions one after another. A sequence of n actions is a chain of
// two-action sequences; its duration is the sum of theirs.
//
// Timing: the sequence works from its own elapsed time, so when one action ends
// mid-step the rest of the step goes to the next one, and a step long enough to
// cover several actions runs each to its end in order (each one's update(1)
// exactly once, instant actions included). A boundary reached within
// kTimeEpsilon counts as reached. An action is started (startWithTarget) only
// when the sequence reaches it, so relative actions (MoveBy...) start from where
// the previous one left the node; both are stopped when the sequence stops.
//
// Ownership: retains its actions. Re-entrancy: an inner action (a CallFunc) may
// stop or restart the sequence or remove its target; the sequence then returns
// without touching the inner actions again.
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped. No actions at all: an error message and nullptr.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c) — a trailing nullptr (as in older engines) is allowed.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed actions in the opposite order; nullptr if one has no reverse.
    Sequence* reverse() const override;

private:
    Sequence() = default;
    // Starts action `index` unless it already runs; false when that call
    // stopped or restarted this sequence.
    bool startAction(int index, unsigned run);

    RefPtr<FiniteTimeAction> actions_[2];
    double split_ = 0.0;  // seconds: the duration of the first action
    int last_ = -1;       // the action updated last (-1: none yet)
    // Each action is started once per run of the sequence and stopped with it,
    // so an easing that swings back across the boundary resumes the first
    // action instead of starting it again from where the node is.
    bool started_[2] = {false, false};
};

}  // namespace engine
