#pragma once
// Calls a function once, in the step whose time reaches it (the end-of-action
// call-backs of the game). CallFuncN hands the function the target node.
//
// Re-entrancy: the function may do anything: stop this or other actions,
// remove the target from its parent with cleanup, run new actions. The
// function object is copied before the call, so it stays alive even when the
// call releases this action.
#include <functional>

#include "engine/action/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // An empty function is allowed and does nothing.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;  // the same call

protected:
    void execute() override;

private:
    CallFunc() = default;

    std::function<void()> function_;
};

class CallFuncN : public ActionInstant {
public:
    // An empty function is allowed and does nothing.
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;  // the same call

protected:
    void execute() override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> function_;
};

}  // namespace engine
