// Texts: the system-font text, the bitmap-font text and the text field
// (placeholder, maximum length, typing while attached).
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace {

using namespace uitest;
using engine::Color4B;
using engine::RecordingRenderer;
using engine::ui::Text;
using engine::ui::TextBMFont;
using engine::ui::TextField;

// Base for both the text tests and, through TextFieldTest, the field tests. Tests set properties
// on a shown node, draw a frame and compare what the recording renderer took down, so they check
// drawn output as well as getters.
class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        useTestData();
    }
    // Draws a frame first, so the record reflects every property set before the call. The result
    // points into the renderer's own list: read it before drawing again, and call this anew after
    // a change. Null means the node drew no record of kind Text, hence the ASSERT_NE before each
    // use.
    const RecordingRenderer::Record* textOf(const engine::Node* n) {
        frame();
        for (const auto& r : renderer.records()) {
            if (r.node == n && r.kind == RecordingRenderer::Kind::Text) return &r;
        }
        return nullptr;
    }
};

TEST_F(TextTest, TextDrawsItsStringFontColourAndShadowAsItself) {
    Text* t = show(Text::create("Level 3", "", 30));
    t->setName("Text_Level");
    t->setTextColor(Color4B(200, 100, 50, 255));
    t->setOpacity(128);
    t->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2));
    const auto* r = textOf(t);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nodeName, "Text_Level");
    EXPECT_EQ(r->text, "Level 3");
    EXPECT_FLOAT_EQ(r->fontSize, 30.f);
    // Alpha combines the text colour's 255 with the node's opacity of 128, giving 128; red, green
    // and blue stay as set.
    EXPECT_EQ(r->color, Color4B(200, 100, 50, 128));
    EXPECT_TRUE(r->shadow);
}

TEST_F(TextTest, SizeFollowsTheTextUnlessAnAreaIsFixed) {
    Text* t = show(Text::create("abc", "", 20));
    EXPECT_EQ(t->getContentSize(), engine::Label::estimateTextSize("abc", 20));
    t->setString("abcdef");
    EXPECT_EQ(t->getContentSize(), engine::Label::estimateTextSize("abcdef", 20));
    // From here the fixed area wins over measuring: the one-letter string below still reports 300
    // × 50.
    t->setTextAreaSize(Size(300, 50));
    t->setString("x");
    EXPECT_EQ(t->getContentSize(), Size(300, 50));
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(TextTest, ChildrenAddedToATextAreNotItsText) {
    // The game hides a text (opacity 0) and shows a label of its own inside it.
    Text* t = show(Text::create("7", "", 30));
    t->setOpacity(0);
    Text* own = Text::create("7", "", 30);
    own->setName("pLabel");
    t->addChild(own, 100);
    frame();
    const auto* r = renderer.findByName("pLabel");
    ASSERT_NE(r, nullptr);
    // The parent's opacity of 0 must not carry over to the child, or this alpha would be 0.
    EXPECT_EQ(r->color.a, 255);
}

TEST_F(TextTest, BitmapFontTextDrawsGlyphsOfItsFont) {
    TextBMFont* t = show(TextBMFont::create("12", "digits.fnt"));
    t->setName("BMFNum");
    EXPECT_EQ(t->getString(), "12");
    EXPECT_EQ(t->getContentSize(), Size(32, 36));  // advances 12 + 20, one 36-point line
    frame();
    const auto glyphs = recordsOf(t);
    ASSERT_EQ(glyphs.size(), 2u);
    // Glyph pictures are 10 and 18 wide, narrower than the advances of 12 and 20, so the content
    // width of 32 comes from advances and not from the pictures (28).
    EXPECT_EQ(glyphs[0].textureRect, Rect(0, 0, 10, 30));
    EXPECT_EQ(glyphs[1].textureRect, Rect(10, 0, 18, 30));
    EXPECT_EQ(glyphs[0].nodeName, "BMFNum");
}

TEST_F(TextTest, BitmapFontThatCannotBeReadKeepsTheTextInTheSystemFont) {
    TextBMFont* t = show(TextBMFont::create());
    EXPECT_FALSE(t->setFntFile("missing.fnt"));
    // Consumes the logged problem; left in the log, it would fail the test in TearDown.
    expectProblem("missing.fnt");
    t->setString("99");
    const auto* r = textOf(t);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "99");
}

