// List views: items copied from the model, insert and remove order, the
// vertical layout with its margin, scrolling by drag (also when the finger
// starts on a button of a row), the scroll bar switch and clipping of touches.
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace {

using namespace uitest;
using engine::RecordingRenderer;
using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::Layout;
using engine::ui::ListView;
using Strings = std::vector<std::string>;

// Gives each test a shown list with a row model but no rows yet; a test adds as many as it needs
// with fill(). The numbers expected in the tests follow from this geometry: the view's top edge is
// at world y 400, and each row starts 110 below the one before it.
class ListViewTest : public UiFixture {
protected:
    // A 200 × 300 list at (100, 100)-(300, 400); rows 200 × 100 with a button
    // "BtClick" at x 50..150, y 30..70 of the row; rows 10 apart.
    void SetUp() override {
        UiFixture::SetUp();
        list = show(ListView::create());
        list->setName("listView");
        list->setContentSize(Size(200, 300));
        list->setPosition(100, 100);
        list->setItemsMargin(10);
        Layout* row = Layout::create();
        row->setName("panelItem");
        row->setContentSize(Size(200, 100));
        Button* b = Button::create("btn_normal.png");
        b->setName("BtClick");
        // Centred on (100, 50), a button the size of its 100 × 40 picture covers x 50..150 and y
        // 30..70 of the row.
        b->setAnchorPoint(Vec2(0.5f, 0.5f));
        b->setPosition(100, 50);
        row->addChild(b);
        list->setItemModel(row);
    }
    // Tags the items 0, 1, ... in order of arrival.
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            list->pushBackDefaultItem();
            // The counter runs on between calls, so rows added by a later fill() don't repeat the
            // tag of an earlier one. This holds only while new items land at the back.
            list->getItems().back()->setTag(next++);
        }
    }
    std::vector<int> tags() const {
        std::vector<int> out;
        for (Widget* w : list->getItems()) out.push_back(w->getTag());
        return out;
    }
    // World y of an item's top edge.
    float topOf(size_t i) const {
        // The index must be valid: getItem() gives null past the end, and the next line
        // dereferences it.
        Widget* w = list->getItem(i);
        return w->convertToWorldSpace(Vec2(0, w->getContentSize().height)).y;
    }
    // The scene holds the list, not this pointer. A test that removes the list has to clear it.
    ListView* list = nullptr;
    int next = 0;
};

// Tags are given by hand after each insert, so the order of the tags shows where each copy landed.
// The trailing comments give the expected order after each step.
TEST_F(ListViewTest, DefaultItemsAreCopiesOfTheModelInInsertOrder) {
    fill(3);  // 0 1 2
    list->insertDefaultItem(1);
    list->getItem(1)->setTag(10);  // 0 10 1 2
    list->insertDefaultItem(0);
    list->getItem(0)->setTag(11);  // 11 0 10 1 2
    list->insertDefaultItem(99);   // past the end: appended
    list->getItems().back()->setTag(12);
    EXPECT_EQ(tags(), (std::vector<int>{11, 0, 10, 1, 2, 12}));
    for (Widget* item : list->getItems()) {
        // The model itself must stay out of the list, or filling a row would change every row
        // copied later.
        EXPECT_NE(item, list->getItemModel());
        EXPECT_EQ(item->getName(), "panelItem");
        EXPECT_NE(Helper::seek<Button>(item, "BtClick"), nullptr);
    }
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);

    list->removeItem(2);  // 10
    EXPECT_EQ(tags(), (std::vector<int>{11, 0, 1, 2, 12}));
    list->removeLastItem();
    list->removeItem(99);  // out of range: nothing
    EXPECT_EQ(tags(), (std::vector<int>{11, 0, 1, 2}));
    list->getItem(0)->removeFromParent();  // however an item leaves, the list forgets it
    EXPECT_EQ(tags(), (std::vector<int>{0, 1, 2}));
    // No frame() runs between the removal and this check, so the positions must be right without
    // waiting for a draw. The first row is back at 400, the next at 400 - 100 - 10 = 290.
    EXPECT_FLOAT_EQ(topOf(0), 400.f);  // and the rest move up at once
    EXPECT_FLOAT_EQ(topOf(1), 290.f);
    EXPECT_EQ(list->getItem(3), nullptr);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The item list and the container's children are two records of the same rows and must empty
    // together.
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    fill(1);  // the model survives clearing (it may have been an item itself)
    EXPECT_EQ(list->getItems().size(), 1u);
}

