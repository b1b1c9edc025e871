// Buttons: the picture shown in each state, the title, sizes, and that a
// disabled button takes no touches while a dimmed one does.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using namespace uitest;
using engine::RecordingRenderer;
using engine::ui::Button;
using Strings = std::vector<std::string>;

// Each test puts a button at a fixed place, drives it by touches or setters, and reads back what
// the recording renderer noted for that node. Expectations are therefore texture rectangles,
// colours and points, with no pixels compared.
class ButtonTest : public UiFixture {
protected:
    // The touch points used in the tests depend on this place: (150, 120) is the button's centre,
    // and (400, 400) lies well outside it.
    Button* makeButton(bool withDisabled = true) {
        Button* b = Button::create("btn_normal.png", "btn_pressed.png", withDisabled ? "btn_disabled.png" : "");
        b->setName("BtOk");
        b->setPosition(100, 100);  // 100 × 40: (100, 100)-(200, 140)
        return show(b);
    }
    // The texture rectangle of the button's picture in the frame just drawn.
    Rect shownRect(const Button* b) {
        // A fresh frame is drawn first, so the records reflect any state set since the previous
        // one.
        frame();
        for (const auto& r : recordsOf(b)) {
            // Only quads count, because a title is recorded as text under the same node.
            if (r.kind == RecordingRenderer::Kind::Quad) return r.textureRect;
        }
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted and
        // the test goes on with a default rectangle.
        ADD_FAILURE() << "no picture drawn";
        return {};
    }
};

// The three differ only in y (0, 40, 80), so the rectangle alone tells which picture was drawn.
const Rect kNormal(0, 0, 100, 40), kPressed(0, 40, 100, 40), kDisabled(0, 80, 100, 40);

TEST_F(ButtonTest, ShowsThePressedPictureOnlyWhileTheFingerIsOnIt) {
    Button* b = makeButton();
    EXPECT_EQ(shownRect(b), kNormal);
    down({150, 120});
    EXPECT_EQ(shownRect(b), kPressed);
    EXPECT_EQ(b->getShownTextureName(), "btn_pressed.png");
    move({400, 400});
    EXPECT_EQ(shownRect(b), kNormal);
    // Still the same touch: sliding back on shows the pressed picture again without a second
    // down().
    move({150, 120});
    EXPECT_EQ(shownRect(b), kPressed);
    up({150, 120});
    EXPECT_EQ(shownRect(b), kNormal);
}

TEST_F(ButtonTest, DisabledOrDimmedShowsTheDisabledPictureOrTheNormalOneDimmed) {
    Button* b = makeButton();
    b->setEnabled(false);
    EXPECT_EQ(shownRect(b), kDisabled);
    // Enabling it again first makes sure that the next disabled picture comes from
    // setBright(false) alone.
    b->setEnabled(true);
    b->setBright(false);
    EXPECT_EQ(shownRect(b), kDisabled);

    Button* plain = makeButton(false);
    plain->setName("plain");
    plain->setBright(false);
    frame();
    const auto records = recordsOf(plain);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].textureRect, kNormal);
    // Dimming is a tint, not a fade: 128 of 255 roughly halves each colour channel, while alpha
    // stays 255.
    EXPECT_EQ(records[0].color, engine::Color4B(128, 128, 128, 255));
}

TEST_F(ButtonTest, DisabledButtonTakesNoTouchesAndDimmedOneStillClicks) {
    Button* b = makeButton();
    EventLog events;
    events.watch(b);
    b->setEnabled(false);
    tap({150, 120});
    // The same log is used for the second tap, so an event let through here would also upset the
    // exact list below.
    EXPECT_TRUE(events.events.empty());

    b->setEnabled(true);
    b->setBright(false);
    tap({150, 120});
    EXPECT_EQ(events.events, (Strings{"BtOk:BEGAN", "BtOk:ENDED", "BtOk:click"}));
}

TEST_F(ButtonTest, DisablingDuringATouchEndsItWithoutAClick) {
    Button* b = makeButton();
    EventLog events;
    events.watch(b);
    down({150, 120});
    b->setEnabled(false);
    up({150, 120});
    // CANCELED takes the place of ENDED, and the later up() adds neither an ENDED nor a click.
    EXPECT_EQ(events.events, (Strings{"BtOk:BEGAN", "BtOk:CANCELED"}));
}

TEST_F(ButtonTest, TitleIsDrawnCentredAsTheButtonsText) {
    Button* b = makeButton();
    b->setTitleText("Play");
    b->setTitleFontSize(20);
    b->setTitleColor(engine::Color3B(10, 20, 30));
    frame();
    const RecordingRenderer::Record* text = nullptr;
    // All records are searched, not just the button's, so that the owner of the text can be
    // checked below.
    for (const auto& r : renderer.records()) {
        if (r.kind == RecordingRenderer::Kind::Text) text = &r;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->node, b);
    EXPECT_EQ(text->nodeName, "BtOk");
    EXPECT_EQ(text->text, "Play");
    EXPECT_FLOAT_EQ(text->fontSize, 20.f);
    EXPECT_EQ(text->color, engine::Color4B(10, 20, 30, 255));
    // The text's box is centred on the button's centre (150, 120).
    const Vec2 centre = text->toWorld(Vec2(text->quad.getMidX(), text->quad.getMidY()));
    EXPECT_NEAR(centre.x, 150.f, 0.01f);
    EXPECT_NEAR(centre.y, 120.f, 0.01f);
}

TEST_F(ButtonTest, SizeFollowsTheNormalPictureUnlessASizeIsKept) {
    Button* b = makeButton();
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(200, 80));
    // icon.png is 50 × 50; loading it must not replace the size that was set by hand.
    b->loadTextureNormal("icon.png");
    EXPECT_EQ(b->getContentSize(), Size(200, 80));
    frame();
    const auto records = recordsOf(b);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].quad, Rect(0, 0, 200, 80));  // the picture is stretched
    b->ignoreContentAdaptWithSize(true);
    // Switching back takes the size of the picture already loaded, with no new load.
    EXPECT_EQ(b->getContentSize(), Size(50, 50));
}

TEST_F(ButtonTest, MissingPictureWarnsAndDrawsNothing) {
    Button* b = makeButton();
    EXPECT_FALSE(b->loadTextureNormal("nope.png"));
    expectProblem("nope.png");
    frame();
    // The failed load also drops btn_normal.png, which the button had until then.
    EXPECT_TRUE(recordsOf(b).empty());
}

TEST_F(ButtonTest, CloneKeepsPicturesAndTitle) {
    Button* b = makeButton();
    b->setTitleText("Buy");
    b->setActionTag(8);
    // clone() is checked by a cast, so a copy of a plainer widget class would fail here.
    auto* copy = dynamic_cast<Button*>(b->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNormalTextureName(), "btn_normal.png");
    EXPECT_EQ(copy->getPressedTextureName(), "btn_pressed.png");
    EXPECT_EQ(copy->getDisabledTextureName(), "btn_disabled.png");
    EXPECT_EQ(copy->getTitleText(), "Buy");
    EXPECT_EQ(copy->getActionTag(), 8);
    EXPECT_TRUE(copy->isTouchEnabled());
}

}  // namespace
