#pragma once
// Runs callbacks on the main thread, driven by update(dt) once per frame.
//
// Two kinds of callbacks, both attached to a target (any pointer; the scheduler
// neither owns nor dereferences it):
//  - keyed timers: `fn(elapsed)` every `interval` seconds (0 = every frame), after
//    an optional delay, a given number of times or for ever; one per (target, key);
//  - per-frame updates: one per target, called every frame, lower priority first.
// Within a frame, updates run first (by priority, then order of scheduling), then
// timers (in order of scheduling), then functions queued with
// performFunctionInMainThread (in order of queueing).
// A timer fires at most once per frame and is then handed the time accumulated
// since its previous call (since scheduling, for the first call); the
// accumulator restarts at 0. Time is summed in double precision and an interval
// or delay reached within 1e-5 s counts as reached, so a 1 s timer stepped at
// 1/60 s fires in frame 60, 120, ... however the float frame times round.
//
// Re-entrancy: any callback may schedule or unschedule anything. Removals take
// effect at once (a removed callback is not called again, even later in the same
// frame); callbacks scheduled during update() start in the next frame.
// Pausing a target stops its updates and timers until it is resumed.
#include <climits>
#include <functional>
#include <set>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `fn` every `interval` seconds; `repeat` extra calls after the first
    // (kRepeatForever for ever); the first call comes `delay` seconds after
    // scheduling when delay > 0. Scheduling an existing (target, key) again only
    // changes its interval.
    void schedule(SchedulerFunc fn, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc fn, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0.f, paused, key);
    }
    void scheduleOnce(SchedulerFunc fn, void* target, float delay, const std::string& key) {
        schedule(std::move(fn), target, 0.f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling it again changes nothing.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn);
    void unscheduleUpdate(void* target);

    // Removes the target's timers and its update.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Safe from any thread: `fn` runs on the main thread in the next update.
    void performFunctionInMainThread(std::function<void()> fn);

    // Scales every dt passed to callbacks (1 = real speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Timer;
    struct Update;

    Timer* findTimer(const std::string& key, const void* target) const;
    // Into updates_, after the updates of the same or a lower priority.
    void insertUpdate(std::unique_ptr<Update> update);
    void purge();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Update>> pendingUpdates_;
    std::set<const void*> paused_;  // targets paused
    bool updating_ = false;
    bool dirty_ = false;
    float timeScale_ = 1.f;

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
};

}  // namespace engine
