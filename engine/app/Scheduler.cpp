#include "engine/app/Scheduler.h"

#include <algorithm>

#include "engine/base/Clock.h"

namespace engine {

struct Scheduler::Timer {
    SchedulerFunc fn;
    void* target;
    std::string key;
    float interval;
    unsigned repeat;
    float delay;
    // Double precision, and a boundary within kTimeEpsilon counts as
    // reached: sixty frames of 1/60.f add up to a hair under one second in
    // float, which would otherwise push a 1 s timer to frame 61, every period.
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    bool useDelay;
    bool dead = false;
};

struct Scheduler::Update {
    SchedulerFunc fn;
    void* target;
    int priority;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &pendingTimers_}) {
        for (const auto& t : *list) {
            if (!t->dead && t->target == target && t->key == key) return t.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(SchedulerFunc fn, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!fn) return;
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    t->useDelay = delay > 0.f;
    if (paused) paused_.insert(target);
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->dead = true;
        dirty_ = true;
    }
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc fn) {
    if (!fn) return;
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& u : *list) {
            if (!u->dead && u->target == target) return;
        }
    }
    auto u = std::make_unique<Update>();
    u->fn = std::move(fn);
    u->target = target;
    u->priority = priority;
    if (paused) paused_.insert(target);
    if (updating_)
        pendingUpdates_.push_back(std::move(u));
    else
        insertUpdate(std::move(u));
}

void Scheduler::insertUpdate(std::unique_ptr<Update> update) {
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), update->priority,
                                [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
    updates_.insert(pos, std::move(update));
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) {
            if (u->target == target) u->dead = true;
        }
    }
    dirty_ = true;
    if (!updating_) purge();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) {
            if (t->target == target) t->dead = true;
        }
    }
    unscheduleUpdate(target);
    paused_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& t : *list) t->dead = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& u : *list) u->dead = true;
    }
    paused_.clear();
    dirty_ = true;
    if (!updating_) purge();
}

void Scheduler::pauseTarget(void* target) { paused_.insert(target); }

void Scheduler::resumeTarget(void* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(fn));
}

void Scheduler::purge() {
    if (!dirty_) return;
    auto sweep = [](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->dead; }), list.end());
    };
    sweep(timers_);
    sweep(pendingTimers_);
    sweep(updates_);
    sweep(pendingUpdates_);
    dirty_ = false;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;

    // Index loops: the vectors do not grow during the walk (additions are pending),
    // but entries may be marked dead by the callbacks.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Update& u = *updates_[i];
        if (u.dead || isTargetPaused(u.target)) continue;
        u.fn(dt);
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.dead || isTargetPaused(t.target)) continue;
        t.elapsed += static_cast<double>(dt);
        // The delay counts instead of the interval before the first call. Either
        // way the call is handed everything accumulated since the previous one
        // and the count starts again from 0, so the handed times add up to the
        // time that passed.
        const double due = t.useDelay ? t.delay : t.interval;
        if (t.elapsed < due - kTimeEpsilon) continue;
        const float handed = static_cast<float>(t.elapsed);
        t.elapsed = 0.0;
        t.useDelay = false;
        ++t.timesExecuted;
        // Decide before calling: the callback may unschedule or reschedule this key.
        const bool last = t.repeat != kRepeatForever && t.timesExecuted > t.repeat;
        if (last) {
            t.dead = true;
            dirty_ = true;
        }
        // Copy: the callback may unschedule itself, and purge() must not run under it.
        SchedulerFunc fn = t.fn;
        fn(handed);
    }

    updating_ = false;
    purge();
    for (auto& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
    for (auto& u : pendingUpdates_) insertUpdate(std::move(u));
    pendingUpdates_.clear();

    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        functions.swap(mainThreadFunctions_);
    }
    for (auto& fn : functions) fn();
}

}  // namespace engine
