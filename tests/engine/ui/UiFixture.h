#pragma once
// Shared fixture of the widget tests: a fresh Director with a recording
// renderer and a running scene, a few sprite frames in the cache, the test
// data folder on request, touch
// helpers in design coordinates, and a log capture that fails the test on any
// warning or error it did not expect (expectProblem consumes one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace uitest {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setRenderer(&renderer);
        auto& frames = engine::SpriteFrameCache::getInstance();
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", Rect(0, 0, 100, 40)), "btn_normal.png");
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", Rect(0, 40, 100, 40)), "btn_pressed.png");
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", Rect(0, 80, 100, 40)), "btn_disabled.png");
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", Rect(100, 0, 200, 20)), "bar.png");
        frames.addSpriteFrame(engine::SpriteFrame::create("ui.png", Rect(0, 120, 50, 50)), "icon.png");
        scene = engine::Scene::create();
        director().runWithScene(scene.get());
        frame();  // the scene enters
    }
    void TearDown() override {
        scene.reset();
        director().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().reset();
        engine::AutoreleasePool::drainCurrent();
        EXPECT_TRUE(log.problems().empty()) << "unexpected: " << (log.problems().empty() ? "" : log.problems()[0]);
    }

    engine::Director& director() { return engine::Director::getInstance(); }
    // Files of tests/data/engine/ui (layouts, a font, a picture) become
    // findable by name; TearDown resets the search paths.
    void useTestData() { engine::FileUtils::getInstance().addSearchPath(WORDLINK_TEST_DATA "/engine/ui"); }
    engine::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // One 1/60 s frame: scheduler, then drawing into `renderer`.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) director().mainLoop(1.f / 60.f);
    }

    // Adds `w` to the running scene (so it takes touches) and returns it.
    template <class W>
    W* show(W* w, engine::Node* parent = nullptr) {
        (parent ? parent : static_cast<engine::Node*>(scene.get()))->addChild(w);
        return w;
    }

    void down(const Vec2& p, int id = 0) { dispatcher().dispatchTouchBegan(id, p); }
    void move(const Vec2& p, int id = 0) { dispatcher().dispatchTouchMoved(id, p); }
    void up(const Vec2& p, int id = 0) { dispatcher().dispatchTouchEnded(id, p); }
    void tap(const Vec2& p, int id = 0) {
        down(p, id);
        up(p, id);
    }
    // Down at `from`, moves in `steps` equal steps to `to`, up there.
    void drag(const Vec2& from, const Vec2& to, int steps = 5, int id = 0) {
        down(from, id);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)), id);
        up(to, id);
    }

    // Asserts a warning or error containing `fragment` was logged, then forgets
    // every message so far.
    void expectProblem(const std::string& fragment) {
        bool found = false;
        for (const std::string& p : log.problems()) found = found || p.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << "no problem logged containing '" << fragment << "'";
        log.clear();
    }

    // Records of a node in the last frame.
    std::vector<engine::RecordingRenderer::Record> recordsOf(const engine::Node* node) const {
        std::vector<engine::RecordingRenderer::Record> out;
        for (const auto& r : renderer.records()) {
            if (r.node == node) out.push_back(r);
        }
        return out;
    }

    engine::LogCapture log;
    engine::RecordingRenderer renderer;
    engine::RefPtr<engine::Scene> scene;
};

// Records every touch event a widget sends as "<name>:<TYPE>" (clicks as
// "<name>:click").
struct EventLog {
    std::vector<std::string> events;

    void watch(Widget* w) {
        const std::string name = w->getName();
        w->addTouchEventListener([this, name](engine::Ref*, Widget::TouchEventType type) {
            static const char* const names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            events.push_back(name + ":" + names[int(type)]);
        });
        w->addClickEventListener([this, name](engine::Ref*) { events.push_back(name + ":click"); });
    }
    void clear() { events.clear(); }
};

}  // namespace uitest
