// The widget base: touch phases and clicks, who gets touches (hidden, not
// touch-enabled, disabled), swallowing, hit tests through nested transforms
// and clipping panels, and copies.
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Node;
using engine::ui::Layout;
using Strings = std::vector<std::string>;
using namespace uitest;

class WidgetTest : public uitest::UiFixture {
protected:
    // A 100 × 50 touch-enabled widget at (100, 100)-(200, 150).
    Widget* box(const std::string& name, Node* parent = nullptr) {
        Widget* w = Widget::create();
        w->setName(name);
        w->setContentSize(Size(100, 50));
        w->setPosition(100, 100);
        w->setTouchEnabled(true);
        return show(w, parent);
    }
    EventLog log_;
};

struct PhaseCase {
    const char* what;
    Vec2 downAt;
    std::vector<Vec2> moves;
    Vec2 upAt;
    Strings expected;
};

TEST_F(WidgetTest, TouchPhasesReachTheCallbackAndOnlyAReleaseInsideClicks) {
    const PhaseCase cases[] = {
        {"tap inside", {150, 120}, {}, {150, 120}, {"w:BEGAN", "w:ENDED", "w:click"}},
        {"slide inside", {110, 110}, {{190, 140}}, {190, 140}, {"w:BEGAN", "w:MOVED", "w:ENDED", "w:click"}},
        {"leave and come back", {150, 120}, {{300, 120}, {150, 120}}, {150, 120},
         {"w:BEGAN", "w:MOVED", "w:MOVED", "w:ENDED", "w:click"}},
        {"begin inside, end outside", {150, 120}, {{300, 300}}, {300, 300}, {"w:BEGAN", "w:MOVED", "w:CANCELED"}},
        {"lift outside without a move", {150, 120}, {}, {250, 120}, {"w:BEGAN", "w:CANCELED"}},
        {"begin outside, end inside", {50, 50}, {{150, 120}}, {150, 120}, {}},
        {"border belongs to the widget", {200, 150}, {}, {100, 100}, {"w:BEGAN", "w:ENDED", "w:click"}},
    };
    Widget* w = box("w");
    log_.watch(w);
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        down(c.downAt);
        for (const Vec2& m : c.moves) move(m);
        up(c.upAt);
        EXPECT_EQ(log_.events, c.expected);
        EXPECT_FALSE(w->isHighlighted());
    }
}

TEST_F(WidgetTest, HighlightFollowsTheFingerWhileTheTouchLasts) {
    Widget* w = box("w");
    down({150, 120});
    EXPECT_TRUE(w->isHighlighted());
    move({300, 120});
    EXPECT_FALSE(w->isHighlighted());
    move({120, 130});
    EXPECT_TRUE(w->isHighlighted());
    dispatcher().dispatchTouchCancelled(0, {120, 130});
    EXPECT_FALSE(w->isHighlighted());
}

TEST_F(WidgetTest, CancelledTouchEndsAsCanceledWithoutClick) {
    Widget* w = box("w");
    log_.watch(w);
    down({150, 120});
    dispatcher().cancelAllTouches();
    EXPECT_EQ(log_.events, (Strings{"w:BEGAN", "w:CANCELED"}));
}

