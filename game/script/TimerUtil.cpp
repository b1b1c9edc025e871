#include "game/script/TimerUtil.h"

#include "engine/base/Clock.h"

uint32_t CTimerUtil::GetMsSince1900() {
    engine::WallTime t;
    if (!engine::Clock::current().now(t)) return 0;
    // Deliberately 32-bit: the timer axis takes unsigned differences of this count.
    const uint32_t seconds = static_cast<uint32_t>(t.seconds);
    return seconds * 1000u + static_cast<uint32_t>(t.micros) / 1000u;
}

int CTimerUtil::GetDaysSince1900() {
    engine::WallTime t;
    if (!engine::Clock::current().now(t)) return 0;
    // Floor division, so an instant before the epoch is not counted as day 0.
    int64_t days = t.seconds / 86400;
    if (t.seconds % 86400 < 0) --days;
    return static_cast<int>(days);
}
