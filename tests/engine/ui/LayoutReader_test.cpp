// The layout reader: a file using every widget type and its keys, and bad
// files that each give no tree and one error line naming the file and key.
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace {

using namespace uitest;
using namespace engine::ui;
using engine::Color3B;
using engine::Color4B;
using engine::LogLevel;

class LayoutReaderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        useTestData();
    }
    // Reports a missing widget by name but still returns null, so callers need their own ASSERT
    // before using the result. Null also comes back when the first widget of that name has another
    // class, as the seek is typed.
    template <class T>
    T* get(Widget* root, const std::string& name) {
        T* w = Helper::seek<T>(root, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(LayoutReaderTest, GoodFileBuildsTheTreeWithEveryKey) {
    Widget* root = LayoutReader::createFromFile("layout_good.json");
    ASSERT_NE(root, nullptr);
    show(root);

    // The reader returns a plain Widget, so the cast checks which class was built for the root.
    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "root");
    EXPECT_EQ(panel->getContentSize(), Size(640, 1136));
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 200);
    EXPECT_FALSE(panel->isTouchEnabled());

    auto* close = get<Button>(root, "BtClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), root);
    EXPECT_EQ(close->getPosition(), Vec2(600, 1100));
    EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(close->getNormalTextureName(), "btn_normal.png");
    EXPECT_EQ(close->getPressedTextureName(), "btn_pressed.png");
    EXPECT_EQ(close->getDisabledTextureName(), "btn_disabled.png");
    // The content size is unscaled: it stays 100 × 40 although the scales below are 1.5 and 2.
    EXPECT_EQ(close->getContentSize(), Size(100, 40));
    EXPECT_EQ(close->getTitleText(), "X");
    EXPECT_FLOAT_EQ(close->getTitleFontSize(), 24.f);
    EXPECT_EQ(close->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_EQ(close->getTag(), 3);
    EXPECT_EQ(close->getActionTag(), 4);
    EXPECT_EQ(close->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(close->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(close->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(close->getRotation(), 90.f);
    // Enabled and touch-enabled are separate flags: this button is disabled, yet it keeps its
    // touch flag.
    EXPECT_FALSE(close->isEnabled());
    EXPECT_TRUE(close->isTouchEnabled());

    auto* bg = get<ImageView>(root, "imgBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTextureName(), "icon.png");
    EXPECT_EQ(bg->getContentSize(), Size(100, 60));  // a given size stretches the picture
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_EQ(bg->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(bg->isVisible());
    EXPECT_FALSE(bg->isBright());

    auto* title = get<Text>(root, "Text_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_FLOAT_EQ(title->getFontSize(), 40.f);
    // A text colour carries its own alpha, here 4, while the button title's colour above has three
    // channels only.
    EXPECT_EQ(title->getTextColor(), Color4B(1, 2, 3, 4));
    EXPECT_TRUE(title->isShadowEnabled());
    EXPECT_EQ(title->getShadowOffset(), Size(3, -3));
    EXPECT_EQ(title->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(title->getTextVerticalAlignment(), engine::TextVAlignment::BOTTOM);

    auto* digits = get<TextBMFont>(root, "BMFNum");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getFntFile(), "digits.fnt");
    EXPECT_EQ(digits->getString(), "12");

    auto* field = get<TextField>(root, "tfInput");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "level");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getString(), "123");  // cut to maxLength

    auto* bar = get<LoadingBar>(root, "Bar_Loading");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);

    auto* list = get<ListView>(root, "listView");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 8.f);
    EXPECT_FALSE(list->isScrollBarEnabled());
    ASSERT_EQ(list->getItems().size(), 2u);  // children of a list are its items
    // Items count from 0, so this is the second row, which also shows that the order is kept.
    EXPECT_EQ(list->getItem(1)->getName(), "row2");

    auto* pages = get<PageView>(root, "PageView");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(300, 200));

    auto* scroll = get<ScrollView>(root, "scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(400, 100));  // never smaller than the view
    EXPECT_FALSE(scroll->isClippingEnabled());

    auto* guide = get<Layout>(root, "Panel_Guide");
    ASSERT_NE(guide, nullptr);
    // The panel sits one level further down, in a group; the lookup from the root goes through it.
    EXPECT_EQ(guide->getParent()->getName(), "group");
    EXPECT_EQ(guide->getParent()->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(guide->isTouchEnabled());
    EXPECT_FALSE(guide->isSwallowTouches());
}

TEST_F(LayoutReaderTest, TreeFromAFileTakesTouches) {
    Widget* root = show(LayoutReader::createFromFile("layout_good.json"));
    ASSERT_NE(root, nullptr);
    auto* guide = Helper::seek<Layout>(root, "Panel_Guide");
    ASSERT_NE(guide, nullptr);
    EventLog events;
    events.watch(guide);
    // Nothing here switches touches on in code: the flags read from the file are enough for the
    // panel to get the whole sequence, click included.
    tap({100, 100});
    EXPECT_EQ(events.events, (std::vector<std::string>{"Panel_Guide:BEGAN", "Panel_Guide:ENDED", "Panel_Guide:click"}));
}

TEST_F(LayoutReaderTest, MissingPictureWarnsWithFileAndKeyButBuildsTheTree) {
    Widget* root = LayoutReader::createFromFile("layout_missing_picture.json");
    ASSERT_NE(root, nullptr);
    auto* icon = Helper::seek<ImageView>(root, "ImgIcon");
    ASSERT_NE(icon, nullptr);
    // A missing picture is not fatal: the view stays in the tree without a frame, unlike the bad
    // files below, which give no tree at all.
    EXPECT_EQ(icon->getSpriteFrame(), nullptr);
    // The message spells out the path to the key: each named widget has its name in round
    // brackets, and children are counted from 0. Here it is the image key of the root's first
    // child, ImgIcon.
    expectProblem("layout_missing_picture.json': root(root).children[0](ImgIcon).image");
}

TEST_F(LayoutReaderTest, BadFilesGiveNoTreeAndOneErrorNamingFileAndKey) {
    struct Case {
        const char* file;
        const char* key;  // the part of the message after the file name
    };
    // Words in round brackets at the start, such as (file), (text) and (document), stand for
    // failures met before any key could be looked at: the file, its syntax, or the top-level
    // value. The other entries begin with the path of the offending key.
    const Case cases[] = {
        {"no_such_layout.json", "(file)"},
        {"bad_syntax.json", "(text): not JSON"},
        {"bad_not_object.json", "(document)"},
        {"bad_no_version.json", "version: missing"},
        {"bad_version.json", "version: unsupported"},
        {"bad_no_root.json", "root: missing"},
        {"bad_no_type.json", "root.type: missing"},
        {"bad_unknown_type.json", "root.children[0].type: unknown type 'Slider'"},
        {"bad_pos.json", "root.children[0](BtClose).pos: expected [x, y]"},
        {"bad_opacity.json", "root(root).opacity"},
        {"bad_color.json", "root(root).color"},
        {"bad_visible.json", "root(root).visible"},
        {"bad_z.json", "root(root).z: expected an integer"},
        {"bad_percent.json", "root.children[0](Bar).percent"},
        {"bad_children.json", "root(root).children"},
        {"bad_direction.json", "root(list).direction"},
        {"bad_child_value.json", "root.children[0](a).children[0]: expected a widget object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this, the error of the case before would be counted too, and the check for
        // exactly one problem would fail.
        log.clear();
        EXPECT_EQ(LayoutReader::createFromFile(c.file), nullptr);
        const auto problems = log.problems();
        ASSERT_EQ(problems.size(), 1u);
        // The searched text joins file and key, as in 'bad_z.json': root(root).z: expected an
        // integer. The key must therefore follow the file name directly, not just occur somewhere
        // in the message.
        EXPECT_NE(problems[0].find(std::string("'") + c.file + "': " + c.key), std::string::npos) << problems[0];
        // The level matters as well: a bad file must be logged as an error, not as a mere warning.
        EXPECT_EQ(log.entries().back().level, LogLevel::Error);
    }
    // The loop clears the log only at the start of each case, so the last case's expected error is
    // still in it here.
    log.clear();
}

TEST_F(LayoutReaderTest, ValuesNoLayoutCanMeanGiveNoTreeInsteadOfACrashOrABrokenWidget) {
    std::string deep = R"({"version":1,"root":)";
    // Each round opens one panel and its children array, and the second loop closes them with
    // "]}". The result is valid JSON with 5000 panels around a leaf, far past the limit, and it
    // has to be refused without exhausting the stack.
    for (int i = 0; i < 5000; ++i) deep += R"({"type":"Panel","children":[)";
    deep += R"({"type":"Panel"})";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    deep += "}";
    struct Case {
        const char* what;
        std::string json;
        const char* key;
    };
    // The numbers fail at different stages. 1e400 is beyond a double (about 1.8e308), so the text
    // itself is rejected. 1e39 fits a double but not a float (about 3.4e38), so the message can
    // name the key. The tag is 2^64 - 1, while a signed 64-bit integer ends at 2^63 - 1. These
    // widgets have no name, so their paths read root.pos, without brackets.
    const Case cases[] = {
        {"number too large for a double", R"({"version":1,"root":{"type":"Panel","pos":[1e400,0]}})", "(text)"},
        {"number too large for a float", R"({"version":1,"root":{"type":"Panel","pos":[1e39,0]}})",
         "root.pos: number out of range"},
        {"rotation too large", R"({"version":1,"root":{"type":"Panel","rotation":-1e39}})", "root.rotation"},
        {"one scale too large for a float", R"({"version":1,"root":{"type":"Panel","scale":1e39}})",
         "root.scale: number out of range"},
        {"scale pair too large for a float", R"({"version":1,"root":{"type":"Panel","scale":[1,-1e39]}})",
         "root.scale: number out of range"},
        {"tag past 64 signed bits", R"({"version":1,"root":{"type":"Panel","tag":18446744073709551615}})",
         "root.tag: integer out of range"},
        {"negative size", R"({"version":1,"root":{"type":"ImageView","size":[-5,10]}})", "root.size"},
        {"negative inner size", R"({"version":1,"root":{"type":"ScrollView","innerSize":[10,-1]}})",
         "root.innerSize"},
        {"nested past the limit", deep, "].children[0]: widgets nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The second argument stands in for the file name in messages.
        EXPECT_EQ(LayoutReader::createFromString(c.json, "inline"), nullptr);
        const auto problems = log.problems();
        ASSERT_EQ(problems.size(), 1u);
        // Position 0 means that the message has to begin with the source. The key may come later,
        // since the deeply nested case has a long path before the part that is compared.
        EXPECT_EQ(problems[0].find("layout 'inline': "), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
    }
    log.clear();
    // A tree as deep as the limit still builds.
    std::string ok = R"({"version":1,"root":)";
    // 64 panels around one leaf make 65 widgets, and this still builds. The limit thus counts the
    // steps down from the root, not the widgets: the leaf is 64 steps down.
    for (int i = 0; i < 64; ++i) ok += R"({"type":"Panel","children":[)";
    ok += R"({"type":"Panel","name":"leaf"})";
    for (int i = 0; i < 64; ++i) ok += "]}";
    ok += "}";
    Widget* root = LayoutReader::createFromString(ok, "inline");
    ASSERT_NE(root, nullptr);
    // Finding the innermost widget shows that the tree was built to the bottom and not cut short.
    EXPECT_NE(Helper::seekWidgetByName(root, "leaf"), nullptr);
}

TEST_F(LayoutReaderTest, ButtonTitleFallsBackToTheTextKey) {
    // Button a has only the text key, while b has both, so the pair shows the fallback and also
    // which key wins: title.
    const char* json = R"({"version":1,"root":{"type":"Panel","children":[
        {"type":"Button","name":"a","text":"Go"},
        {"type":"Button","name":"b","text":"Go","title":"Buy"}]}})";
    Widget* root = LayoutReader::createFromString(json, "inline");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Helper::seek<Button>(root, "a")->getTitleText(), "Go");
    EXPECT_EQ(Helper::seek<Button>(root, "b")->getTitleText(), "Buy");
}

TEST_F(LayoutReaderTest, TextSourcesAreNamedInMessages) {
    // The two sources differ in what they say about the font size. Leaving the key out is fine,
    // but an explicit 0 is refused and gives no tree.
    EXPECT_NE(LayoutReader::createFromString(R"({"version":1,"root":{"type":"Text","text":"hi"}})", "inline"),
              nullptr);
    EXPECT_EQ(LayoutReader::createFromString(R"({"version":1,"root":{"type":"Text","fontSize":0}})", "inline"),
              nullptr);
    expectProblem("layout 'inline': root.fontSize");
}

}  // namespace
