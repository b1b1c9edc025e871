#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;

using LabelTest = scenetest::SceneFixture;

TEST_F(LabelTest, SizeEstimateFollowsTextAndFont) {
    struct Case {
        const char* text;
        float fontSize;
        Size expected;
    };
    const Case cases[] = {
        {"12", 30, {36, 37.5f}},          // 2 × 0.6 × 30 wide, 1.25 × 30 high
        {"", 30, {0, 37.5f}},             // an empty text is one empty line
        {"ab\nabcd", 10, {24, 25}},       // widest line, two lines
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 20, {40, 25}},  // two CJK characters, one em each
        {"\xC3\xA9t\xC3\xA9", 10, {18, 12.5f}},     // accented Latin letters count as narrow
        {"\xFF\xFE", 10, {12, 12.5f}},     // malformed bytes still count one each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithSystemFont(c.text, "Arial", c.fontSize);
        EXPECT_NEAR(l->getContentSize().width, c.expected.width, 1e-3);
        EXPECT_NEAR(l->getContentSize().height, c.expected.height, 1e-3);
    }
}

TEST_F(LabelTest, SettersUpdateTheSize) {
    Label* l = Label::createWithSystemFont("1", "Arial", 30);
    EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    l->setString("1,234");
    EXPECT_EQ(l->getString(), "1,234");
    EXPECT_NEAR(l->getContentSize().width, 5 * 0.6f * 30, 1e-3);
    l->setSystemFontSize(10);
    EXPECT_EQ(l->getSystemFontSize(), 10);
    EXPECT_NEAR(l->getContentSize().width, 5 * 0.6f * 10, 1e-3);
    l->setDimensions(200, 0);
    EXPECT_EQ(l->getContentSize().width, 200);
    EXPECT_NEAR(l->getContentSize().height, 12.5f, 1e-3);
    l->setSystemFontSize(0);
    expectProblem("font size");
    EXPECT_EQ(l->getSystemFontSize(), 10);
}

TEST_F(LabelTest, InstalledMeasurerReplacesTheEstimate) {
    Label::setTextMeasurer([](const std::string& text, const std::string& font, float size) {
        return Size(float(text.size() + font.size()), size);
    });
    Label* l = Label::createWithSystemFont("abc", "Font", 9);
    Label::setTextMeasurer(nullptr);
    EXPECT_EQ(l->getContentSize(), Size(7, 9));
    l->setString("abcd");
    EXPECT_NEAR(l->getContentSize().width, 4 * 0.6f * 9, 1e-3);
}

TEST_F(LabelTest, DrawsTextWithColourShadowAndDisplayedOpacity) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);  // a fully transparent parent hides a cascading child
    Label* l = Label::createWithSystemFont("7", "Arial", 30);
    l->setName("pLabel");
    l->setTextColor(Color4B(231, 189, 75, 255));
    l->enableShadow(Color4B(147, 45, 34, 255), Size(2, -2));
    parent->addChild(l, 100);
    parent->visit(renderer);
    const auto* r = renderer.findByName("pLabel");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, engine::RecordingRenderer::Kind::Text);
    EXPECT_EQ(r->text, "7");
    EXPECT_EQ(r->fontSize, 30);
    EXPECT_TRUE(r->shadow);
    EXPECT_EQ(r->color, Color4B(231, 189, 75, 0));

    // Without cascading, the parent's opacity does not reach the label.
    parent->setCascadeOpacityEnabled(false);
    renderer.clear();
    parent->visit(renderer);
    ASSERT_NE(renderer.findByName("pLabel"), nullptr);
    EXPECT_EQ(renderer.findByName("pLabel")->color, Color4B(231, 189, 75, 255));
    EXPECT_EQ(l->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(l->getShadowColor(), Color4B(147, 45, 34, 255));
    l->disableShadow();
    EXPECT_FALSE(l->isShadowEnabled());
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    Label* l = Label::createWithSystemFont("", "Arial", 30);
    l->visit(renderer);
    EXPECT_TRUE(renderer.records().empty());
}

}  // namespace
