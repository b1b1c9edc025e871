#pragma once
// Wall-clock readers of the game: a millisecond count for measuring intervals and
// the day number every daily rule compares.
//
// Both read the engine's current clock (engine::Clock::current()), never the
// operating system directly, so tests and headless runs drive them with virtual
// time. The epoch is 1970-01-01 00:00 UTC although the names say 1900. Stateless;
// main thread only (the engine clock is process-wide).
#include <cstdint>

class CTimerUtil {
public:
    // Seconds × 1000 + microseconds / 1000 in unsigned 32-bit arithmetic: it wraps
    // about every 49.7 days, so only differences (taken unsigned) are meaningful.
    // 0 when the clock cannot be read.
    static uint32_t GetMsSince1900();

    // Whole days since the epoch in UTC: a new day begins at 00:00 UTC for every
    // player. 0 when the clock cannot be read.
    static int GetDaysSince1900();
};
