/*
 * Kills the timers a handler still has when it is destroyed.
 */
#include "game/core/TimerHandler.h"

#include "game/core/TimerAxis.h"

TimerHandler::~TimerHandler() {
    if (m_pTimerInfo) TimerAxis::KillHandlerTimers(this);
}
