// The timer axis against a binary-heap timer queue (std::priority_queue with lazy
// deletion and a (handler, id) index, the usual alternative) doing the same work:
// setting and killing timers with 10,000 live ones around, and the per-frame check
// with 10,000 live repeating timers while a virtual clock advances 16-17 ms per check;
// and how the check scales with the live timers (BM_AxisCheck/<live> against
// BM_HeapCheck/<live>): 1,000 to 1,000,000 timers waiting days ahead while a fixed
// ten fire every 100 ms (about 1.7 due a check), so a check that walks timers that
// are not due shows as a cost growing with <live>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "game/core/TimerAxis.h"
#include "game/core/TimerHandler.h"
#include "game/script/TimerUtil.h"

namespace {

constexpr int kLive = 10000;
constexpr int kBatch = 1000;

struct CountingHandler : TimerHandler {
    long long calls = 0;
    void OnTimer(unsigned int id) override { calls += id; }
};

// Intervals from 100 ms to 10 s (the game's are 1 s to 10 s), spread evenly by a
// fixed stride so every run sets the same timers.
std::vector<unsigned int> Intervals(int n) {
    std::vector<unsigned int> out(n);
    for (int i = 0; i < n; ++i) out[i] = 100 + static_cast<unsigned int>(i) * 7919u % 9901u;
    return out;
}

// --- the heap baseline -----------------------------------------------------------

class HeapTimerQueue {
public:
    HeapTimerQueue() : last_(CTimerUtil::GetMsSince1900()), now_(0) {}

    int SetTimer(unsigned int id, unsigned int interval, ITimerHandler* handler, unsigned int calls) {
        if (!handler) return 0;
        if (interval == 0) interval = 1;
        auto& slot = index_[Key(handler, id)];
        if (slot) return 0;
        slot = std::make_shared<Record>(Record{id, interval, calls, handler, true});
        heap_.push(Entry{now_ + interval, slot});
        return 1;
    }
    int KillTimer(unsigned int id, ITimerHandler* handler) {
        auto found = index_.find(Key(handler, id));
        if (found == index_.end() || !found->second) return 0;
        found->second->alive = false;  // dropped when it reaches the top
        index_.erase(found);
        return 1;
    }
    void CheckTimer() {
        const uint32_t clock = CTimerUtil::GetMsSince1900();
        const uint32_t elapsed = clock - last_;
        if (elapsed < 16) return;
        last_ = clock;
        now_ += elapsed;
        while (!heap_.empty() && heap_.top().due <= now_) {
            Entry top = heap_.top();
            heap_.pop();
            Record& r = *top.record;
            if (!r.alive) continue;
            r.handler->OnTimer(r.id);
            if (!r.alive) continue;
            if (r.calls-- == 1) {
                KillTimer(r.id, r.handler);
                continue;
            }
            heap_.push(Entry{now_ + r.interval, top.record});
        }
    }

private:
    struct Record {
        unsigned int id, interval, calls;
        ITimerHandler* handler;
        bool alive;
    };
    struct Entry {
        uint64_t due;
        std::shared_ptr<Record> record;
        bool operator<(const Entry& o) const { return due > o.due; }  // min-heap
    };
    static uint64_t Key(ITimerHandler* h, unsigned int id) {
        return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)) << 16) ^ id;
    }

    std::priority_queue<Entry> heap_;
    std::unordered_map<uint64_t, std::shared_ptr<Record>> index_;
    uint32_t last_;
    uint64_t now_;
};

// --- shared drivers ------------------------------------------------------------------

struct World {
    engine::VirtualClock clock{int64_t(1000000) * 1000};
    engine::ScopedClock scoped{clock};
    std::vector<CountingHandler> live = std::vector<CountingHandler>(kLive);
    std::vector<CountingHandler> batch = std::vector<CountingHandler>(kBatch);
    std::vector<unsigned int> intervals = Intervals(kLive);
    int frame = 0;
    void Step() { clock.advanceMicros((frame++ % 3 == 0 ? 16 : 17) * 1000); }
};

template <class Queue>
void FillLive(World& w, Queue& q) {
    for (int i = 0; i < kLive; ++i) q.SetTimer(1, w.intervals[i], &w.live[i], 0xFFFFFFFFu);
}

