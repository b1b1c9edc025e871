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

// --- the three buses behind one face: Subscribe(id, sink) and Fire(id, payload, len) ---

// Ours; the result of a fire is kept so the call is not optimised away.
struct OursBus {
    CEventEngine engine;
    void Subscribe(unsigned short id, IEventExecuteSink* sink) { engine.Subscibe(sink, id, kType, 0, ""); }
    void Fire(unsigned short id, char* p, int n) {
        benchmark::DoNotOptimize(engine.FireExecute(id, kType, 0, p, n));
    }
};

// Boost.Signals2: one signal per key.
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

// A plain std::map<key, std::vector<sink*>>, with no protection against handlers
// that subscribe or unsubscribe during a fire.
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

// A sink that fires the nested event on the same bus, so every bus makes the same
// two sink calls per outer fire.
template <class Bus>
struct NestingSink : IEventExecuteSink {
    Bus* bus = nullptr;
    void OnExecute(unsigned short, unsigned char, unsigned int, char* pData, int nLen) override {
        bus->Fire(kNestedEvent, pData, nLen);
    }
};

template <class Bus>
void BM_Fire(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    Bus bus;
    std::vector<CountingSink> sinks(subscribers + kOtherKeys);
    for (int i = 0; i < subscribers; ++i) bus.Subscribe(kEvent, &sinks[i]);
    for (int k = 0; k < kOtherKeys; ++k) bus.Subscribe(20 + k, &sinks[subscribers + k]);
    for (auto _ : state) {
        bus.Fire(kEvent, g_payload, 12);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscribers);
}

template <class Bus>
void BM_NestedFire(benchmark::State& state) {
    Bus bus;
    NestingSink<Bus> outer;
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

BENCHMARK_TEMPLATE(BM_Fire, OursBus)->Arg(1)->Arg(100);
BENCHMARK_TEMPLATE(BM_Fire, SignalBus)->Arg(1)->Arg(100);
BENCHMARK_TEMPLATE(BM_Fire, MapBus)->Arg(1)->Arg(100);
BENCHMARK_TEMPLATE(BM_NestedFire, OursBus);
BENCHMARK_TEMPLATE(BM_NestedFire, SignalBus);
BENCHMARK_TEMPLATE(BM_NestedFire, MapBus);

}  // namespace
