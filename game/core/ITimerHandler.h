#pragma once
// Whoever the timer axis calls back. Implement it by deriving from TimerHandler,
// which provides the timer-list field the axis keeps per handler.

class ITimerHandler {
public:
    // Called on the main thread from ITimerAxis::CheckTimer when timer `id` is due.
    // May set and kill any timer, this one included.
    virtual void OnTimer(unsigned int id) = 0;
    // The address of the handler's timer-list field (null while it has no timer); the
    // axis creates, reaches and drops the list through it. Null refuses all timers.
    virtual void** GetTimerInfoPtr() = 0;

protected:
    virtual ~ITimerHandler() = default;
};
