#pragma once
// Runs actions at the same time; the spawn lasts as long as the longest and
// each shorter action holds its end state until then (it is padded with a
// DelayTime). Built as a chain of two-action spawns.
//
// Ownership: retains its actions. Re-entrancy: as Sequence (an inner call-back
// may stop the spawn; the others are then left alone).
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped. No actions at all: an error message and nullptr.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each action reversed; nullptr if one has no reverse.
    Spawn* reverse() const override;

private:
    Spawn() = default;

    RefPtr<FiniteTimeAction> one_;
    RefPtr<FiniteTimeAction> two_;
    // The actions as given (before padding), for clone and reverse.
    RefPtr<FiniteTimeAction> givenOne_;
    RefPtr<FiniteTimeAction> givenTwo_;
};

}  // namespace engine
