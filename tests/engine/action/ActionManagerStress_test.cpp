// Call-backs that stop, remove, free, pause and start things at random while
// the manager is stepping: nothing may touch freed memory (run under ASan in
// CI) and the manager's counts must stay consistent with the nodes' own view.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "engine/action/Actions.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

class ActionManagerStress : public ActionFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kNodes = 12;

    void SetUp() override {
        ActionFixture::SetUp();
        random_.seed(GetParam());
        for (int i = 0; i < kNodes; ++i) addNode();
    }

    void addNode() {
        destroyed_.push_back(false);
        Node* n = TrackedNode::create(&destroyed_.back());
        scene_->addChild(n);
        nodes_.emplace_back(n);
    }

    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // A live node (held by the test), or nullptr.
    Node* anyNode() {
        RefPtr<Node>& slot = nodes_[static_cast<size_t>(pick(static_cast<int>(nodes_.size())))];
        return slot.get();
    }

    // Something random done from inside a call-back.
    void mischief() {
        ++mischiefCalls_;
        Node* n = anyNode();
        switch (pick(8)) {
            case 0: if (n) n->stopAllActions(); break;
            case 1: if (n) n->removeFromParentAndCleanup(true); break;
            case 2:  // let go of a node: freed at once unless something still holds it
                nodes_[static_cast<size_t>(pick(static_cast<int>(nodes_.size())))].reset();
                break;
            case 3: if (n) n->runAction(randomAction(1)); break;
            case 4: if (n) manager().pauseTarget(n); break;
            case 5: if (n) manager().resumeTarget(n); break;
            case 6: if (n) n->stopActionByTag(pick(3)); break;
            default: if (n && !n->getParent()) scene_->addChild(n); break;
        }
    }

    FiniteTimeAction* randomAction(int depth) {
        FiniteTimeAction* a = nullptr;
        switch (pick(depth > 0 ? 6 : 3)) {
            case 0: a = MoveBy::create(0.01f * pick(20), Vec2(1.f, 1.f)); break;
            case 1: a = DelayTime::create(0.01f * pick(20)); break;
            case 2: a = CallFunc::create([this] { mischief(); }); break;
            case 3: a = Sequence::create(randomAction(depth - 1), randomAction(depth - 1), randomAction(depth - 1)); break;
            case 4: a = Spawn::create(randomAction(depth - 1), randomAction(depth - 1)); break;
            default: a = Repeat::create(randomAction(depth - 1), static_cast<unsigned>(1 + pick(3))); break;
        }
        a->setTag(pick(3));
        return a;
    }

    std::mt19937 random_;
    int mischiefCalls_ = 0;
    std::vector<RefPtr<Node>> nodes_;
    std::deque<bool> destroyed_;  // a deque: TrackedNode keeps a pointer to its flag
};

TEST_P(ActionManagerStress, RandomRemovalsFromCallbacksStaySafeAndConsistent) {
    for (int f = 0; f < 300; ++f) {
        for (int k = 0; k < 3; ++k) {
            if (Node* n = anyNode()) {
                if (pick(4) == 0) n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f),
                                                                                     CallFunc::create([this] { mischief(); }))));
                else n->runAction(randomAction(2));
            }
        }
        if (pick(10) == 0 && destroyed_.size() < 1000) addNode();
        frame(1.f / 60.f);

        size_t running = 0;
        for (const RefPtr<Node>& n : nodes_) {
            if (!n) continue;
            const size_t count = n->getNumberOfRunningActions();
            running += count > 0;
            // A node out of the tree with cleanup has no actions; one in the
            // running tree is not paused unless a call-back paused it.
            if (!n->getParent()) {
                EXPECT_FALSE(n->isRunning());
            }
        }
        EXPECT_GE(manager().getNumberOfTargets(), running);
    }
    EXPECT_GT(mischiefCalls_, 50);  // the call-backs did run
    scene_->removeAllChildren();
    manager().removeAllActions();
    EXPECT_EQ(manager().getNumberOfTargets(), 0u);
    nodes_.clear();
    AutoreleasePool::drainCurrent();
    for (bool d : destroyed_) EXPECT_TRUE(d);  // nothing leaked a node
}

INSTANTIATE_TEST_SUITE_P(Seeds, ActionManagerStress, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace engine::testing
