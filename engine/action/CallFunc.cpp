#include "engine/action/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    if (!function_) return;
    // A copy: the call may release the last reference to this action.
    std::function<void()> call = function_;
    call();
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFuncN::execute() {
    if (!function_) return;
    std::function<void(Node*)> call = function_;
    call(target_);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
