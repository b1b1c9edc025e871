/*
 * Turns the dispatcher's touch phases into callbacks, highlighting and offers to ancestors, and
 * makes deep copies of widget trees. The registered listener leads to the virtual onTouch methods,
 * which offer a claimed phase to the ancestors first and then check takenByParent_, because
 * cancelTouchFromParent may have run inside that call. Registration follows touchEnabled_ through
 * its setter, onEnter and the destructor. A copy is built in three steps: an empty instance, its
 * properties, then its widget children.
 */
#include "engine/ui/Widget.h"

#include <cstdlib>
#include <typeinfo>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {

// The nearest ancestor that is a widget, skipping plain nodes.
Widget* widgetAncestor(const Node* node) {
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    }
    return nullptr;
}

}  // namespace

Widget::Widget() = default;

// The listener's lambdas hold a bare this, so it has to leave the dispatcher before the widget's
// memory goes.
Widget::~Widget() { unregisterTouchListener(); }

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

bool Widget::init() { return Node::init(); }

// --- Touches -------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else {
        unregisterTouchListener();
        if (highlighted_) setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::registerTouchListener() {
    // A listener that was taken out of the dispatcher elsewhere still sits in listener_, so
    // isRegistered decides, and such a leftover is replaced by a new one.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterTouchListener() {
    if (!listener_) return;
    if (listener_->isRegistered()) Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const Size& size = getContentSize();
    // With a content size of 100 x 40, a world point that converts to (120, 10) misses, while (99,
    // 39) goes on to the clipping test.
    if (!Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint))) return false;
    return isClippingParentContainsPoint(worldPoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // The walk starts at the parent, so a clipping layout is not tested against itself. One
    // ancestor that clips the point away gives false; with no clipping ancestor the answer is
    // true.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(p)) {
            if (!layout->isClippingEnabled()) continue;
            const Size& s = layout->getContentSize();
            if (!Rect(0.f, 0.f, s.width, s.height).containsPoint(layout->convertToNodeSpace(worldPoint))) return false;
        } else if (const auto* clip = dynamic_cast<const ClippingRectangleNode*>(p)) {
            // It checks the clipping nodes above it too, but not the clipping
            // panels, so the walk goes on.
            if (!clip->isInsideClip(worldPoint)) return false;
        }
    }
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::cancelTouchFromParent() {
    if (takenByParent_) return;
    // Set before the callback runs, so a second call from inside it returns at once and does not
    // send CANCELED again.
    takenByParent_ = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Cleared before the other checks, so a takeover in the last touch cannot silence this one.
    takenByParent_ = false;
    if (!enabled_ || !touchEnabled_) return false;
    touchBegan_ = touchMoved_ = touch->getLocation();
    if (!hitTest(touchBegan_)) return false;
    RefPtr<Widget> keep(this);
    // Highlighted before the ancestors are asked, so that one taking the touch over at once also
    // clears the highlight.
    setHighlighted(true);
    propagateTouch(TouchEventType::BEGAN, touch);
    if (!takenByParent_) fireTouchEvent(TouchEventType::BEGAN);
    // Claims the touch even if an ancestor has just taken it over: the later phases must still
    // arrive here to be passed up.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchMoved_ = touch->getLocation();
    propagateTouch(TouchEventType::MOVED, touch);
    if (takenByParent_) return;
    // A widget disabled in mid-touch loses its highlight but still gets MOVED; if it stays
    // disabled, lifting the finger gives CANCELED.
    setHighlighted(enabled_ && hitTest(touchMoved_));
    fireTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateTouch(TouchEventType::ENDED, touch);
    if (takenByParent_) return;
    // A click needs the finger to lift inside a widget that is still enabled.
    const bool inside = enabled_ && hitTest(touchEnded_);
    setHighlighted(false);
    if (inside) {
        fireTouchEvent(TouchEventType::ENDED);
        // The ENDED callback has already run, so it can swap or clear the click callback before
        // this test. Disabling the widget there does not stop the click, since inside was worked
        // out earlier. Calling a copy keeps the running function alive if it replaces itself.
        if (clickCallback_) {
            ClickCallback click = clickCallback_;
            click(this);
        }
    } else {
        fireTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keep(this);
    touchEnded_ = touch->getLocation();
    propagateTouch(TouchEventType::CANCELED, touch);
    if (takenByParent_) return;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::CANCELED);
}

void Widget::propagateTouch(TouchEventType type, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = widgetAncestor(this)) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender goes up unchanged, so an ancestor several levels up still knows which widget to
    // cancel. A widget with propagation off ends the climb here for its descendants' touches as
    // well as its own.
    if (!propagateTouches_) return;
    if (Widget* parent = widgetAncestor(this)) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may replace itself or free this widget's last owner.
    RefPtr<Widget> keep(this);
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

// --- Enabled and bright -----------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled && highlighted_) setHighlighted(false);
    onBrightOrEnabledChanged();
}

void Widget::setBright(bool bright) {
    if (bright == bright_) return;
    bright_ = bright;
    onBrightOrEnabledChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

// --- Copies --------------------------------------------------------------------------

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

// A subclass has to override this, or its clones come out as plain widgets.
Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) {
            // Each child's clone brings its own subtree; a child that yields no instance is left
            // out together with its subtree.
            if (Widget* c = w->clone()) addChild(c, w->getLocalZOrder());
        }
    }
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    actionTag_ = model->actionTag_;
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setLocalZOrder(model->getLocalZOrder());
    ignoreSize_ = model->ignoreSize_;
    copySpecialProperties(model);
    // Set after the class's own state, so the model's size replaces a size that
    // copySpecialProperties may have set.
    setContentSize(model->getContentSize());
    // Written directly instead of through the setters, so the hook at the end finds both flags in
    // place.
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    propagateTouches_ = model->propagateTouches_;
    setSwallowTouches(model->swallowTouches_);
    setTouchEnabled(model->touchEnabled_);
    onBrightOrEnabledChanged();
}

// --- Life cycle ------------------------------------------------------------------------

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_ && !(listener_ && listener_->isRegistered())) registerTouchListener();
}

}  // namespace engine::ui