struct AxisAdapter {
    TimerAxis axis;
    AxisAdapter() { axis.Create(); }
    int SetTimer(unsigned int id, unsigned int interval, ITimerHandler* h, unsigned int calls) {
        return axis.SetTimer(id, interval, h, calls, nullptr);
    }
    int KillTimer(unsigned int id, ITimerHandler* h) { return axis.KillTimer(id, h); }
    void CheckTimer() { axis.CheckTimer(); }
};

template <class Queue>
void SetTimers(benchmark::State& state) {
    World w;
    Queue q;
    FillLive(w, q);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) q.SetTimer(7, 1000 + i, &w.batch[i], 0xFFFFFFFFu);
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i) q.KillTimer(7, &w.batch[i]);
        w.Step();
        q.CheckTimer();  // lets the wheel drop nulled entries as it would in play
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class Queue>
void KillTimers(benchmark::State& state) {
    World w;
    Queue q;
    FillLive(w, q);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i) q.SetTimer(7, 1000 + i, &w.batch[i], 0xFFFFFFFFu);
        state.ResumeTiming();
        for (int i = 0; i < kBatch; ++i) q.KillTimer(7, &w.batch[i]);
        state.PauseTiming();
        w.Step();
        q.CheckTimer();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

template <class Queue>
void CheckTimers(benchmark::State& state) {
    World w;
    Queue q;
    FillLive(w, q);
    // Warm up past the longest interval so timers are spread as in steady play.
    for (int i = 0; i < 700; ++i) {
        w.Step();
        q.CheckTimer();
    }
    long long before = 0;
    for (auto& h : w.live) before += h.calls;
    for (auto _ : state) {
        w.Step();
        q.CheckTimer();
    }
    long long after = 0;
    for (auto& h : w.live) after += h.calls;
    state.counters["fired_per_check"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}

void BM_Axis_SetTimer(benchmark::State& s) { SetTimers<AxisAdapter>(s); }
void BM_Heap_SetTimer(benchmark::State& s) { SetTimers<HeapTimerQueue>(s); }
void BM_Axis_KillTimer(benchmark::State& s) { KillTimers<AxisAdapter>(s); }
void BM_Heap_KillTimer(benchmark::State& s) { KillTimers<HeapTimerQueue>(s); }
void BM_Axis_CheckTimer10k(benchmark::State& s) { CheckTimers<AxisAdapter>(s); }
void BM_Heap_CheckTimer10k(benchmark::State& s) { CheckTimers<HeapTimerQueue>(s); }

// --- scaling with live timers ---------------------------------------------------

constexpr int kBusy = 10;  // timers due every 100 ms

template <class Queue>
void CheckScaling(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    engine::VirtualClock clock{int64_t(1000000) * 1000};
    engine::ScopedClock scoped{clock};
    std::vector<CountingHandler> waiting(static_cast<size_t>(live));
    std::vector<CountingHandler> busy(kBusy);
    Queue q;
    // Two to four days ahead, spread by a fixed stride: never due during the run.
    for (int i = 0; i < live; ++i) {
        const unsigned int interval = 2 * 86400000u + static_cast<unsigned int>(i) * 7919u % (2 * 86400000u);
        q.SetTimer(1, interval, &waiting[static_cast<size_t>(i)], 0xFFFFFFFFu);
    }
    for (int i = 0; i < kBusy; ++i) q.SetTimer(1, 100, &busy[static_cast<size_t>(i)], 0xFFFFFFFFu);
    int frame = 0;
    auto step = [&] {
        clock.advanceMicros((frame++ % 3 == 0 ? 16 : 17) * 1000);
        q.CheckTimer();
    };
    for (int i = 0; i < 120; ++i) step();
    long long before = 0;
    for (auto& h : busy) before += h.calls;
    for (auto _ : state) step();
    long long after = 0;
    for (auto& h : busy) after += h.calls;
    state.counters["fired_per_check"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}

void BM_AxisCheck(benchmark::State& s) { CheckScaling<AxisAdapter>(s); }
void BM_HeapCheck(benchmark::State& s) { CheckScaling<HeapTimerQueue>(s); }

BENCHMARK(BM_AxisCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_HeapCheck)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

BENCHMARK(BM_Axis_SetTimer);
BENCHMARK(BM_Heap_SetTimer);
BENCHMARK(BM_Axis_KillTimer);
BENCHMARK(BM_Heap_KillTimer);
BENCHMARK(BM_Axis_CheckTimer10k);
BENCHMARK(BM_Heap_CheckTimer10k);

}  // namespace