// Each widget gets values unlike its defaults, so a property that the copying forgets shows up as
// a mismatch. A new property that should survive copying needs a line in both halves of this test.
TEST_F(ListViewTest, DefaultItemsCopyEveryWidgetOfTheRowWithItsLook) {
    // A row as the shop and activity lists fill them: a panel with a
    // background, a button, texts, a picture, a progress bar and a field.
    useTestData();
    using namespace engine::ui;
    Layout* row = Layout::create();
    row->setName("panelItem");
    row->setContentSize(Size(200, 100));
    row->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    row->setBackGroundColor(engine::Color3B(10, 20, 30));
    row->setBackGroundColorOpacity(99);
    row->setBackGroundImage("icon.png", TextureResType::PLIST);
    row->setClippingEnabled(true);
    Button* bt = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png", TextureResType::PLIST);
    bt->setName("BtClick");
    bt->setTitleText("$ 0.99");
    bt->setTitleFontSize(24);
    bt->setTitleColor(engine::Color3B(1, 2, 3));
    bt->setActionTag(8);
    // Disabled on purpose: the copy has to carry the state as well as the three pictures, which is
    // why it is expected to show btn_disabled.png below.
    bt->setEnabled(false);
    row->addChild(bt);
    Text* label = Text::create("Coins", "", 22);
    label->setName("lbNum");
    label->setTextColor(engine::Color4B(231, 189, 75, 255));
    label->enableShadow(engine::Color4B(147, 45, 34, 255), Size(2, -2));
    label->setTextAreaSize(Size(120, 30));
    label->setTextHorizontalAlignment(engine::TextHAlignment::RIGHT);
    row->addChild(label);
    ImageView* icon = ImageView::create("icon.png", TextureResType::PLIST);
    icon->setName("ImgIcon");
    // Lets the 80 × 60 size hold instead of the picture's own; the copy must take over this switch
    // too, or its size would fall back.
    icon->ignoreContentAdaptWithSize(false);
    icon->setContentSize(Size(80, 60));
    icon->setVisible(false);
    row->addChild(icon);
    LoadingBar* bar = LoadingBar::create("bar.png", 40);
    bar->setName("Progress");
    bar->setDirection(LoadingBar::Direction::RIGHT);
    row->addChild(bar);
    TextBMFont* digits = TextBMFont::create("12", "digits.fnt");
    digits->setName("BMFNum");
    row->addChild(digits);
    TextField* field = TextField::create("name", "", 20);
    field->setName("tfName");
    field->setMaxLength(3);
    field->setMaxLengthEnabled(true);
    // Exactly as long as the limit of 3, so the text passes uncut both here and in the copy.
    field->setString("abc");
    row->addChild(field);
    list->setItemModel(row);

    list->pushBackDefaultItem();
    Widget* item = list->getItem(0);
    ASSERT_NE(item, nullptr);
    // The copy must have the model's real type; a plain Widget with the same children would fail
    // here.
    auto* r = dynamic_cast<Layout*>(item);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(r->getBackGroundColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(r->getBackGroundColorOpacity(), 99);
    EXPECT_EQ(r->getBackGroundImageName(), "icon.png");
    EXPECT_TRUE(r->isClippingEnabled());

    auto* b = Helper::seek<Button>(item, "BtClick");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, bt);
    EXPECT_EQ(b->getPressedTextureName(), "btn_pressed.png");
    EXPECT_EQ(b->getShownTextureName(), "btn_disabled.png");
    EXPECT_EQ(b->getTitleText(), "$ 0.99");
    EXPECT_FLOAT_EQ(b->getTitleFontSize(), 24.f);
    EXPECT_EQ(b->getTitleColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(b->getActionTag(), 8);
    EXPECT_FALSE(b->isEnabled());

    auto* t = Helper::seek<Text>(item, "lbNum");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getString(), "Coins");
    EXPECT_FLOAT_EQ(t->getFontSize(), 22.f);
    EXPECT_EQ(t->getTextColor(), engine::Color4B(231, 189, 75, 255));
    EXPECT_TRUE(t->isShadowEnabled());
    EXPECT_EQ(t->getShadowColor(), engine::Color4B(147, 45, 34, 255));
    EXPECT_EQ(t->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(t->getTextAreaSize(), Size(120, 30));
    // The size follows the text area of 120 × 30, not the extent of the word.
    EXPECT_EQ(t->getContentSize(), Size(120, 30));
    EXPECT_EQ(t->getTextHorizontalAlignment(), engine::TextHAlignment::RIGHT);

    auto* i = Helper::seek<ImageView>(item, "ImgIcon");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->getTextureName(), "icon.png");
    EXPECT_EQ(i->getContentSize(), Size(80, 60));
    EXPECT_FALSE(i->isVisible());

    auto* p = Helper::seek<LoadingBar>(item, "Progress");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTextureName(), "bar.png");
    EXPECT_FLOAT_EQ(p->getPercent(), 40.f);
    EXPECT_EQ(p->getDirection(), LoadingBar::Direction::RIGHT);
    // No size was set on the bar, so this is the size of its picture.
    EXPECT_EQ(p->getContentSize(), Size(200, 20));

    auto* d = Helper::seek<TextBMFont>(item, "BMFNum");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getFntFile(), digits->getFntFile());
    EXPECT_EQ(d->getString(), "12");
    EXPECT_EQ(d->getContentSize(), digits->getContentSize());

    auto* f = Helper::seek<TextField>(item, "tfName");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getString(), "abc");
    EXPECT_EQ(f->getPlaceHolder(), "name");
    EXPECT_TRUE(f->isMaxLengthEnabled());
    EXPECT_EQ(f->getMaxLength(), 3);

    // Filling the copy leaves the model as it was.
    b->setTitleText("$ 4.99");
    t->setString("500");
    EXPECT_EQ(bt->getTitleText(), "$ 0.99");
    EXPECT_EQ(label->getString(), "Coins");
}

