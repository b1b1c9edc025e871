// Finding widgets below a root: depth-first in drawing order, first match,
// through plain nodes, by name, tag and action tag.
#include "engine/ui/Helper.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace uitest;
using engine::Node;
using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::ImageView;

class HelperTest : public UiFixture {
protected:
    // root
    //  ├─ a (z 1)
    //  │   └─ deep "twin"  (tag 5)
    //  ├─ plain node (z 0)
    //  │   └─ "hidden"     (tag 9, action tag 2)
    //  └─ "twin" (z 2, an image)
    void SetUp() override {
        UiFixture::SetUp();
        root = show(Widget::create());
        root->setName("root");
        a = named(Widget::create(), "a");
        root->addChild(a, 1);
        deepTwin = named(Button::create(), "twin");
        deepTwin->setTag(5);
        a->addChild(deepTwin);
        Node* plain = Node::create();
        plain->setName("plainNode");
        root->addChild(plain, 0);
        hidden = named(Widget::create(), "hidden");
        hidden->setTag(9);
        hidden->setActionTag(2);
        plain->addChild(hidden);
        topTwin = named(ImageView::create(), "twin");
        root->addChild(topTwin, 2);
    }
    template <class W>
    W* named(W* w, const std::string& name) {
        w->setName(name);
        return w;
    }
    Widget* root = nullptr;
    Widget* a = nullptr;
    Widget* deepTwin = nullptr;
    Widget* hidden = nullptr;
    Widget* topTwin = nullptr;
};

TEST_F(HelperTest, ByNameIsDepthFirstInDrawingOrder) {
    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "twin"), deepTwin);  // inside "a", drawn before the other
    EXPECT_EQ(Helper::seekWidgetByName(root, "hidden"), hidden);  // found through a plain node
    EXPECT_EQ(Helper::seekWidgetByName(root, "plainNode"), nullptr);  // not a widget
    EXPECT_EQ(Helper::seekWidgetByName(root, "nope"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "twin"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(a, "twin"), deepTwin);

    // Changing the drawing order changes the first match.
    a->setLocalZOrder(3);
    EXPECT_EQ(Helper::seekWidgetByName(root, "twin"), topTwin);
}

TEST_F(HelperTest, TypedLookupRefusesAWidgetOfAnotherClass) {
    EXPECT_EQ(Helper::seek<Button>(root, "twin"), deepTwin);
    EXPECT_EQ(Helper::seek<ImageView>(root, "twin"), nullptr);  // the first "twin" is a button
}

TEST_F(HelperTest, ByTagAndActionTag) {
    EXPECT_EQ(Helper::seekWidgetByTag(root, 5), deepTwin);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 9), hidden);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 77), nullptr);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 2), hidden);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 3), nullptr);
}

}  // namespace
