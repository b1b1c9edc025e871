#pragma once
// Base of every class that sets timers on the timer axis: derive from it next to the
// other bases and implement OnTimer.
//
// It holds one field, the handler's timer list, which belongs to the timer axis: it is
// null while the handler has no timer, created by the first SetTimer and dropped by
// the last KillTimer. The axis keeps a plain pointer to the handler, so an object
// should kill its timers in its hide or release step; the destructor kills any that
// are left (also from inside the handler's own OnTimer). A copy starts without timers.
#include "game/core/ITimerHandler.h"

class TimerHandler : public ITimerHandler {
public:
    void** GetTimerInfoPtr() override { return &m_pTimerInfo; }

protected:
    TimerHandler() = default;
    TimerHandler(const TimerHandler&) : ITimerHandler() {}
    TimerHandler& operator=(const TimerHandler&) { return *this; }
    ~TimerHandler() override;

private:
    void* m_pTimerInfo = nullptr;
};
