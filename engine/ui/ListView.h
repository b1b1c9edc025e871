#pragma once
// A scrolling list of items (widgets) laid out one after another: top to
// bottom (vertical, the default) or left to right (horizontal), `itemMargin`
// points apart, starting at the top (left) edge of the inner container.
// Hidden items take no room. Items keep their own x (vertical list) or y
// (horizontal list) alignment through their anchor: the item's box starts at
// the list's left (bottom) edge.
//
// The item model is a widget the list copies (Widget::clone) for
// pushBackDefaultItem and insertDefaultItem; the list retains it, so it may be
// an item of the list or a widget of the layout that is removed later.
// Without a model those two do nothing (and log a warning).
//
// Index order is the order of the items in the list; addChild appends an item
// like pushBackCustomItem. Positions are laid out again at once after every
// change of the items and before each draw (items that changed size or
// visibility move then).
//
// Ownership: the inner container owns the items; removed items are cleaned
// up and released. Re-entrancy: as ScrollView.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
public:
    static ListView* create();
    bool init() override;

    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_.get(); }

    void pushBackDefaultItem();
    // An index past the end appends.
    void insertDefaultItem(size_t index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    // Out-of-range indexes do nothing.
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();

    // nullptr when out of range.
    Widget* getItem(size_t index) const { return entryAt(index); }
    const std::vector<Widget*>& getItems() const { return entries(); }
    // The item's index, or -1.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }

    // Lays the items out now (done automatically, see above).
    void doLayout();

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void setContentSize(const Size& size) override;

protected:
    ListView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    // The items are the view's entries (ScrollView): laid out at each change.
    void entriesChanged() override { doLayout(); }

private:
    RefPtr<Widget> model_;
    float margin_ = 0.f;
};

}  // namespace engine::ui