// The entries of these widgets sit in an inner container, not directly under the widget, so
// copying them takes more than copying plain children: they must also be registered again as items
// or pages of the copy.
TEST_F(ListViewTest, ListsAndPagesInsideARowAreCopiedWithTheirEntries) {
    using namespace engine::ui;
    Layout* row = Layout::create();
    row->setContentSize(Size(200, 100));
    ListView* inner = ListView::create();
    inner->setName("innerList");
    inner->setContentSize(Size(100, 50));
    inner->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    inner->setItemsMargin(4);
    inner->setScrollBarEnabled(false);
    for (int k = 0; k < 3; ++k) {
        Widget* cell = Widget::create();
        cell->setContentSize(Size(40, 50));
        cell->setTag(k);
        inner->pushBackCustomItem(cell);
    }
    row->addChild(inner);
    PageView* pages = PageView::create();
    pages->setName("pages");
    pages->setContentSize(Size(100, 50));
    for (int k = 0; k < 2; ++k) pages->addPage(Layout::create());
    // Page 1 rather than 0, so that a copy which forgets the current page can be told from a right
    // one.
    pages->setCurrentPageIndex(1);
    row->addChild(pages);
    list->setItemModel(row);

    list->pushBackDefaultItem();
    auto* l = Helper::seek<ListView>(list->getItem(0), "innerList");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getItems().size(), 3u);
    EXPECT_EQ(l->getItem(2)->getTag(), 2);
    // Equal tags but different objects: the entries are copied, not shared with or taken from the
    // model.
    EXPECT_NE(l->getItem(2), inner->getItem(2));
    EXPECT_EQ(l->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(l->getItemsMargin(), 4.f);
    EXPECT_FALSE(l->isScrollBarEnabled());
    // Three cells of 40 and two margins of 4 make 128; the height is the list's own 50.
    EXPECT_EQ(l->getInnerContainerSize(), Size(128, 50));
    auto* pv = Helper::seek<PageView>(list->getItem(0), "pages");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->getPageCount(), 2u);
    EXPECT_EQ(pv->getCurrentPageIndex(), 1u);
    // Page 1 is shown by moving the container one page width, 100, to the left.
    EXPECT_FLOAT_EQ(pv->getInnerContainerPosition().x, -100.f);
}

TEST_F(ListViewTest, ModelThatWasAnItemSurvivesRemoveAll) {
    Layout* row = Layout::create();
    row->setName("panelItem");
    row->setContentSize(Size(200, 50));
    list->pushBackCustomItem(row);
    // The row is now both an item and the model. Clearing the items drops it from the container,
    // so the model must not depend on being a child to stay alive.
    list->setItemModel(row);
    list->removeAllItems();
    list->pushBackDefaultItem();
    ASSERT_EQ(list->getItems().size(), 1u);
    // The height of 50 tells this model from the fixture's, which is 100 high.
    EXPECT_EQ(list->getItem(0)->getContentSize(), Size(200, 50));
}

