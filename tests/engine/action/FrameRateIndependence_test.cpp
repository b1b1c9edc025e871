// Randomly built trees of actions end in the same state, with the same
// call-backs run, whatever the frame steps: the time-carrying rules of
// Sequence, Spawn, Repeat and the easings together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

// Builds the same tree again for each run from a seed; call-backs count into `calls`.
class TreeBuilder {
public:
    // `calls` must outlive the actions built, as their call-backs write into it. The same seed
    // gives the same draws in the same order, so each run gets an identical tree.
    TreeBuilder(unsigned seed, std::vector<int>* calls) : random_(seed), calls_(calls) {}

    FiniteTimeAction* build(int depth) {
        // At depth 0 just the four leaf kinds can be drawn, which ends the recursion. Above that,
        // nine outcomes include groups, repeats and easings.
        const int kind = pick(depth > 0 ? 9 : 4);
        switch (kind) {
            case 0: {
                const float d = duration();
                const Vec2 by(amount(), amount());
                describe("MoveBy(" + std::to_string(d) + ")");
                return MoveBy::create(d, by);
            }
            case 1: {
                const float d = duration();
                describe("RotateBy(" + std::to_string(d) + ")");
                return RotateBy::create(d, amount());
            }
            case 2: {
                // About a third of the delays last no time at all, so trees also contain steps
                // that must pass without using up any of the frame.
                const float d = pick(3) == 0 ? 0.f : duration();
                describe("DelayTime(" + std::to_string(d) + ")");
                return DelayTime::create(d);
            }
            case 3: {
                // The call-back keeps an index and not a pointer to its counter, because later
                // push_backs may move the vector's elements.
                const size_t id = calls_->size();
                calls_->push_back(0);
                // A local copy of the pointer keeps `this` out of the lambda, so the action does
                // not depend on the builder.
                std::vector<int>* calls = calls_;
                describe("CallFunc#" + std::to_string(id));
                return CallFunc::create([calls, id] { ++(*calls)[id]; });
            }
            case 4:
            case 5: {
                std::vector<FiniteTimeAction*> parts;
                const int n = 2 + pick(3);
                describe(kind == 4 ? "Sequence(" : "Spawn(");
                // Every child is built one level lower. The opening text is written before this
                // loop and the closing one after it, so the description nests like the tree.
                for (int i = 0; i < n; ++i) parts.push_back(build(depth - 1));
                describe(")");
                // Sequence and Spawn pointers have no common type for the conditional operator,
                // hence the casts to the base.
                return kind == 4 ? static_cast<FiniteTimeAction*>(Sequence::create(parts))
                                 : static_cast<FiniteTimeAction*>(Spawn::create(parts));
            }
            case 6: {
                const unsigned times = static_cast<unsigned>(1 + pick(3));
                describe("Repeat" + std::to_string(times) + "(");
                // The inner tree is built once and repeated, so a CallFunc in it keeps one id:
                // under Repeat3 its counter should reach 3.
                FiniteTimeAction* inner = build(depth - 1);
                describe(")");
                return Repeat::create(inner, times);
            }
            case 7: {
                describe("EaseInOut(");
                ActionInterval* inner = interval(depth - 1);
                describe(")");
                return EaseInOut::create(inner, 2.f);
            }
            default: {
                describe("EaseBackOut(");
                ActionInterval* inner = interval(depth - 1);
                describe(")");
                return EaseBackOut::create(inner);
            }
        }
    }

    const std::string& description() const { return description_; }

private:
    ActionInterval* interval(int depth) {
        // Easings wrap interval actions: a sequence of whatever comes.
        describe("Sequence(");
        // Two statements fix the order of the random draws and of the description; as arguments of
        // one call, the two builds could run in either order.
        FiniteTimeAction* first = build(depth);
        FiniteTimeAction* second = build(depth);
        describe(")");
        return Sequence::create(first, second);
    }
    void describe(const std::string& part) { description_ += part + " "; }
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Gives 0.01 to 0.40 s in steps of 0.01, never zero.
    float duration() { return 0.01f * static_cast<float>(1 + pick(40)); }
    // Whole numbers from -20 to 20, zero included.
    float amount() { return static_cast<float>(pick(41)) - 20.f; }

