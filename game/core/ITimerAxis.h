#pragma once
// The timer axis: numbered repeating or counted millisecond timers for any
// TimerHandler, fired on the main thread from the per-frame CheckTimer. Created by
// the service core (IBaseCore::CreateTimerAxis), reached through the client global.
#include "game/core/ITimerHandler.h"

class ITimerAxis {
public:
    // 1 on success, 0 when the wheel cannot be allocated.
    virtual int Create() = 0;
    // Kills every timer still set and frees the axis.
    virtual void Release() = 0;
    // Calls handler->OnTimer(id) every `interval` ms (0 counts as 1), `calls` times
    // (0 or 0xFFFFFFFF = for ever). 0 for a null handler, a handler without a timer
    // field, or an id the handler already uses (that timer is left unchanged).
    virtual int SetTimer(unsigned int id, unsigned int interval, ITimerHandler* handler, unsigned int calls,
                         const char* description) = 0;
    // 1 when the timer existed and was removed, else 0.
    virtual int KillTimer(unsigned int id, ITimerHandler* handler) = 0;
    // The per-frame step: fires the due timers; does nothing within 16 ms of the last
    // step that ran.
    virtual void CheckTimer() = 0;

    virtual ~ITimerAxis() = default;
};