TEST_F(ListViewTest, InnerContainerKeptPastItsListStaysUsable) {
    fill(2);
    // This reference keeps the container alive after its list is gone. Since a list notices when
    // children leave its container, the link back to the list has to be cut when the list dies.
    engine::RefPtr<Layout> inner(list->getInnerContainer());
    list->removeFromParent();
    // Cleared before the frame that frees the list, so the fixture is not left with a dangling
    // pointer.
    list = nullptr;
    frame();  // the list is freed
    inner->removeAllChildren();  // must not reach the freed list
    EXPECT_EQ(inner->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, AnItemThatBelongsElsewhereIsRefusedNamingListAndItem) {
    Layout* other = show(Layout::create());
    Widget* row = Widget::create();
    row->setName("rowA");
    other->addChild(row);
    // Both ways in are tried, the list's own call and the general addChild(). Each must refuse
    // before touching anything, so the row stays with its first parent.
    list->pushBackCustomItem(row);
    list->addChild(row);
    expectProblem("ListView 'listView': Widget 'rowA' already has a parent");
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(row->getParent(), other);
}

// Clearing the model with null is allowed; only asking for a default item afterwards is reported,
// under the list's name.
TEST_F(ListViewTest, WithoutAModelDefaultItemsWarnAndAddNothing) {
    list->setItemModel(nullptr);
    list->pushBackDefaultItem();
    expectProblem("listView");
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(ListViewTest, ItemsStackFromTheTopWithTheMarginAndHiddenOnesTakeNoRoom) {
    fill(3);  // 3 × 100 + 2 × 10 = 320, taller than the view
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 320));
    EXPECT_FLOAT_EQ(topOf(0), 400.f);  // the view's top edge
    EXPECT_FLOAT_EQ(topOf(1), 290.f);
    EXPECT_FLOAT_EQ(topOf(2), 180.f);

    list->getItem(1)->setVisible(false);
    frame();  // laid out again before drawing
    EXPECT_FLOAT_EQ(topOf(0), 400.f);
    // With the middle row hidden, its 100 and one margin go, and the last row moves up by 110 from
    // 180 to 290.
    EXPECT_FLOAT_EQ(topOf(2), 290.f);

    // A short list still starts at the top.
    list->removeAllItems();
    fill(1);
    // The container is never smaller than the view: one row needs 100, yet the height stays 300.
    // That keeps the row at the top instead of the bottom.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    EXPECT_FLOAT_EQ(topOf(0), 400.f);
}

TEST_F(ListViewTest, HorizontalListRunsLeftToRight) {
    list->setDirection(ListView::Direction::HORIZONTAL);
    fill(2);
    const float left0 = list->getItem(0)->convertToWorldSpace(Vec2()).x;
    const float left1 = list->getItem(1)->convertToWorldSpace(Vec2()).x;
    EXPECT_FLOAT_EQ(left0, 100.f);
    // The second row starts after the first and one margin: 100 + 200 + 10 = 310. The container is
    // 2 × 200 + 10 = 410 wide.
    EXPECT_FLOAT_EQ(left1, 310.f);
    EXPECT_EQ(list->getInnerContainerSize(), Size(410, 300));
}

TEST_F(ListViewTest, DragScrollsWithinTheContent) {
    fill(5);  // 540 tall: the container moves between y -240 (top shown) and 0
    // Five rows and four margins make 540, and 300 - 540 = -240 lines the container's top up with
    // the view's.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.f);
    down({110, 200});  // on a row, beside its button
    move({110, 250});
    // The whole 50 of the move counts; the threshold that starts a scroll is not taken off it.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -190.f);
    move({110, 280});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -160.f);
    up({110, 280});
    drag({110, 380}, {110, 110});  // down past the top: stops there
    // From -160 a move of 270 down would reach -430, which is held at -240.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.f);
    drag({110, 110}, {110, 390}, 2);
    drag({110, 110}, {110, 390}, 2);  // up past the bottom: stops there
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
}

TEST_F(ListViewTest, SmallMovesDoNotScroll) {
    fill(5);
    drag({110, 200}, {110, 209});
    // Nine points stay under the distance that turns a touch into a drag.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.f);
}

