// The cost of one frame with many nodes running actions, against the 16.67 ms
// budget of a 60 fps frame.
//
//  - BM_FrameWithActions/N: Director::mainLoop (the action manager, the other
//    updates, the visit with the null renderer, the pool drain) with N nodes,
//    each running RepeatForever(Sequence(MoveBy, MoveBy)).
//  - BM_ActionManagerUpdate/N: the action manager's update alone, same nodes.
//  - BM_DirectMoveBaseline/N (the baseline): a plain loop that moves the same
//    nodes with setPosition, the least any per-node animation can cost.
//
// Counters: frame_ms (time per frame) and budget_fraction (frame time / 16.67 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// A running scene with `count` nodes; with `animate` each runs the ping-pong move.
std::vector<Node*> makeScene(int count, bool animate) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0.f);
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setPosition(Vec2(static_cast<float>(i % 640), static_cast<float>(i % 1136)));
        scene->addChild(node);
        if (animate) {
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)), MoveBy::create(0.5f, Vec2(-10.f, 0.f)))));
        }
        nodes.push_back(node);
    }
    AutoreleasePool::drainCurrent();
    return nodes;
}

// Wall time of the timed loop, for the per-frame counters.
class FrameTimer {
public:
    FrameTimer() : start_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state) const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
        state.counters["frame_ms"] = perFrame * 1000.0;
        state.counters["budget_fraction"] = perFrame / (1.0 / 60.0);
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void BM_FrameWithActions(benchmark::State& state) {
    makeScene(static_cast<int>(state.range(0)), true);
    Director& director = Director::getInstance();
    FrameTimer timer;
    for (auto _ : state) director.mainLoop(kFrame);
    timer.report(state);
    director.reset();
}

void BM_ActionManagerUpdate(benchmark::State& state) {
    makeScene(static_cast<int>(state.range(0)), true);
    ActionManager& actions = Director::getInstance().getActionManager();
    FrameTimer timer;
    for (auto _ : state) actions.update(kFrame);
    timer.report(state);
    Director::getInstance().reset();
}

void BM_DirectMoveBaseline(benchmark::State& state) {
    std::vector<Node*> nodes = makeScene(static_cast<int>(state.range(0)), false);
    // The same motion as the actions: 10 points right over half a second, then back.
    double time = 0.0;
    FrameTimer timer;
    for (auto _ : state) {
        const double phase = time - static_cast<double>(static_cast<long>(time));
        const float step = 10.f * kFrame / 0.5f * (phase < 0.5 ? 1.f : -1.f);
        for (Node* node : nodes) node->setPosition(node->getPosition() + Vec2(step, 0.f));
        time += kFrame;
        benchmark::ClobberMemory();
    }
    timer.report(state);
    Director::getInstance().reset();
}

BENCHMARK(BM_FrameWithActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionManagerUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectMoveBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
