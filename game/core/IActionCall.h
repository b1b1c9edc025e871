#pragma once
// The two-way protocol between an action and whoever runs it. The runner is given to
// the action with SetNoticeHandler and starts it with OnExecute(data); the action calls
// the runner's Notice(itself, data) when it has finished.

class IActionCall {
public:
    // `action` reports that it finished, handing back `data`.
    virtual void Notice(IActionCall* action, void* data) = 0;
    // Starts (on an action) or is told to execute (on a runner).
    virtual void OnExecute(void* data) = 0;
    // The party to Notice when finished.
    virtual void SetNoticeHandler(IActionCall* handler) = 0;
    // The party to hand execution on to.
    virtual void SetExecuteHandler(IActionCall* handler) = 0;

protected:
    virtual ~IActionCall() = default;
};