TEST_F(ListViewTest, DragStartedOnARowButtonScrollsAndCancelsTheButton) {
    fill(5);
    auto* button = Helper::seek<Button>(list->getItem(0), "BtClick");  // world (150..250, 330..370)
    // Every copy's button is called BtClick and the log writes names, so this one is renamed to
    // make its events recognisable.
    button->setName("BtClick0");
    EventLog events;
    events.watch(button);

    tap({200, 350});
    EXPECT_EQ(events.events, (Strings{"BtClick0:BEGAN", "BtClick0:ENDED", "BtClick0:click"}));

    events.clear();
    down({200, 350});
    move({200, 352});  // within the threshold: still the button's
    move({200, 380});  // the list takes over
    up({200, 380});
    // The button sees the small move, then CANCELED in place of ENDED, and no click follows. A
    // row's action must not fire at the end of a scroll.
    EXPECT_EQ(events.events, (Strings{"BtClick0:BEGAN", "BtClick0:MOVED", "BtClick0:CANCELED"}));
    // 28 is 380 - 352: the list scrolls by the move that takes the touch over, not by the 30 since
    // the finger went down.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.f + 28.f);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ListViewTest, ListSwitchedOffDoesNotScrollFromItsRowsEither) {
    fill(5);
    for (bool touchOff : {true, false}) {
        SCOPED_TRACE(touchOff ? "touch off" : "not enabled");
        // Going to the bottom and back to the top puts both passes at the same start, whatever the
        // one before did.
        list->jumpToBottom();
        list->jumpToTop();
        const float top = list->getInnerContainerPosition().y;
        if (touchOff) {
            list->setTouchEnabled(false);
        } else {
            // Touch is switched on again so that the second pass tests the enabled flag alone. It
            // also leaves touch on for the check after the loop.
            list->setTouchEnabled(true);
            list->setEnabled(false);
        }
        drag({200, 350}, {200, 390}, 4);  // starts on the first row's button
        drag({120, 350}, {120, 390}, 4);  // starts beside it, on the row
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top);
    }
    list->setEnabled(true);
    drag({200, 350}, {200, 390}, 4);
    EXPECT_GT(list->getInnerContainerPosition().y, -240.f);  // switched on again: it scrolls
}

TEST_F(ListViewTest, ButtonThatLetsTouchesThroughDoesNotMakeTheListScrollTwice) {
    fill(5);
    auto* button = Helper::seek<Button>(list->getItem(0), "BtClick");
    button->setSwallowTouches(false);  // the list's own listener sees the touch too
    down({200, 350});
    move({200, 380});
    move({200, 390});
    up({200, 390});
    // 40 is 390 - 350. Counting each move once through the button and once through the list's own
    // listener would give 80.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -240.f + 40.f);
}

TEST_F(ListViewTest, RowsScrolledOutOfTheViewCannotBeTouched) {
    fill(5);
    auto* last = Helper::seek<Button>(list->getItem(4), "BtClick");
    EventLog events;
    last->setName("last");
    events.watch(last);
    // The button's middle in its own space. The last row's bottom is at world y 100 - 240 = -140,
    // so this point is at -140 + 30 + 20 = -90.
    const Vec2 centre = last->convertToWorldSpace(Vec2(50, 20));
    ASSERT_LT(centre.y, 100.f);  // below the view
    tap(centre);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ListViewTest, ScrollBarIsDrawnOnlyWhenSwitchedOnAndTheContentIsLonger) {
    auto barDrawn = [&] {
        frame();
        for (const auto& r : recordsOf(list)) {
            // The bar is recognised as an untextured quad recorded for the list itself. A
            // background colour on the list would look the same, so this works only while the list
            // has none.
            if (r.kind == RecordingRenderer::Kind::Quad && r.textureFile.empty()) return true;
        }
        return false;
    };
    fill(1);
    EXPECT_FALSE(barDrawn());  // everything fits
    // Four more rows make five, 540 against a view of 300.
    fill(4);
    EXPECT_TRUE(list->isScrollBarEnabled());
    EXPECT_TRUE(barDrawn());
    list->setScrollBarEnabled(false);
    EXPECT_FALSE(barDrawn());
}

TEST_F(ListViewTest, ItemsAreClippedToTheView) {
    fill(5);
    frame();
    const auto* row = renderer.findByName("BtClick");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->clipped);
    // The view's world rectangle, although the button sits two levels down inside a row: the clip
    // reaches all descendants.
    EXPECT_EQ(row->clip, Rect(100, 100, 200, 300));
}

}  // namespace