    std::mt19937 random_;
    std::vector<int>* calls_;
    std::string description_;
};

class FrameRateIndependence : public ActionFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // Runs the tree of `seed` on a fresh node with the given steps; returns its
    // end state and fills `calls`.
    NodeState run(unsigned seed, const std::function<float(int)>& dtOfFrame, std::vector<int>* calls) {
        // A fresh node for each run, so every end state is measured from the same starting values.
        Node* node = Node::create();
        scene_->addChild(node);
        TreeBuilder builder(seed, calls);
        FiniteTimeAction* tree = builder.build(3);
        description_ = builder.description();
        // Read before the tree runs, since the finished tree is released and must not be touched
        // after the loop.
        const double total = tree->getDuration();
        node->runAction(tree);
        // Summed in double, so that many small steps do not drift away from the expected total.
        double elapsed = 0.0;
        for (int f = 0; node->getNumberOfRunningActions() > 0; ++f) {
            // Checked before each step: once the elapsed time is past the total, the previous
            // frame should have ended the tree. The break keeps a tree that never finishes from
            // hanging the test.
            if (elapsed > total + kTimeEpsilon) {
                ADD_FAILURE() << "still running " << elapsed << " s into a tree of " << total << " s";
                break;
            }
            const float dt = dtOfFrame(f);
            frame(dt);
            elapsed += dt;
        }
        // The state is copied out before the removal, which can free the node.
        const NodeState end = NodeState::of(*node);
        node->removeFromParent();
        return end;
    }

    std::string description_;
};

TEST_P(FrameRateIndependence, SameEndStateAndCallbacksAtAnyStep) {
    const unsigned seed = GetParam();
    std::vector<int> calls60, calls30, callsRandom, callsOnce;
    const NodeState at60 = run(seed, [](int) { return 1.f / 60.f; }, &calls60);
    const NodeState at30 = run(seed, [](int) { return 1.f / 30.f; }, &calls30);
    // The steps have their own generator, so drawing them does not disturb the tree. They run from
    // 0.001 to about 0.101 s, shorter and longer than many of the actions.
    std::mt19937 steps(seed * 7u + 1u);
    const NodeState atRandom =
        run(seed, [&](int) { return 0.001f + 0.1f * static_cast<float>(steps() % 1000) / 1000.f; }, &callsRandom);
    // One step of 100 s outlasts any tree: three levels of at most four parts of 0.4 s make 25.6
    // s, so everything has to happen within a single frame.
    const NodeState once = run(seed, [](int) { return 100.f; }, &callsOnce);

    // Adds the tree's text to the failures below; each run rebuilt the same tree, so the last
    // description fits all four.
    SCOPED_TRACE(description_);
    // Comparing whole vectors checks both how many CallFuncs were built and how often each one
    // ran.
    EXPECT_EQ(calls30, calls60);
    EXPECT_EQ(callsRandom, calls60);
    EXPECT_EQ(callsOnce, calls60);
    for (const NodeState* other : {&at30, &atRandom, &once}) {
        // Moves that run side by side add up through float steps, hence the tolerance.
        EXPECT_NEAR(other->position.x, at60.position.x, 1e-3f);
        EXPECT_NEAR(other->position.y, at60.position.y, 1e-3f);
        // Position and rotation are enough, as the leaves built here change nothing else on the
        // node.
        EXPECT_NEAR(other->rotation, at60.rotation, 1e-3f);
    }
}

// The end of the range is excluded, so the seeds are 1 to 200.
INSTANTIATE_TEST_SUITE_P(Seeds, FrameRateIndependence, ::testing::Range(1u, 201u));

}  // namespace
}  // namespace engine::testing
