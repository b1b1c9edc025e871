#pragma once
// A clipping panel whose children sit in an inner container that the finger
// drags: the base of ListView and PageView.
//
// Children given to addChild go into the inner container (getInnerContainer);
// removeChild and removeAllChildren work on it too. The inner container is at
// least as large as the view; its position is kept so that the view never
// shows past its edges: x in [view width − inner width, 0], y in [view height −
// inner height, 0]. A resized container keeps its top-left corner where it
// was (so a new container, or a list that grows, shows its top).
//
// Dragging: a touch that begins inside the view (on the view itself or on a
// widget inside it, through Widget::interceptTouchEvent) scrolls the
// container along the direction once the finger has moved more than
// kDragThreshold points from where it began; from then on the touch belongs
// to the view: the widget under the finger gets CANCELED, not a click. There
// is no inertia: the container stops where the finger leaves it. A view whose
// touch is off (or that is not enabled) does not scroll, also not for a touch
// that begins on a widget inside it.
//
// The scroll bar (on by default) is a thin bar at the right edge (vertical) or
// bottom edge (horizontal) showing the visible part, drawn only while the
// content is larger than the view.
//
// Clipping is on by default. Touch-enabled by default.
//
// Entries (for subclasses: a list's items, a page view's pages). A view that
// calls keepEntries() in its init keeps its widget children in an order of
// its own: addChild appends a widget as an entry (a plain node is added as
// decoration, not an entry; a widget that already has a parent is refused
// with an error), an entry that leaves the inner container however it is
// removed (through the view, the container, or its own removeFromParent) is
// dropped from the order, and entriesChanged() runs after every change.
//
// Ownership and re-entrancy: as Layout. Scrolling moves the inner container
// only; callbacks of the children run as Widget describes.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollViewInner;

class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    static constexpr float kDragThreshold = 10.f;

    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Grows to at least the view's size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped as above.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    // Whether a drag is scrolling now.
    bool isScrolling() const { return dragging_; }

    // --- Children go to the inner container --------------------------------------
    using Node::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setContentSize(const Size& size) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void drawOverChildren(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Gesture hooks (the view's own touches and its descendants' alike).
    // Starts following `touch` (a newer touch replaces an older one).
    void beginGesture(Touch* touch);
    bool follows(const Touch* touch) const { return pressed_ && touch_.get() == touch; }
    virtual void handlePress(const Vec2& worldPoint);
    virtual void handleMove(const Vec2& worldPoint, const Vec2& worldDelta, Widget* sender);
    virtual void handleRelease(const Vec2& worldPoint);
    // Moves the container by `offset` (node space), clamped; used by drags.
    virtual void scrollBy(const Vec2& offset);

    // --- Entries (see above) ---------------------------------------------------
    void keepEntries() { keepsEntries_ = true; }
    const std::vector<Widget*>& entries() const { return entries_; }
    // nullptr when out of range.
    Widget* entryAt(size_t index) const { return index < entries_.size() ? entries_[index] : nullptr; }
    // An index past the end appends.
    void insertEntry(Node* child, size_t index, int localZOrder);
    // Entries only; anything else is left alone. The entry is cleaned up.
    void removeEntry(Widget* entry);
    void removeAllEntries();
    virtual void entriesChanged() {}

    // The allowed range of the container's position.
    Vec2 minInnerPosition() const;
    bool isDragging() const { return dragging_; }

private:
    friend class ScrollViewInner;
    // A child is about to leave the inner container.
    void innerChildRemoved(Node* child);

    Layout* inner_ = nullptr;  // a child of this view, retained by it
    Direction direction_ = Direction::VERTICAL;
    bool scrollBar_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    RefPtr<Touch> touch_;  // the touch being followed while pressed_ (retained, so never mistaken for a new one)
    Vec2 pressPoint_;
    bool keepsEntries_ = false;
    std::vector<Widget*> entries_;  // owned by the inner container
};

}  // namespace engine::ui
