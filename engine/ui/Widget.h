#pragma once
// The base of the UI widgets: a node that can take touches, knows whether it
// is enabled and bright, hit-tests in world space and can copy itself (a list
// view's rows are copies of a model widget).
//
// Touches. setTouchEnabled(true) registers one single-touch listener on this
// widget with scene-graph priority on the Director's EventDispatcher (so the
// front-most widget is asked first); false removes it. A touch is claimed
// when it begins inside the widget (hitTest) while the widget is enabled and
// touch-enabled; the dispatcher only offers touches to running widgets whose
// ancestors are all visible. The claimed touch's phases reach the callback
// given to addTouchEventListener as (sender, type):
//   BEGAN    the finger went down inside;
//   MOVED    the finger moved (wherever it is); the widget is highlighted
//            while the finger is inside;
//   ENDED    the finger lifted inside (a click: the click callback runs next);
//   CANCELED the finger lifted outside, the touch was cancelled, or a
//            scrolling ancestor took the touch over (see below).
// Swallowing (on by default) keeps a claimed touch from the listeners behind
// this widget; setSwallowTouches(false) lets them see it too.
//
// Touches travel up: each phase a widget receives is also offered, before its
// own callback runs, to every widget ancestor through interceptTouchEvent, so
// a scrolling list can scroll while the finger started on a button inside it.
// An ancestor that takes the gesture over calls cancelTouchFromParent() on the
// sender: the sender stops being highlighted and gets CANCELED at once, and
// no more callbacks for that touch (its later phases still travel up).
//
// Enabled and bright. A widget that is not enabled takes no touches (and a
// button shows its disabled picture). Bright is only a look: a widget that is
// not bright is drawn dimmed but still takes touches.
//
// Hit test: the world point is taken into this widget's node space through
// every ancestor's transform; it hits when it lies in the content rectangle,
// the widget and all its ancestors are visible, and every clipping ancestor
// (a Layout with clipping on) contains it too.
//
// Copies. clone() makes a new widget of the same class with the same
// properties (node geometry, identity, colour, touch and look settings and the
// class's own state) and copies of the widget children, recursively. Plain
// nodes that are not widgets and the callbacks are not copied.
//
// Ownership: as Node. Re-entrancy: the touch and click callbacks may remove or
// destroy this widget, change its touch settings or dispatch other events; the
// dispatcher keeps the widget and its listener alive during the call.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace engine

namespace engine::ui {

// Where a widget's picture comes from: the sprite-frame cache (PLIST) or a
// picture file found through FileUtils (LOCAL).
enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    // A plain widget: no picture, touches off.
    static Widget* create();
    ~Widget() override;
    bool init() override;

    // --- Touches -----------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether this widget offers its touches to its ancestors (default true).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }
    // One callback each; setting again replaces, an empty function removes.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // See the hit test above.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // Highlighted: a claimed finger is down inside this widget.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // Where the current (or last) touch began, last moved and ended (world).
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Called by a scrolling ancestor that takes over the sender's touch.
    void cancelTouchFromParent();

    // --- Enabled and bright -----------------------------------------------
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }

    // --- Identity -----------------------------------------------------------
    // A second integer for game code (a ring position, a shop id); -1 unset.
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }

    // --- Size -----------------------------------------------------------------
    // Widgets that show a picture or a text take its size while this is true
    // (the default for Button, ImageView, LoadingBar and the texts); false
    // keeps the size set with setContentSize and stretches the picture to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    // --- Copies ----------------------------------------------------------------
    // Autoreleased; see above.
    Widget* clone() const;

    // --- Life cycle --------------------------------------------------------------
    // Re-registers the touch listener if a cleanup removed it while touches
    // stayed enabled (a widget removed and added again keeps working).
    void onEnter() override;

    // Called by a descendant for each touch phase it gets (see above); the
    // base passes it on to the next widget ancestor.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    Widget();

    // Class-specific copy support: a new empty instance of the same class, the
    // class's own state, and the children.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // Look changes for subclasses (pictures per state).
    virtual void onPressStateChanged() {}
    virtual void onBrightOrEnabledChanged() {}

    // Touch phases; subclasses that scroll override and call the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Sends the phase to the ancestors, then to the callbacks.
    void propagateTouch(TouchEventType type, Touch* touch);
    void fireTouchEvent(TouchEventType type);

    // True while the current touch was taken over by an ancestor.
    bool touchTakenByParent() const { return takenByParent_; }

    // Whether the state that shows the "normal" look applies: bright and enabled.
    bool showsNormalLook() const { return bright_ && enabled_; }

private:
    void registerTouchListener();
    void unregisterTouchListener();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool takenByParent_ = false;
    bool ignoreSize_ = false;
    int actionTag_ = -1;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine::ui
