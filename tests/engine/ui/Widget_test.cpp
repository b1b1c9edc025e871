// The widget base: touch phases and clicks, who gets touches (hidden, not
// touch-enabled, disabled), swallowing, hit tests through nested transforms
// and clipping panels, and copies.
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

namespace {

using engine::Node;
using engine::ui::Button;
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

TEST_F(WidgetTest, FingerSlidingFromOneButtonOntoAnotherStaysWithTheFirst) {
    // Two buttons side by side: a press on A that slides onto B and lifts
    // there must neither light B up nor click either of them.
    auto* a = show(Button::create("btn_normal.png"));  // 100 × 40
    a->setName("A");
    a->setPosition(100, 100);
    auto* b = show(Button::create("btn_normal.png"));
    b->setName("B");
    b->setPosition(200, 100);
    log_.watch(a);
    log_.watch(b);

    down({150, 120});
    move({250, 120});
    EXPECT_FALSE(a->isHighlighted());
    EXPECT_FALSE(b->isHighlighted());
    up({250, 120});
    EXPECT_EQ(log_.events, (Strings{"A:BEGAN", "A:MOVED", "A:CANCELED"}));
}

TEST_F(WidgetTest, RingListenerFollowsADragAcrossTheLetterButtons) {
    // A letter ring as a word game builds it: a panel holding a ring layout
    // of image buttons, the layout's own touch off, and a touch listener on
    // the panel that does not swallow; the finger goes down on one letter and
    // slides over the others. Whether the panel's own widget touch handling
    // is on (letting touches through) or off, the listener must see every
    // phase, and each phase must find the letter under the finger.
    const char* const ringJson = R"({"version": 1, "root":
      {"type": "Panel", "name": "Panel_Ring", "size": [400, 400], "children": [
        {"type": "ImageView", "name": "ImgOperate1", "pos": [200, 332], "size": [120, 120], "anchor": [0.5, 0.5]},
        {"type": "ImageView", "name": "ImgOperate2", "pos": [314, 134], "size": [120, 120], "anchor": [0.5, 0.5]},
        {"type": "ImageView", "name": "ImgOperate3", "pos": [86, 134], "size": [120, 120], "anchor": [0.5, 0.5]}]}})";
    // Letter centres in the world with the panel at (120, 200).
    const Vec2 letter1(320, 532), letter2(434, 334), letter3(206, 334);

    for (bool ownTouch : {true, false}) {
        SCOPED_TRACE(ownTouch ? "panel's own touch on" : "panel's own touch off");
        Layout* panel = show(Layout::create());
        panel->setName("panelOperate");
        panel->setContentSize(Size(400, 400));
        panel->setPosition(120, 200);
        Widget* ring = engine::ui::LayoutReader::createFromString(ringJson, "ring");
        ASSERT_NE(ring, nullptr);
        ring->setTouchEnabled(false);
        panel->addChild(ring);
        // A button elsewhere on the screen, drawn over the ring's panel.
        show(Button::create("btn_normal.png"))->setPosition(0, 0);

        Strings seen;
        auto letterAt = [&](engine::Touch* t) -> std::string {
            const Vec2 p = t->getLocation() - panel->convertToWorldSpace(Vec2());
            for (int i = 1; i <= 3; ++i) {
                Widget* b = engine::ui::Helper::seekWidgetByName(panel, "ImgOperate" + std::to_string(i));
                if (b && b->getBoundingBox().containsPoint(p)) return std::to_string(i);
            }
            return "-";
        };
        panel->setTouchEnabled(true);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            seen.push_back("began:" + letterAt(t));
            return true;
        };
        listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) { seen.push_back("moved:" + letterAt(t)); };
        listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) { seen.push_back("ended:" + letterAt(t)); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, panel);
        panel->setSwallowTouches(false);
        if (!ownTouch) panel->setTouchEnabled(false);

        down(letter1);
        move((letter1 + letter2) * 0.5f);
        move(letter2);
        move(letter3);
        move(letter2);
        up(letter2);
        EXPECT_EQ(seen, (Strings{"began:1", "moved:-", "moved:2", "moved:3", "moved:2", "ended:2"}));

        seen.clear();
        drag({500, 150}, letter3, 1);  // begins beside the letters, slides onto one
        EXPECT_EQ(seen, (Strings{"began:-", "moved:3", "ended:3"}));
        scene->removeAllChildren();
    }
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

    // A clipping node between the panel and the widget does not hide the
    // panel's clipping (a reel window inside a dialog).
    window->setClippingEnabled(true);
    w->retain();
    w->removeFromParentAndCleanup(false);
    auto* reel = engine::ClippingRectangleNode::create(Rect(0, 0, 400, 100));
    window->addChild(reel);
    reel->addChild(w);
    w->release();
    EXPECT_TRUE(w->hitTest({150, 140}));
    EXPECT_FALSE(w->hitTest({250, 140}));
    reel->setClippingRegion(Rect(0, 0, 30, 100));
    EXPECT_FALSE(w->hitTest({150, 140}));  // and its own region still counts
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
