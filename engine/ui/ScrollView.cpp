/*
 * Moves an inner container behind a clipped view, and forwards children added to the view into
 * that container. Touches arrive either directly or through interceptTouchEvent from widgets
 * inside; both routes feed handlePress, handleMove and handleRelease, and one followed touch at a
 * time drives the drag. Moves made through this class end in setInnerContainerPosition, which
 * clamps them so that the container keeps covering the view. In entry mode an ordered list of
 * widgets is kept beside the container's children, and entriesChanged tells a subclass to lay them
 * out again.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
// Thickness of the scroll bar and its gap from the view's edge, in node units.
constexpr float kBarWidth = 6.f;
constexpr float kBarInset = 2.f;
}  // namespace

// The inner container: a panel that tells its view about children leaving it.
class ScrollViewInner : public Layout {
public:
    static ScrollViewInner* create(ScrollView* owner) {
        auto* l = new ScrollViewInner(owner);
        if (!l->init()) {
            delete l;
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    void removeChild(Node* child, bool cleanup) override {
        // Told before the base removes the child, because that removal may destroy it. The parent
        // check keeps a foreign node from touching the entries.
        if (owner_ && child && child->getParent() == this) owner_->innerChildRemoved(child);
        Layout::removeChild(child, cleanup);
    }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        // A copy, because each notice runs entriesChanged, a hook that may alter the child list
        // during the loop.
        const std::vector<Node*> leaving = getChildren();
        if (owner_) {
            for (Node* c : leaving) owner_->innerChildRemoved(c);
        }
        Layout::removeAllChildrenWithCleanup(cleanup);
    }

    // The view is going away; someone else may still hold this container.
    void forgetOwner() { owner_ = nullptr; }

private:
    explicit ScrollViewInner(ScrollView* owner) : owner_(owner) {}
    ScrollView* owner_;  // the view that owns this container, or nullptr
};

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ScrollView::~ScrollView() {
    // The container can outlive the view if someone retains it; its later removals must not call
    // back into a destroyed owner.
    if (inner_) static_cast<ScrollViewInner*>(inner_)->forgetOwner();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = ScrollViewInner::create(this);
    if (!inner_) return false;
    inner_->setName("__inner");
    // Qualified on purpose: this class's own addChild forwards to inner_ and would add the
    // container to itself.
    Node::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // The container starts at the view's size, so there is nothing to scroll until it grows.
    setInnerContainerSize(getContentSize());
    return true;
}

void ScrollView::setDirection(Direction direction) { direction_ = direction; }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Passing the container's present size again raises it to a larger view and clamps its
    // position to the new range. A smaller view leaves the container's size alone. inner_ is null
    // until init has created it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    // A container smaller than the view on either axis is enlarged to it, which keeps the lower
    // scroll limit at or below 0.
    const Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(grown);
    // Keep the top edge where it was: the container grows downwards.
    Vec2 p = inner_->getPosition();
    // With a view 300 high, growing the container from 300 to 1000 moves y from 0 to -700, so the
    // same top edge stays in view.
    p.y -= grown.height - old.height;
    setInnerContainerPosition(p);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    // The lowest allowed position on each axis; the highest is 0. A view 200 wide over a container
    // 500 wide gives x from -300 to 0. An axis without overflow gives 0 for both, so the container
    // cannot move there.
    return Vec2(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    const Vec2 lo = minInnerPosition();
    inner_->setPosition(Vec2(std::clamp(position.x, lo.x, 0.f), std::clamp(position.y, lo.y, 0.f)));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// The container's top meets the view's top at the lowest y, and its bottom meets the view's bottom
// at 0.
void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(inner_->getPositionX(), minInnerPosition().y)); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(inner_->getPositionX(), 0.f)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0.f, inner_->getPositionY())); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(minInnerPosition().x, inner_->getPositionY())); }

void ScrollView::scrollBy(const Vec2& offset) {
    Vec2 p = inner_->getPosition();
    // Just the axis of the direction moves; the other part of the offset is dropped.
    if (direction_ == Direction::VERTICAL) {
        p.y += offset.y;
    } else {
        p.x += offset.x;
    }
    setInnerContainerPosition(p);
}

// --- Children ---------------------------------------------------------------------

void ScrollView::addChild(Node* child) {
    if (keepsEntries_) {
        // The null check is needed here because the z order is read before insertEntry can make
        // its own check.
        if (child) insertEntry(child, entries_.size(), child->getLocalZOrder());
    } else {
        inner_->addChild(child);
    }
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (keepsEntries_) {
        insertEntry(child, entries_.size(), localZOrder);
    } else {
        inner_->addChild(child, localZOrder);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (keepsEntries_) {
        // Set before the insert, so that the tag is already there when entriesChanged runs.
        if (child) child->setTag(tag);
        insertEntry(child, entries_.size(), localZOrder);
    } else {
        inner_->addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (keepsEntries_) {
        if (child) child->setName(name);
        insertEntry(child, entries_.size(), localZOrder);
    } else {
        inner_->addChild(child, localZOrder, name);
    }
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The inner container itself cannot be removed this way; the other methods use inner_ without
    // checking it.
    if (!child || child == inner_) return;
    if (child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);  // drops the entries one by one
    entries_.clear();
    // The removals above report one by one; this call also covers a view that had no entries.
    if (keepsEntries_) entriesChanged();
}

// --- Entries ----------------------------------------------------------------------

void ScrollView::insertEntry(Node* child, size_t index, int localZOrder) {
    if (!child) return;
    auto* entry = dynamic_cast<Widget*>(child);
    if (!entry) {
        inner_->addChild(child, localZOrder);  // decoration inside the view: shown, but not an entry
        return;
    }
    // A widget that already has a parent is refused with a log line and stays where it is.
    if (entry->getParent()) {
        logf(LogLevel::Error, "%s: %s already has a parent", getDescription().c_str(),
             entry->getDescription().c_str());
        return;
    }
    // Added to the container before it enters the order, so entriesChanged finds the new entry
    // with its parent set.
    inner_->addChild(entry, localZOrder);
    // An index past the end appends: index 9 with three entries inserts at 3.
    entries_.insert(entries_.begin() + long(std::min(index, entries_.size())), entry);
    entriesChanged();
}

// The search limits removal to entries; null, decoration and widgets from elsewhere are ignored.
void ScrollView::removeEntry(Widget* entry) {
    // innerChildRemoved drops it from the order.
    if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) inner_->removeChild(entry, true);
}

void ScrollView::removeAllEntries() {
    // A copy, because each removal erases its entry from entries_ through innerChildRemoved.
    // Decoration stays in the container.
    const std::vector<Widget*> leaving = entries_;
    for (Widget* entry : leaving) inner_->removeChild(entry, true);
    entries_.clear();
    entriesChanged();
}

void ScrollView::innerChildRemoved(Node* child) {
    auto it = std::find(entries_.begin(), entries_.end(), child);
    // Decoration leaves without a notice, as it has no place in the order.
    if (it == entries_.end()) return;
    entries_.erase(it);
    entriesChanged();  // the entries after it move up one place
}

// --- Gestures ----------------------------------------------------------------------

void ScrollView::beginGesture(Touch* touch) {
    // A repeated press of the followed touch changes nothing. Another touch takes the gesture over
    // and restarts it from its own point.
    if (follows(touch)) return;
    touch_ = touch;
    handlePress(touch->getLocation());
}

void ScrollView::handlePress(const Vec2& worldPoint) {
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = worldPoint;
}

void ScrollView::handleMove(const Vec2& worldPoint, const Vec2& worldDelta, Widget* sender) {
    if (!pressed_) return;
    if (!dragging_) {
        const Vec2 moved = worldPoint - pressPoint_;
        const float along = direction_ == Direction::VERTICAL ? moved.y : moved.x;
        // Measured from the press point along the scroll axis alone, so a sideways move in a
        // vertical view starts no drag however long it is.
        if (std::fabs(along) <= kDragThreshold) return;
        dragging_ = true;
        // The widget under the finger loses its touch once the drag begins, so one gesture does
        // not both scroll and press it.
        if (sender && sender != this) sender->cancelTouchFromParent();
    }
    // The finger's move in this view's space (its scale and rotation undone).
    const Vec2 local = convertToNodeSpace(worldPoint) - convertToNodeSpace(worldPoint - worldDelta);
    // Just the latest step is applied: the distance used up in reaching the threshold is not made
    // up, so the container does not jump when the drag starts.
    scrollBy(local);
}

// Cancelled touches end here as well as released ones, so a subclass that settles the container
// does so in both cases.
void ScrollView::handleRelease(const Vec2&) {
    pressed_ = false;
    dragging_ = false;
    touch_.reset();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch already followed through a widget inside is not claimed twice.
    if (follows(touch)) return false;
    // If the base refuses the touch, no gesture begins and the followed touch stays as it was.
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginGesture(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // Handlers run by the base may release the view; this reference keeps it alive until the
    // gesture has been updated.
    RefPtr<Widget> keep(this);
    Layout::onTouchMoved(touch, event);
    // Asked after the base call, since a handler there may have changed which touch is followed.
    if (follows(touch)) handleMove(touch->getLocation(), touch->getDelta(), this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    Layout::onTouchEnded(touch, event);
    if (follows(touch)) handleRelease(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Widget> keep(this);
    Layout::onTouchCancelled(touch, event);
    if (follows(touch)) handleRelease(touch->getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<Widget> keep(this);
    switch (type) {
        case TouchEventType::BEGAN:
            // A view switched off does not scroll, wherever the finger starts.
            if (isTouchEnabled() && isEnabled()) beginGesture(touch);
            break;
        // Just the start of a touch checks whether the view is enabled; a drag under way is
        // followed to its end even if the view is switched off meanwhile.
        case TouchEventType::MOVED:
            if (follows(touch)) handleMove(touch->getLocation(), touch->getDelta(), sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (follows(touch)) handleRelease(touch->getLocation());
            break;
    }
    // Passed on in every case, whether or not this view followed the touch.
    Layout::interceptTouchEvent(type, sender, touch);
}

// --- Drawing and copies -----------------------------------------------------------------

void ScrollView::drawOverChildren(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!scrollBar_) return;
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    const Vec2& p = inner_->getPosition();
    Rect bar;
    if (direction_ == Direction::VERTICAL) {
        // No bar when the content fits. The zero check matters for a view without height, which
        // has no room for one.
        if (in.height <= view.height || view.height <= 0.f) return;
        // The bar takes the share of the view that the view takes of the container. With view 200
        // and container 800 it is 50 long; at the top, p.y = -600 puts it at y 150, ending at 200.
        const float h = view.height * view.height / in.height;
        // The inner container's visible window starts -p.y above its bottom.
        const float y = -p.y / in.height * view.height;
        bar = Rect(view.width - kBarWidth - kBarInset, y, kBarWidth, h);
    } else {
        if (in.width <= view.width || view.width <= 0.f) return;
        const float w = view.width * view.width / in.width;
        const float x = -p.x / in.width * view.width;
        bar = Rect(x, kBarInset, w, kBarWidth);
    }
    SpriteQuad q;
    q.node = this;
    q.quad = bar;
    q.nodeToWorld = nodeToWorld;
    // The bar's alpha of 160 is scaled by the view's displayed opacity, so it fades along with the
    // view.
    q.color = Color4B(128, 128, 128, mulByte(getDisplayedOpacity(), 160));
    renderer.drawQuad(q);
}

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    // The container's size and position are left to copyClonedWidgetChildren, which restores them
    // after the children.
    direction_ = v->direction_;
    scrollBar_ = v->scrollBar_;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    for (Node* child : v->inner_->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child)) {
            // Added through addChild, so a view in entry mode records the clones as entries too.
            // Children that are not widgets are not copied.
            if (Widget* c = w->clone()) addChild(c, w->getLocalZOrder());
        }
    }
    // The order matters: the position is clamped to a range made from both sizes, so it would be
    // cut to 0 while the container was no larger than the view.
    setContentSize(v->getContentSize());
    setInnerContainerSize(v->getInnerContainerSize());
    setInnerContainerPosition(v->getInnerContainerPosition());
}

}  // namespace engine::ui
