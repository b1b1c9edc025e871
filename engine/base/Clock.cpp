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

bool SystemClock::now(WallTime& out) const {
    using namespace std::chrono;
    const int64_t us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    out.seconds = us / 1000000;
    out.micros = static_cast<int32_t>(us % 1000000);
    return true;
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

bool VirtualClock::now(WallTime& out) const {
    if (failing_) return false;
    // Floor division so that times before the epoch still give micros in 0..999999.
    int64_t s = micros_ / 1000000, us = micros_ % 1000000;
    if (us < 0) { us += 1000000; --s; }
    out.seconds = s;
    out.micros = static_cast<int32_t>(us);
    return true;
}

ScopedClock::ScopedClock(Clock& clock) : previous_(g_current) { g_current = &clock; }
ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace engine
