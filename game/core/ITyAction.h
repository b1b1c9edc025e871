#pragma once
// An action run by the action channel engine (ITrusteeshipEngine): it is given the
// engine through SetNoticeHandler, started with OnExecute(data), and calls the
// engine's Notice(this, data) when it finishes. The engine owns it from then on and
// frees it with Release, possibly inside that Notice call: an action touches nothing
// of itself after calling Notice.
#include "game/core/IActionCall.h"

class ITyAction : public IActionCall {
public:
    virtual void Release() = 0;

protected:
    virtual ~ITyAction() = default;
};
