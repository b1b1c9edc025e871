#pragma once
// The wall clock everything reads: seconds and microseconds since 1970-01-01 UTC.
//
// There is one current clock per process. By default it is the system clock;
// tests and headless runs install a VirtualClock, which moves only when told to
// (the director advances it by each frame's interval), so runs are repeatable and
// ten seconds of play take microseconds. The current clock is not owned by the
// registry: whoever installs one keeps it alive until it is uninstalled.
#include <cstdint>

namespace engine {

// Seconds: a time within this of a boundary (an action's end, a timer's
// interval or delay) counts as having reached it, so sixty frames of 1/60.f
// reach one second whichever way the float sums rounded. Actions and
// scheduler timers share it, so a 1 s action and a 1 s timer end in the same
// frame.
constexpr double kTimeEpsilon = 1e-5;

struct WallTime {
    int64_t seconds = 0;   // since the epoch, UTC
    int32_t micros = 0;    // 0..999999

    // Microseconds since the epoch split with floor division, so times before
    // the epoch (a badly set device clock) still give micros in 0..999999.
    static WallTime fromMicros(int64_t micros);
};

class Clock {
public:
    virtual ~Clock() = default;
    // Fills `out`; false when the clock cannot be read.
    virtual bool now(WallTime& out) const = 0;
    // Microseconds since the epoch, or -1 when the clock cannot be read.
    int64_t nowMicros() const;

    // The current clock; never null.
    static Clock& current();
    // Installs `clock` (not owned); nullptr restores the system clock.
    static void setCurrent(Clock* clock);
};

// The operating system's real time.
class SystemClock : public Clock {
public:
    bool now(WallTime& out) const override;
    static SystemClock& instance();
};

// Time that moves only by advance()/set(); can simulate a failing clock.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(int64_t startMicros = 0) : micros_(startMicros) {}
    bool now(WallTime& out) const override;

    void set(int64_t micros) { micros_ = micros; }
    void advanceMicros(int64_t delta) { micros_ += delta; }
    void advanceSeconds(double seconds) { micros_ += static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)); }
    int64_t micros() const { return micros_; }
    void setFailing(bool failing) { failing_ = failing; }

private:
    int64_t micros_;
    bool failing_ = false;
};

// Installs a clock for the lifetime of the guard, then restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace engine
