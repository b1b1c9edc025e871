// Nine-slice pictures: the quads a picture with cap insets sends to the
// renderer, frames stored rotated, the widgets that take insets and the
// layout key that sets them.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Picture.h"

using namespace uitest;
using namespace engine::ui;
using engine::RecordingRenderer;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3f) << what;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3f) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f) << what;
}

CapInsets insets(float l, float t, float r, float b) {
    CapInsets c;
    c.left = l;
    c.top = t;
    c.right = r;
    c.bottom = b;
    return c;
}

}  // namespace

class NineSliceTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 96 × 96 panel at (100, 200) of its sheet, and a 64 × 64 pill.
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create("sheet.png", Rect(100, 200, 96, 96)),
                                                       "panel.png");
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create("sheet.png", Rect(0, 0, 64, 64)),
                                                       "pill.png");
    }
    std::vector<RecordingRenderer::Record> quadsOf(const engine::Node* node) {
        frame();
        return recordsOf(node);
    }
};

TEST_F(NineSliceTest, CornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
    ImageView* v = show(ImageView::create("panel.png"));
    v->ignoreContentAdaptWithSize(false);
    v->setContentSize(Size(300, 200));
    v->setCapInsets(insets(32, 32, 32, 32));
    const auto quads = quadsOf(v);
    ASSERT_EQ(quads.size(), 9u);
    struct Want {
        Rect quad, tex;
    };
    // Top row first (the picture's top is the box's top), left to right; texture y runs down.
    const Want want[9] = {
        {{0, 168, 32, 32}, {100, 200, 32, 32}},  {{32, 168, 236, 32}, {132, 200, 32, 32}},
        {{268, 168, 32, 32}, {164, 200, 32, 32}}, {{0, 32, 32, 136}, {100, 232, 32, 32}},
        {{32, 32, 236, 136}, {132, 232, 32, 32}}, {{268, 32, 32, 136}, {164, 232, 32, 32}},
        {{0, 0, 32, 32}, {100, 264, 32, 32}},     {{32, 0, 236, 32}, {132, 264, 32, 32}},
        {{268, 0, 32, 32}, {164, 264, 32, 32}},
    };
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        expectRect(quads[i].quad, want[i].quad, "quad");
        expectRect(quads[i].textureRect, want[i].tex, "texture");
        EXPECT_EQ(quads[i].textureFile, "sheet.png");
    }
}

