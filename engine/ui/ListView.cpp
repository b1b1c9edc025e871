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

bool ListView::init() { return ScrollView::init(); }

void ListView::setItemModel(Widget* model) { model_ = model; }

void ListView::pushBackDefaultItem() { insertDefaultItem(items_.size()); }

void ListView::insertDefaultItem(size_t index) {
    if (!model_) {
        logf(LogLevel::Warning, "ListView '%s': no item model to copy", getName().c_str());
        return;
    }
    if (Widget* copy = model_->clone()) insertCustomItem(copy, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Widget* item, size_t index) {
    if (!item) return;
    insertItem(item, index, item->getLocalZOrder());
}

void ListView::insertItem(Node* child, size_t index, int localZOrder) {
    auto* item = dynamic_cast<Widget*>(child);
    if (!item) {
        // Decoration inside the list: shown, but not an item.
        ScrollView::addChild(child, localZOrder);
        return;
    }
    if (item->getParent()) {
        logf(LogLevel::Error, "ListView '%s': %s already has a parent", getName().c_str(),
             item->getDescription().c_str());
        return;
    }
    ScrollView::addChild(item, localZOrder);
    items_.insert(items_.begin() + long(std::min(index, items_.size())), item);
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    ScrollView::removeChild(items_[index], true);  // innerChildRemoved drops it from items_
    doLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    const std::vector<Widget*> leaving = items_;
    for (Widget* item : leaving) ScrollView::removeChild(item, true);
    items_.clear();
    doLayout();
}

void ListView::innerChildRemoved(Node* child) {
    auto it = std::find(items_.begin(), items_.end(), child);
    if (it == items_.end()) return;
    items_.erase(it);
    doLayout();
}

Widget* ListView::getItem(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

long ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : long(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::doLayout() {
    // Items' boxes (their content size × scale), one after another.
    const bool vertical = getDirection() == Direction::VERTICAL;
    float length = 0.f;
    bool first = true;
    for (Widget* item : items_) {
        if (!item->isVisible()) continue;
        if (!first) length += margin_;
        first = false;
        const Size& s = item->getContentSize();
        length += vertical ? s.height * std::fabs(item->getScaleY()) : s.width * std::fabs(item->getScaleX());
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    const Size& inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0.f;  // top edge, or left edge
    first = true;
    for (Widget* item : items_) {
        if (!item->isVisible()) continue;
        if (!first) cursor += vertical ? -margin_ : margin_;
        first = false;
        const Size& s = item->getContentSize();
        const float w = s.width * std::fabs(item->getScaleX());
        const float h = s.height * std::fabs(item->getScaleY());
        const Vec2& a = item->getAnchorPoint();
        if (vertical) {
            item->setPosition(Vec2(a.x * w, cursor - h + a.y * h));
            cursor -= h;
        } else {
            item->setPosition(Vec2(cursor + a.x * w, a.y * h));
            cursor += w;
        }
    }
}

// --- Children are items --------------------------------------------------------------

void ListView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void ListView::addChild(Node* child, int localZOrder) { insertItem(child, items_.size(), localZOrder); }

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void ListView::removeChild(Node* child, bool cleanup) {
    ScrollView::removeChild(child, cleanup);
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    items_.clear();
    doLayout();
}

void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    doLayout();
    ScrollView::visit(renderer, parentToWorld);
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    if (getInnerContainer()) doLayout();
}

// --- Copies -------------------------------------------------------------------------------

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    margin_ = v->margin_;
    model_ = v->model_;
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ListView*>(model);
    if (!v) return;
    for (Widget* item : v->items_) {
        if (Widget* c = item->clone()) pushBackCustomItem(c);
    }
    setInnerContainerPosition(v->getInnerContainerPosition());
}

}  // namespace engine::ui
