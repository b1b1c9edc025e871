#pragma once
// Shared fixture for the action tests: a fresh Director with a running scene
// and one running node in it; frames are stepped by hand through
// Director::mainLoop (actions, then the rest of the frame, then the pool is
// drained, as in the game). Any warning or error logged during a test fails it
// unless the test clears the capture after checking the message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// A node that reports its destruction, to check lifetimes.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool* destroyed) {
        auto* node = new TrackedNode(destroyed);
        node->init();
        node->autorelease();
        return node;
    }
    ~TrackedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    bool* destroyed_;
};

// What an action can change on a node, compared whole.
struct NodeState {
    Vec2 position;
    float scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true;

    static NodeState of(const Node& n) {
        return {n.getPosition(), n.getScaleX(), n.getScaleY(), n.getRotation(),
                n.getOpacity(),  n.getColor(),  n.isVisible()};
    }
    bool operator==(const NodeState& o) const {
        return position == o.position && scaleX == o.scaleX && scaleY == o.scaleY &&
               rotation == o.rotation && opacity == o.opacity && color == o.color && visible == o.visible;
    }
};

inline std::ostream& operator<<(std::ostream& os, const NodeState& s) {
    return os << "pos(" << s.position.x << ", " << s.position.y << ") scale(" << s.scaleX << ", "
              << s.scaleY << ") rot " << s.rotation << " opacity " << int(s.opacity) << " color("
              << int(s.color.r) << ", " << int(s.color.g) << ", " << int(s.color.b) << ") "
              << (s.visible ? "visible" : "hidden");
}

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        Director::getInstance().mainLoop(0.f);  // the scene takes over
        node_ = Node::create();
        scene_->addChild(node_);
    }

    void TearDown() override {
        Director::getInstance().reset();
        EXPECT_TRUE(log_.problems().empty()) << "unexpected message: " << log_.problems().front();
    }

    static ActionManager& manager() { return Director::getInstance().getActionManager(); }

    // One frame of dt seconds; returns the number of the frame just run (1-based).
    int frame(float dt) {
        Director::getInstance().mainLoop(dt);
        return ++frames_;
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    int frameCount() const { return frames_; }

    LogCapture log_;
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
    int frames_ = 0;
};

}  // namespace engine::testing