class TextFieldTest : public TextTest {
protected:
    // Each call shows a new field, and all of them append to the same `events`, so a test with two
    // fields gets one merged list.
    TextField* field() {
        TextField* f = show(TextField::create("level", "", 20));
        f->setName("tfInput");
        f->setPosition(200, 200);
        f->addEventListener([this](engine::Ref*, TextField::EventType type) {
            // Indexed by the enum's value, so the order must match TextField::EventType.
            static const char* const names[] = {"attach", "detach", "insert", "delete"};
            events.push_back(names[int(type)]);
        });
        return f;
    }
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, PlaceholderShowsOnlyWhileEmptyInItsOwnColour) {
    TextField* f = field();
    f->setPlaceHolderColor(Color4B(1, 2, 3, 255));
    f->setTextColor(Color4B(9, 9, 9, 255));
    const auto* r = textOf(f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "level");
    EXPECT_EQ(r->color, Color4B(1, 2, 3, 255));
    // The placeholder is drawn but never becomes part of the string.
    EXPECT_EQ(f->getString(), "");

    f->setString("12");
    r = textOf(f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "12");
    EXPECT_EQ(r->color, Color4B(9, 9, 9, 255));
}

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        const char* what;
        int max;
        bool enabled;
        std::string in;
        std::string out;
    };
    // In the multi-byte row each character takes two bytes: a limit of 2 keeps four of the six
    // bytes, where counting bytes would keep just one character.
    const Case cases[] = {
        {"under the limit", 5, true, "abc", "abc"},
        {"cut at the limit", 3, true, "abcdef", "abc"},
        {"multi-byte characters stay whole", 2, true, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
        {"limit switched off", 3, false, "abcdef", "abcdef"},
        {"zero means no limit", 0, true, "abcdef", "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextField* f = field();
        // The limit is set up before the string, since the case checks the cut made by setString.
        f->setMaxLength(c.max);
        f->setMaxLengthEnabled(c.enabled);
        f->setString(c.in);
        EXPECT_EQ(f->getString(), c.out);
        f->removeFromParent();
    }
    EXPECT_TRUE(events.empty());  // the program's own writes send nothing
}

TEST_F(TextFieldTest, TapAttachesAndTypingEditsTheAttachedFieldOnly) {
    TextField* f = field();
    f->setMaxLength(4);
    f->setMaxLengthEnabled(true);
    f->insertText("1");  // not attached yet
    EXPECT_EQ(f->getString(), "");

    // Worked out from the field's current size, so the tap hits whatever the anchor or text width.
    const Vec2 centre = f->convertToWorldSpace(Vec2(f->getContentSize().width / 2, f->getContentSize().height / 2));
    tap(centre);
    ASSERT_TRUE(f->isAttached());
    EXPECT_EQ(TextField::getAttached(), f);
    // The literal is split because "\x013" would be read as a single hex escape that swallows the
    // 3.
    f->insertText("12\x01" "3");  // control characters are dropped
    f->insertText("456");         // only one more fits
    f->insertText("\n7");         // nothing before the line break
    EXPECT_EQ(f->getString(), "1234");
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "123");
    // Three insertions were tried while attached but two are listed: the one that added nothing
    // sent no event. No "detach" appears either, so the line break left the field attached.
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "insert", "insert", "delete"}));

    // Another field takes the keyboard; leaving the screen lets go of it.
    TextField* other = field();
    // Attaches without a tap; one field at most holds the keyboard, so the first is let go.
    other->attachWithIME();
    EXPECT_FALSE(f->isAttached());
    other->removeFromParent();
    EXPECT_EQ(TextField::getAttached(), nullptr);
}

TEST_F(TextFieldTest, DeleteRemovesAWholeCharacter) {
    TextField* f = field();
    // Four bytes but two characters: the first delete must take all three bytes of the euro sign,
    // or a broken sequence would remain.
    f->setString("a\xE2\x82\xAC");  // "a€"
    f->attachWithIME();
    f->deleteBackward();
    EXPECT_EQ(f->getString(), "a");
    f->deleteBackward();
    f->deleteBackward();  // empty: nothing happens
    EXPECT_EQ(f->getString(), "");
    // Three calls give two "delete" events, as the last found the field empty; setString added
    // none.
    EXPECT_EQ(events, (std::vector<std::string>{"attach", "delete", "delete"}));
}

}  // namespace
