/*
 * Exercises Label in its two forms, system-font text and bitmap-font glyphs, through content size
 * and the records left by a visit. The system-font tests rest on an estimate of 0.6 em per narrow
 * character and 1.25 em per line, which an installed measurer can replace. The bitmap tests write
 * a small font into a temporary directory first, so sizes and quads can be worked out from its
 * glyph table. Problems that a label reports are matched through the fixture's expectProblem.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "engine/res/BMFont.h"
#include "engine/res/FileUtils.h"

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
    // Width counts characters, not bytes: the accented row has five bytes but three characters, so
    // 3 × 0.6 × 10 = 18. With several lines the longest sets the width, 4 × 0.6 × 10 = 24, and the
    // line count sets the height, 2 × 1.25 × 10 = 25.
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
    // A zero dimension leaves that axis to the text: the width is fixed at 200 while the height
    // stays one line, 1.25 × 10 = 12.5.
    l->setDimensions(200, 0);
    EXPECT_EQ(l->getContentSize().width, 200);
    EXPECT_NEAR(l->getContentSize().height, 12.5f, 1e-3);
    // A size of zero is reported and refused, so the previous size of 10 stays in force.
    l->setSystemFontSize(0);
    expectProblem("font size");
    EXPECT_EQ(l->getSystemFontSize(), 10);
}

TEST_F(LabelTest, InstalledMeasurerReplacesTheEstimate) {
    Label::setTextMeasurer([](const std::string& text, const std::string& font, float size) {
        return Size(float(text.size() + font.size()), size);
    });
    Label* l = Label::createWithSystemFont("abc", "Font", 9);
    // The measurer is shared by all labels, so it is taken out before the checks, where a failure
    // cannot leave it installed for later tests. The label keeps the size measured at creation, 3
    // + 4 = 7 wide, until its text changes and the estimate takes over.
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
    // The record is still made at zero opacity. Only the alpha changes, 255 × 0 / 255 = 0, and the
    // colour channels stay as set.
    EXPECT_EQ(r->color, Color4B(231, 189, 75, 0));

    // Without cascading, the parent's opacity does not reach the label.
    parent->setCascadeOpacityEnabled(false);
    // Without this, findByName could return the record of the first visit. It also ends the use of
    // r, which points into the cleared records, so the label is looked up again below.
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

// The reward popup's amount ("x95") is a bitmap-font label.
class BMFontLabelTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The test name is part of the path, so tests of this fixture do not write into one
        // another's directory.
        dir = std::filesystem::temp_directory_path() /
              ("wordlink-bmlabel-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        engine::FileUtils::getInstance().addSearchPath(dir.string());
        engine::FileUtils::getInstance().writeStringToFile(
            "common lineHeight=36 base=29 pages=1\n"
            "page id=0 file=\"num.png\"\n"
            "char id=120 x=0  y=0 width=18 height=20 xoffset=0 yoffset=10 xadvance=19 page=0\n"
            "char id=57  x=20 y=0 width=20 height=30 xoffset=1 yoffset=3  xadvance=22 page=0\n"
            "char id=53  x=40 y=0 width=20 height=30 xoffset=1 yoffset=3  xadvance=22 page=0\n",
            (dir / "num.fnt").string());
        // Fonts cached by an earlier test are dropped, because each test writes its own num.fnt
        // under the same name.
        engine::BMFont::purgeCache();
    }
    void TearDown() override {
        // The cache and the file settings are cleared before the directory they refer to is
        // deleted, and the base fixture is torn down last, in reverse of SetUp.
        engine::BMFont::purgeCache();
        engine::FileUtils::getInstance().reset();
        std::filesystem::remove_all(dir);
        SceneFixture::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(BMFontLabelTest, SizesFromGlyphsAndDrawsOneQuadPerGlyph) {
    Label* l = Label::createWithBMFont("num.fnt", "x95");
    ASSERT_NE(l->getBMFont(), nullptr);
    EXPECT_EQ(l->getBMFontFilePath(), "num.fnt");
    // The width is the sum of the xadvance values, not of the glyph widths, and the height is the
    // font's lineHeight.
    EXPECT_EQ(l->getContentSize(), Size(19 + 22 + 22, 36));
    l->setName("BMFNum");
    l->setAnchorPoint(engine::Vec2());
    l->setColor(engine::Color3B(255, 0, 0));
    l->setOpacity(128);
    l->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 3u);
    const auto& nine = renderer.records()[1];
    EXPECT_EQ(nine.kind, engine::RecordingRenderer::Kind::Quad);
    EXPECT_EQ(nine.nodeName, "BMFNum");
    EXPECT_EQ(nine.textureFile, (dir / "num.png").string());  // beside the .fnt
    EXPECT_EQ(nine.textureRect, engine::Rect(20, 0, 20, 30));
    // The pen stands at 19 after the "x", and xoffset adds 1. The font measures yoffset downwards
    // from the top of the line while the label's y runs upwards, hence 36 - 3 - 30 = 3 for the
    // bottom edge.
    EXPECT_EQ(nine.quad, engine::Rect(19 + 1, 36 - 3 - 30, 20, 30));
    EXPECT_EQ(nine.color, Color4B(255, 0, 0, 128));

    l->setString("x9");
    EXPECT_EQ(l->getContentSize().width, 41.f);
}

TEST_F(BMFontLabelTest, AlignsInsideFixedDimensions) {
    Label* l = Label::createWithBMFont("num.fnt", "9", engine::TextHAlignment::RIGHT);
    // The spare room is 100 - 22 = 78 across, all of it put on the left, and 50 - 36 = 14 up,
    // halved to 7. The glyph's own offsets of 1 and 3 are added to those.
    l->setDimensions(100, 50);
    l->setVerticalAlignment(engine::TextVAlignment::CENTER);
    l->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    // 22 wide, 36 high text in a 100 × 50 box: right and centred.
    EXPECT_EQ(renderer.records()[0].quad.origin, engine::Vec2(78 + 1, 7 + 3));
}

TEST_F(BMFontLabelTest, MissingGlyphsAreNamedOncePerLabelAndAMissingFontFallsBack) {
    Label* l = Label::createWithBMFont("num.fnt", "9,5");
    expectProblem("U+002C");
    l->setString("5,9");  // the same missing comma: not named again
    l->setString("9,5");
    EXPECT_TRUE(log.problems().empty());
    // The missing comma adds no width: two digits at 22 each give 44.
    EXPECT_EQ(l->getContentSize().width, 44.f);

    // A font that cannot be loaded is reported, yet creation still returns a label, which keeps
    // its string and draws as plain text.
    Label* plain = Label::createWithBMFont("gone.fnt", "12");
    expectProblem("gone.fnt");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getBMFont(), nullptr);
    EXPECT_EQ(plain->getString(), "12");
    plain->visit(renderer);
    ASSERT_EQ(renderer.records().size(), 1u);
    EXPECT_EQ(renderer.records()[0].kind, engine::RecordingRenderer::Kind::Text);

    // Unlike creation, a failed change on an existing label does not fall back to text: it returns
    // false and the font already in use stays.
    EXPECT_FALSE(l->setBMFontFilePath("gone.fnt"));
    expectProblem("gone.fnt");
    EXPECT_EQ(l->getBMFontFilePath(), "num.fnt");
    EXPECT_TRUE(l->setBMFontFilePath(""));
    EXPECT_EQ(l->getBMFont(), nullptr);
}

}  // namespace
