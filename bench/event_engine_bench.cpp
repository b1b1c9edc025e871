// The event engine against two common buses doing the same work: a keyed table of
// Boost.Signals2 signals, and a plain std::map from key to a vector of sinks. Each
// fires one execute event at a key among 32 populated keys, with 1 or 100
// subscribers, and a nested fire (a handler that fires a second event).
#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/core/EventEngine.h"

namespace {

constexpr unsigned char kType = SOURCE_TYPE_GAME;
constexpr unsigned short kEvent = 11;
constexpr unsigned short kNestedEvent = 12;
constexpr int kOtherKeys = 31;

struct CountingSink : IEventExecuteSink {
    long long sum = 0;
    void OnExecute(unsigned short wEventID, unsigned char, unsigned int, char* pData, int nLen) override {
        sum += wEventID + nLen + (pData ? pData[0] : 0);
    }
};

char g_payload[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};

// --- ours -------------------------------------------------------------------------

void BM_Ours_Fire(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    CEventEngine engine;
    std::vector<CountingSink> sinks(subscribers + kOtherKeys);
    for (int i = 0; i < subscribers; ++i) engine.Subscibe(&sinks[i], kEvent, kType, 0, "");
    for (int k = 0; k < kOtherKeys; ++k) engine.Subscibe(&sinks[subscribers + k], 20 + k, kType, 0, "");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.FireExecute(kEvent, kType, 0, g_payload, 12));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(BM_Ours_Fire)->Arg(1)->Arg(100);

struct NestingSink : IEventExecuteSink {
    IEventEngine* engine = nullptr;
    void OnExecute(unsigned short, unsigned char, unsigned int, char* pData, int nLen) override {
        engine->FireExecute(kNestedEvent, kType, 0, pData, nLen);
    }
};

void BM_Ours_NestedFire(benchmark::State& state) {
    CEventEngine engine;
    NestingSink outer;
    outer.engine = &engine;
    CountingSink inner;
    engine.Subscibe(&outer, kEvent, kType, 0, "");
    engine.Subscibe(&inner, kNestedEvent, kType, 0, "");
    std::vector<CountingSink> others(kOtherKeys);
    for (int k = 0; k < kOtherKeys; ++k) engine.Subscibe(&others[k], 20 + k, kType, 0, "");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.FireExecute(kEvent, kType, 0, g_payload, 12));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ours_NestedFire);

// --- Boost.Signals2: one signal per key ----------------------------------------------

using Signal = boost::signals2::signal<void(unsigned short, unsigned char, unsigned int, char*, int)>;

struct SignalBus {
    std::unordered_map<SEventKey, std::unique_ptr<Signal>, SEventKeyHash> signals;
    Signal& Get(unsigned short id) {
        auto& s = signals[SEventKey(id, kType, 0)];
        if (!s) s.reset(new Signal());
        return *s;
    }
    void Subscribe(unsigned short id, IEventExecuteSink* sink) {
        Get(id).connect([sink](unsigned short e, unsigned char t, unsigned int src, char* p, int n) {
            sink->OnExecute(e, t, src, p, n);
        });
    }
    void Fire(unsigned short id, char* p, int n) {
        auto found = signals.find(SEventKey(id, kType, 0));
        if (found != signals.end()) (*found->second)(id, kType, 0, p, n);
    }
};

void BM_Signals2_Fire(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    SignalBus bus;
    std::vector<CountingSink> sinks(subscribers + kOtherKeys);
    for (int i = 0; i < subscribers; ++i) bus.Subscribe(kEvent, &sinks[i]);
    for (int k = 0; k < kOtherKeys; ++k) bus.Subscribe(20 + k, &sinks[subscribers + k]);
    for (auto _ : state) {
        bus.Fire(kEvent, g_payload, 12);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(BM_Signals2_Fire)->Arg(1)->Arg(100);

struct SignalNestingSink : IEventExecuteSink {
    SignalBus* bus = nullptr;
    void OnExecute(unsigned short, unsigned char, unsigned int, char* pData, int nLen) override {
        bus->Fire(kNestedEvent, pData, nLen);
    }
};

void BM_Signals2_NestedFire(benchmark::State& state) {
    SignalBus bus;
    // The outer handler is a sink as in the other two buses, so each fire makes the same
    // two sink calls.
    SignalNestingSink outer;
    outer.bus = &bus;
    CountingSink inner;
    bus.Subscribe(kEvent, &outer);
    bus.Subscribe(kNestedEvent, &inner);
    std::vector<CountingSink> others(kOtherKeys);
    for (int k = 0; k < kOtherKeys; ++k) bus.Subscribe(20 + k, &others[k]);
    for (auto _ : state) {
        bus.Fire(kEvent, g_payload, 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Signals2_NestedFire);

// --- plain std::map<key, std::vector<sink*>> ------------------------------------------

struct MapBus {
    std::map<std::tuple<unsigned short, unsigned char, unsigned int>, std::vector<IEventExecuteSink*>> sinks;
    void Subscribe(unsigned short id, IEventExecuteSink* sink) { sinks[{id, kType, 0u}].push_back(sink); }
    void Fire(unsigned short id, char* p, int n) {
        auto found = sinks.find({id, kType, 0u});
        if (found == sinks.end()) return;
        // By index: a handler that subscribes may grow the vector under the walk.
        const std::vector<IEventExecuteSink*>& list = found->second;
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnExecute(id, kType, 0, p, n);
    }
};

struct MapNestingSink : IEventExecuteSink {
    MapBus* bus = nullptr;
    void OnExecute(unsigned short, unsigned char, unsigned int, char* pData, int nLen) override {
        bus->Fire(kNestedEvent, pData, nLen);
    }
};

void BM_MapBus_Fire(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    MapBus bus;
    std::vector<CountingSink> sinks(subscribers + kOtherKeys);
    for (int i = 0; i < subscribers; ++i) bus.Subscribe(kEvent, &sinks[i]);
    for (int k = 0; k < kOtherKeys; ++k) bus.Subscribe(20 + k, &sinks[subscribers + k]);
    for (auto _ : state) {
        bus.Fire(kEvent, g_payload, 12);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(BM_MapBus_Fire)->Arg(1)->Arg(100);

void BM_MapBus_NestedFire(benchmark::State& state) {
    MapBus bus;
    MapNestingSink outer;
    outer.bus = &bus;
    CountingSink inner;
    bus.Subscribe(kEvent, &outer);
    bus.Subscribe(kNestedEvent, &inner);
    std::vector<CountingSink> others(kOtherKeys);
    for (int k = 0; k < kOtherKeys; ++k) bus.Subscribe(20 + k, &others[k]);
    for (auto _ : state) {
        bus.Fire(kEvent, g_payload, 12);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapBus_NestedFire);

}  // namespace
