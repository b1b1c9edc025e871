// Loading bars: the percent (clamped) and the part of the picture shown.
#include "engine/ui/LoadingBar.h"

#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using namespace uitest;
using engine::ui::LoadingBar;
using LoadingBarTest = UiFixture;

TEST_F(LoadingBarTest, PercentIsClampedToTheBar) {
    struct Case {
        float in;
        float out;
    };
    // The last case needs its own care, since NAN fails every comparison and slips through a plain
    // minimum and maximum test.
    const Case cases[] = {{0, 0}, {45.5f, 45.5f}, {100, 100}, {-5, 0}, {130, 100}, {NAN, 0}};
    LoadingBar* bar = show(LoadingBar::create("bar.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out);
    }
}

TEST_F(LoadingBarTest, ShowsTheFilledPartFromTheChosenSide) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        Rect quad;         // node space of the 200 × 20 bar
        Rect textureRect;  // the frame is (100, 0, 200, 20)
    };
    // The quad and the texture part are cut alike, so the picture is uncovered and not squeezed.
    // From the right at 25 percent, 200 × 0.25 = 50 is shown: the quad starts at 200 - 50 = 150
    // and the texture at 100 + 150 = 250.
    const Case cases[] = {
        {LoadingBar::Direction::LEFT, 90, Rect(0, 0, 180, 20), Rect(100, 0, 180, 20)},
        {LoadingBar::Direction::LEFT, 25, Rect(0, 0, 50, 20), Rect(100, 0, 50, 20)},
        {LoadingBar::Direction::RIGHT, 25, Rect(150, 0, 50, 20), Rect(250, 0, 50, 20)},
        {LoadingBar::Direction::LEFT, 100, Rect(0, 0, 200, 20), Rect(100, 0, 200, 20)},
    };
    LoadingBar* bar = show(LoadingBar::create("bar.png"));
    bar->setName("Bar_Loading");
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        frame();
        const auto records = recordsOf(bar);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].quad, c.quad);
        EXPECT_EQ(records[0].textureRect, c.textureRect);
    }
    // An empty bar sends no record at all, not a quad of zero width.
    bar->setPercent(0);
    frame();
    EXPECT_TRUE(recordsOf(bar).empty());
}

}  // namespace
