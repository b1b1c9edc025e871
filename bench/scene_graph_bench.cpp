// The scene graph's per-frame cost: 10,000 sprites that all move every frame,
// visited into the null backend, against a baseline that does the same
// transform arithmetic over a plain array (the least work any graph can do),
// and building then tearing down such a tree against filling and clearing a
// vector of the same objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/res/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kNodes = 10000;

// Counts draws so the work cannot be optimised away.
class CountingRenderer : public engine::NullRenderer {
public:
    void drawQuad(const engine::SpriteQuad& q) override { sum += q.nodeToWorld.tx; }
    float sum = 0.f;
};

void BM_VisitMovingSprites(benchmark::State& state) {
    engine::Director::getInstance().reset();
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::SpriteFrame* frame = engine::SpriteFrame::create("UI/Theme/FightMain.png", engine::Rect(0, 0, 32, 32));
    std::vector<engine::Node*> sprites;
    for (int i = 0; i < kNodes; ++i) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrame(frame);
        s->setRotation(float(i % 360));
        root->addChild(s, i % 7);
        sprites.push_back(s);
    }
    engine::AutoreleasePool::drainCurrent();
    CountingRenderer renderer;
    float t = 0.f;
    for (auto _ : state) {
        t += 1.f / 60;
        for (int i = 0; i < kNodes; ++i) sprites[i]->setPosition(float(i % 640) + t, float(i / 640) + t);
        root->visit(renderer);
    }
    benchmark::DoNotOptimize(renderer.sum);
    state.SetItemsProcessed(state.iterations() * kNodes);
    root.reset();
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_VisitMovingSprites)->Unit(benchmark::kMicrosecond);

// Baseline: the same per-node arithmetic (local transform from position,
// anchor, scale and rotation, then concatenation with the parent's) over an array.
void BM_Baseline_TransformArray(benchmark::State& state) {
    struct Item {
        float x, y, rotation, sx = 1.f, sy = 1.f, ax = 16.f, ay = 16.f;
    };
    std::vector<Item> items(kNodes);
    for (int i = 0; i < kNodes; ++i) items[i].rotation = float(i % 360);
    const engine::AffineTransform parent;
    float sum = 0.f, t = 0.f;
    for (auto _ : state) {
        t += 1.f / 60;
        for (int i = 0; i < kNodes; ++i) {
            items[i].x = float(i % 640) + t;
            items[i].y = float(i / 640) + t;
        }
        for (const Item& it : items) {
            const float r = it.rotation * 3.14159265f / 180.f;
            const float cs = std::cos(r), sn = std::sin(r);
            engine::AffineTransform local{it.sx * cs, -it.sx * sn, it.sy * sn, it.sy * cs, 0.f, 0.f};
            local.tx = it.x - (local.a * it.ax + local.c * it.ay);
            local.ty = it.y - (local.b * it.ax + local.d * it.ay);
            sum += local.concat(parent).tx;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_Baseline_TransformArray)->Unit(benchmark::kMicrosecond);

void BM_BuildAndTearDownTree(benchmark::State& state) {
    engine::Director::getInstance().reset();
    for (auto _ : state) {
        engine::RefPtr<engine::Node> root(engine::Node::create());
        for (int i = 0; i < kNodes; ++i) root->addChild(engine::Node::create(), i % 7);
        root->removeAllChildren();
        engine::AutoreleasePool::drainCurrent();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_BuildAndTearDownTree)->Unit(benchmark::kMicrosecond);

// Baseline: allocating, keeping and freeing the same objects without a graph.
void BM_Baseline_VectorOfNodes(benchmark::State& state) {
    engine::Director::getInstance().reset();
    for (auto _ : state) {
        std::vector<engine::RefPtr<engine::Node>> nodes;
        nodes.reserve(kNodes);
        for (int i = 0; i < kNodes; ++i) nodes.emplace_back(engine::Node::create());
        engine::AutoreleasePool::drainCurrent();
        nodes.clear();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_Baseline_VectorOfNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
