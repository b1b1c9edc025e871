// The autoplay's speed: levels played per second of wall time by the built
// `wordlink run --autoplay`, from a new player over the shipped data.
//
//  - BM_AutoplayLevels: a run of 20 levels (the first ones: login, tutorial
//    levels, the windows around play, one restart check at the end).
//  - BM_IdleGameBaseline (the baseline): the same executable running the game
//    for the same game time with no one playing (login, then frames only): what
//    the run would cost if playing were free.
//
// Counters: levels_per_second; game_seconds_per_wall_second for both.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kLevels = 20;
// The game time the 20 levels take (the autoplay prints it as gameSeconds).
constexpr int kGameSeconds = 139;

int runQuietly(const std::string& args) {
    const std::string command = std::string("'") + WORDLINK_EXE + "' " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

void BM_AutoplayLevels(benchmark::State& state) {
    const std::string args = "run --autoplay " + std::to_string(kLevels) + " --data '" WORDLINK_BENCH_RES "' --now 1700000000";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (runQuietly(args) != 0) {
            state.SkipWithError("the autoplay failed");
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double runs = static_cast<double>(state.iterations());
    state.counters["levels_per_second"] = kLevels * runs / seconds;
    state.counters["game_seconds_per_wall_second"] = kGameSeconds * runs / seconds;
}

void BM_IdleGameBaseline(benchmark::State& state) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "wordlink_idle_bench.script";
    std::ofstream(script) << "host loginCall\nwait " << kGameSeconds << "s\n";
    const std::string args = "run '" + script.string() + "' --data '" WORDLINK_BENCH_RES "' --now 1700000000";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (runQuietly(args) != 0) {
            state.SkipWithError("the idle run failed");
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["game_seconds_per_wall_second"] = kGameSeconds * static_cast<double>(state.iterations()) / seconds;
    std::filesystem::remove(script);
}

}  // namespace

BENCHMARK(BM_AutoplayLevels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IdleGameBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
