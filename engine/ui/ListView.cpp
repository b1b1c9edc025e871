/*
 * Places the visible items of a scroll view edge to edge with a margin, and sizes the inner
 * container to their total length. The items are ScrollView's entries, and the index methods work
 * on that list. Changes to it come back through entriesChanged to doLayout, which also runs before
 * drawing and after a change of margin or view size. Cloning copies the settings and the items
 * separately.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine::ui {

ListView* ListView::create() {
    auto* v = new ListView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    keepEntries();
    return true;
}

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem() { insertDefaultItem(entries().size()); }

void ListView::insertDefaultItem(size_t index) {
    if (!model_) {
        logf(LogLevel::Warning, "ListView '%s': no item model to copy", getName().c_str());
        return;
    }
    // The list gets a clone, never the model itself, so the model can be used again. A null clone
    // adds nothing.
    if (Widget* copy = model_->clone()) insertCustomItem(copy, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, entries().size()); }

void ListView::insertCustomItem(Widget* item, size_t index) {
    if (item) insertEntry(item, index, item->getLocalZOrder());
}

void ListView::removeItem(size_t index) { removeEntry(entryAt(index)); }

void ListView::removeLastItem() {
    // Without this test size() - 1 would wrap on an empty list.
    if (!entries().empty()) removeItem(entries().size() - 1);
}

void ListView::removeAllItems() { removeAllEntries(); }

long ListView::getIndex(const Widget* item) const {
    const std::vector<Widget*>& items = entries();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : long(it - items.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::doLayout() {
    // Items' boxes (their content size × scale), one after another.
    const bool vertical = getDirection() == Direction::VERTICAL;
    // First pass: measure. Hidden items add neither length nor margin, and fabs keeps a mirrored
    // item (negative scale) from shrinking the total.
    float length = 0.f;
    bool first = true;
    for (Widget* item : entries()) {
        if (!item->isVisible()) continue;
        if (!first) length += margin_;
        first = false;
        const Size& s = item->getContentSize();
        length += vertical ? s.height * std::fabs(item->getScaleY()) : s.width * std::fabs(item->getScaleX());
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    // Read back because the second pass must start from the size the container really has, which
    // need not be the one asked for.
    const Size& inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0.f;  // top edge, or left edge
    first = true;
    for (Widget* item : entries()) {
        if (!item->isVisible()) continue;
        if (!first) cursor += vertical ? -margin_ : margin_;
        first = false;
        const Size& s = item->getContentSize();
        const float w = s.width * std::fabs(item->getScaleX());
        const float h = s.height * std::fabs(item->getScaleY());
        const Vec2& a = item->getAnchorPoint();
        if (vertical) {
            // The position is that of the anchor, hence a.y * h above the box's lower edge.
            // Heights 40 and 60, margin 10 and inner height 110 put items anchored at 0.5 at y 90
            // and 30.
            item->setPosition(Vec2(a.x * w, cursor - h + a.y * h));
            cursor -= h;
        } else {
            item->setPosition(Vec2(cursor + a.x * w, a.y * h));
            cursor += w;
        }
    }
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    doLayout();
    ScrollView::visit(renderer, parentToWorld);
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // A size may be set before the inner container exists; there is nothing to lay out then.
    if (getInnerContainer()) doLayout();
}

// --- Copies -------------------------------------------------------------------------------

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    margin_ = v->margin_;
    // Both lists share one model; it is not cloned.
    model_ = v->model_;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    for (Widget* item : v->entries()) {
        if (Widget* c = item->clone()) pushBackCustomItem(c);
    }
    // Last, because each added item lays the list out again and resizes the container.
    setInnerContainerPosition(v->getInnerContainerPosition());
}

}  // namespace engine::ui