TEST_F(NineSliceTest, SizesAndInsetsThatLeaveLittleRoom) {
    struct Case {
        const char* what;
        const char* frame;
        CapInsets caps;
        Size box;
        std::vector<Rect> quads;  // expected, reading order
    };
    const Case cases[] = {
        // A pill's insets meet in the middle: the texel column between them stretches.
        {"no middle column", "pill.png", insets(32, 0, 32, 0), Size(200, 64),
         {Rect(0, 0, 32, 64), Rect(32, 0, 136, 64), Rect(168, 0, 32, 64)}},
        // A box narrower than both insets shrinks them in proportion; no middle is left.
        {"box narrower than the insets", "panel.png", insets(32, 0, 32, 0), Size(40, 96),
         {Rect(0, 0, 20, 96), Rect(20, 0, 20, 96)}},
        {"no insets: one stretched quad", "panel.png", CapInsets(), Size(50, 70), {Rect(0, 0, 50, 70)}},
        {"left inset only", "panel.png", insets(16, 0, 0, 0), Size(100, 96),
         {Rect(0, 0, 16, 96), Rect(16, 0, 84, 96)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageView* v = show(ImageView::create(c.frame));
        v->ignoreContentAdaptWithSize(false);
        v->setContentSize(c.box);
        v->setCapInsets(c.caps);
        const auto quads = quadsOf(v);
        ASSERT_EQ(quads.size(), c.quads.size());
        for (size_t i = 0; i < quads.size(); ++i) expectRect(quads[i].quad, c.quads[i], "quad");
        v->removeFromParent();
    }
    // The stretched middle of the pill is one texel wide, between the two caps.
    ImageView* pill = show(ImageView::create("pill.png"));
    pill->ignoreContentAdaptWithSize(false);
    pill->setContentSize(Size(200, 64));
    pill->setCapInsets(insets(32, 0, 32, 0));
    const auto quads = quadsOf(pill);
    ASSERT_EQ(quads.size(), 3u);
    expectRect(quads[1].textureRect, Rect(31.5f, 0, 1, 64), "middle texel");
}

TEST_F(NineSliceTest, RotatedFramesTakeTheirPartsFromTheTurnedStorage) {
    // A 40 × 20 upright picture stored turned clockwise: 20 × 40 texels from (10, 30).
    auto* frame = SpriteFrame::create("sheet.png", Rect(10, 30, 40, 20), true);
    struct Case {
        Rect part, want;
    };
    const Case cases[] = {
        {Rect(0, 0, 40, 20), Rect(10, 30, 40, 20)},  // the whole picture
        {Rect(0, 0, 10, 20), Rect(10, 30, 10, 20)},  // its left quarter: the top of the storage
        {Rect(30, 0, 10, 20), Rect(10, 60, 10, 20)}, // its right quarter: the bottom
        {Rect(0, 0, 40, 5), Rect(25, 30, 40, 5)},    // its top strip: the storage's right side
    };
    for (const Case& c : cases) expectRect(subTextureRect(*frame, c.part), c.want, "rotated");
    auto* upright = SpriteFrame::create("sheet.png", Rect(10, 30, 40, 20));
    expectRect(subTextureRect(*upright, Rect(5, 6, 7, 8)), Rect(15, 36, 7, 8), "upright");
}

TEST_F(NineSliceTest, ButtonsPanelsAndBarsUseTheirInsetsAndClonesKeepThem) {
    Button* b = show(Button::create("panel.png", "pill.png"));
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(200, 96));
    b->setCapInsets(insets(32, 32, 32, 32));
    EXPECT_EQ(quadsOf(b).size(), 9u);

    Layout* panel = show(Layout::create());
    panel->setContentSize(Size(300, 300));
    panel->setBackGroundImage("panel.png");
    panel->setBackGroundImageCapInsets(insets(32, 32, 32, 32));
    EXPECT_EQ(quadsOf(panel).size(), 9u);

    auto* clone = static_cast<ImageView*>([&] {
        ImageView* v = ImageView::create("panel.png");
        v->setCapInsets(insets(1, 2, 3, 4));
        return v->clone();
    }());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getCapInsets(), insets(1, 2, 3, 4));

    // A nine-slice bar keeps its round ends at any percent: its filled part is
    // a nine-slice picture of that width, not the full picture cut off.
    LoadingBar* bar = show(LoadingBar::create("pill.png", 25.f));
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(Size(400, 64));
    bar->setCapInsets(insets(32, 0, 32, 0));
    const auto quads = quadsOf(bar);
    ASSERT_EQ(quads.size(), 3u);
    expectRect(quads[0].quad, Rect(0, 0, 32, 64), "left cap");
    expectRect(quads[2].quad, Rect(68, 0, 32, 64), "right cap at 25 %");
}

TEST_F(NineSliceTest, LayoutKeySetsInsetsAndRefusesBadOnes) {
    const char* good = R"({"version":1,"root":{"type":"Panel","image":"panel.png","capInsets":[32,30,28,26],
        "children":[{"type":"ImageView","name":"img","image":"panel.png","capInsets":[1,2,3,4]},
                    {"type":"Button","name":"btn","image":"panel.png","capInsets":[5,6,7,8.5]}]}})";
    Widget* root = LayoutReader::createFromString(good, "inline");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(static_cast<Layout*>(root)->getBackGroundImageCapInsets(), insets(32, 30, 28, 26));
    EXPECT_EQ(static_cast<ImageView*>(root->getChildByName("img"))->getCapInsets(), insets(1, 2, 3, 4));
    EXPECT_EQ(static_cast<Button*>(root->getChildByName("btn"))->getCapInsets(), insets(5, 6, 7, 8.5f));

    const char* bad[] = {
        R"({"version":1,"root":{"type":"ImageView","capInsets":[1,2,3]}})",
        R"({"version":1,"root":{"type":"ImageView","capInsets":[1,2,3,-4]}})",
        R"({"version":1,"root":{"type":"Button","capInsets":[1,2,"3",4]}})",
        R"({"version":1,"root":{"type":"Panel","capInsets":32}})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        log.clear();
        EXPECT_EQ(LayoutReader::createFromString(json, "inline"), nullptr);
        ASSERT_EQ(log.problems().size(), 1u);
        EXPECT_NE(log.problems()[0].find("root.capInsets: expected [left, top, right, bottom]"), std::string::npos)
            << log.problems()[0];
    }
    log.clear();
}
