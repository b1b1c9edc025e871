/*
 * Keeps the current clock in one pointer, where null stands for the system clock, and converts
 * between microsecond counts and WallTime. Nested ScopedClock guards must end in reverse order,
 * since each puts back the pointer it found.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

namespace {
Clock* g_current = nullptr;
}

int64_t Clock::nowMicros() const {
    WallTime t;
    if (!now(t)) return -1;
    return t.seconds * 1000000 + t.micros;
}

Clock& Clock::current() { return g_current ? *g_current : SystemClock::instance(); }

void Clock::setCurrent(Clock* clock) { g_current = clock; }

WallTime WallTime::fromMicros(int64_t micros) {
    int64_t s = micros / 1000000, us = micros % 1000000;
    // C++ division truncates towards zero: -1 splits into 0 s and -1 us, which becomes -1 s and
    // 999999 us.
    if (us < 0) {
        us += 1000000;
        --s;
    }
    WallTime t;
    t.seconds = s;
    t.micros = static_cast<int32_t>(us);
    return t;
}

bool SystemClock::now(WallTime& out) const {
    using namespace std::chrono;
    out = WallTime::fromMicros(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    return true;
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

bool VirtualClock::now(WallTime& out) const {
    if (failing_) return false;
    out = WallTime::fromMicros(micros_);
    return true;
}

// The old pointer is saved before the body overwrites it.
ScopedClock::ScopedClock(Clock& clock) : previous_(g_current) { g_current = &clock; }
ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace engine