TEST_F(WidgetTest, WidgetsThatMayNotBeTouchedGetNothing) {
    struct Case {
        const char* what;
        void (*prepare)(Widget* w, Node* parent);
    };
    const Case cases[] = {
        {"invisible", [](Widget* w, Node*) { w->setVisible(false); }},
        {"ancestor invisible", [](Widget*, Node* parent) { parent->setVisible(false); }},
        {"touch disabled", [](Widget* w, Node*) { w->setTouchEnabled(false); }},
        {"not enabled", [](Widget* w, Node*) { w->setEnabled(false); }},
        {"removed from the scene", [](Widget* w, Node*) { w->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = show(Node::create());
        engine::RefPtr<Widget> w = box("w", parent);
        EventLog events;
        events.watch(w.get());
        c.prepare(w.get(), parent);
        tap({150, 120});
        EXPECT_TRUE(events.events.empty());
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, NotBrightIsOnlyALookAndStillTakesTouches) {
    Widget* w = box("w");
    log_.watch(w);
    w->setBright(false);
    tap({150, 120});
    EXPECT_EQ(log_.events, (Strings{"w:BEGAN", "w:ENDED", "w:click"}));
}

TEST_F(WidgetTest, SwallowingWidgetHidesTheTouchFromThePanelBelowItAndPassingOneDoesNot) {
    Layout* panel = show(Layout::create());
    panel->setName("panel");
    panel->setContentSize(Size(640, 1136));
    panel->setTouchEnabled(true);
    Widget* top = box("top");  // added after the panel: drawn over it, asked first
    EventLog events;
    events.watch(panel);
    events.watch(top);

    tap({150, 120});
    EXPECT_EQ(events.events, (Strings{"top:BEGAN", "top:ENDED", "top:click"}));

    events.clear();
    top->setSwallowTouches(false);
    tap({150, 120});
    EXPECT_EQ(events.events,
              (Strings{"top:BEGAN", "panel:BEGAN", "top:ENDED", "top:click", "panel:ENDED", "panel:click"}));

    events.clear();
    tap({400, 400});  // outside the top widget: only the panel
    EXPECT_EQ(events.events, (Strings{"panel:BEGAN", "panel:ENDED", "panel:click"}));
}

TEST_F(WidgetTest, HitTestFollowsEveryAncestorsTransform) {
    // A parent at (300, 300), scaled 2 and turned 90° clockwise: the child's
    // node-space (x, y) lands at (300 + 2y, 300 - 2x) in the world.
    Node* outer = show(Node::create());
    outer->setPosition(300, 300);
    outer->setScale(2.f);
    Node* inner = Node::create();
    inner->setRotation(90.f);
    outer->addChild(inner);
    Widget* w = Widget::create();
    w->setContentSize(Size(40, 10));  // in world: x 300..320, y 220..300
    inner->addChild(w);

    struct Case {
        Vec2 world;
        bool hit;
    };
    const Case cases[] = {
        {{310, 260}, true}, {{301, 221}, true}, {{319, 299}, true},
        {{330, 260}, false},  // past the child's height (10 × 2)
        {{310, 210}, false},  // past its width (40 × 2)
        {{290, 260}, false},  // before its origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        EXPECT_EQ(w->hitTest(c.world), c.hit);
    }
}

TEST_F(WidgetTest, ClippingPanelHidesTheRestOfAWidgetFromTouches) {
    Layout* window = show(Layout::create());
    window->setContentSize(Size(100, 100));
    window->setPosition(100, 100);
    window->setClippingEnabled(true);
    Widget* w = Widget::create();
    w->setName("w");
    w->setContentSize(Size(300, 50));  // sticks out of the panel on the right
    w->setPosition(0, 20);
    w->setTouchEnabled(true);
    window->addChild(w);
    log_.watch(w);

    EXPECT_TRUE(w->hitTest({150, 140}));
    EXPECT_FALSE(w->hitTest({250, 140}));
    tap({250, 140});
    EXPECT_TRUE(log_.events.empty());

    window->setClippingEnabled(false);
    EXPECT_TRUE(w->hitTest({250, 140}));
}

TEST_F(WidgetTest, CallbackMayRemoveItsOwnWidget) {
    Widget* w = box("w");
    bool called = false;
    w->addTouchEventListener([&](engine::Ref* sender, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        called = true;
        static_cast<Widget*>(sender)->removeFromParent();
    });
    tap({150, 120});
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap({150, 120});  // nothing left to touch
    frame();
}

TEST_F(WidgetTest, WidgetAddedAgainAfterCleanupStillTakesTouches) {
    engine::RefPtr<Widget> w = box("w");
    log_.watch(w.get());
    w->removeFromParent();  // cleanup removes its listener
    show(w.get());
    tap({150, 120});
    EXPECT_EQ(log_.events, (Strings{"w:BEGAN", "w:ENDED", "w:click"}));
}

TEST_F(WidgetTest, TouchOnOffSwitchesListening) {
    Widget* w = box("w");
    log_.watch(w);
    w->setTouchEnabled(false);
    tap({150, 120});
    EXPECT_TRUE(log_.events.empty());
    w->setTouchEnabled(true);
    tap({150, 120});
    EXPECT_EQ(log_.events.size(), 3u);
}

TEST_F(WidgetTest, CloneCopiesPropertiesAndWidgetChildrenButNotPlainNodesOrCallbacks) {
    Widget* model = Widget::create();
    model->setName("row");
    model->setTag(7);
    model->setActionTag(3);
    model->setContentSize(Size(100, 50));
    model->setPosition(10, 20);
    model->setAnchorPoint(Vec2(0.5f, 0.5f));
    model->setScale(2.f, 3.f);
    model->setRotation(45.f);
    model->setOpacity(100);
    model->setColor(engine::Color3B(1, 2, 3));
    model->setTouchEnabled(true);
    model->setSwallowTouches(false);
    model->setBright(false);
    Widget* child = Widget::create();
    child->setName("child");
    model->addChild(child, 5);
    model->addChild(Node::create());  // not a widget: not copied
    int calls = 0;
    model->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType) { ++calls; });

    Widget* copy = show(model->clone());
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getActionTag(), 3);
    EXPECT_EQ(copy->getContentSize(), Size(100, 50));
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3.f);
    EXPECT_FLOAT_EQ(copy->getRotation(), 45.f);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isSwallowTouches());
    EXPECT_FALSE(copy->isBright());
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildren()[0]->getName(), "child");
    EXPECT_EQ(copy->getChildren()[0]->getLocalZOrder(), 5);
    EXPECT_NE(copy->getChildren()[0], child);

    // The copy takes touches of its own, without the model's callback.
    tap({10, 20});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(model->getChildrenCount(), 2u);  // the model is untouched
}

}  // namespace
