// The short message of the play screen over the whole game on the shipped data.
#include "game/fight/UI_Fight_Tips.h"

#include <gtest/gtest.h>

#include "game/ui/CommonTips.h"
#include "tests/support/WindowFixture.h"

namespace {

class TipsTest : public windowtest::WindowTest {
protected:
    CUI_Fight_Tips* Tips() { return Wnd<CUI_Fight_Tips>("UI_Fight_Tips"); }
    std::string Shown() { return TextOf(Tips(), "Text_Tips"); }
};

TEST_F(TipsTest, TheMessageOfTheTextIdFlashesAndHidesItself) {
    sCommonTips tips;
    tips.param = 2;
    ASSERT_TRUE(Tips()->Show(&tips, 0));
    EXPECT_EQ(Shown(), "You already found that word");
    StepSeconds(0.35);
    EXPECT_EQ(Tips()->GetNode("Text_Tips")->getOpacity(), 255) << "faded in";
    StepSeconds(1.1);
    EXPECT_TRUE(Tips()->IsVisable());
    StepSeconds(1.2);  // 1.6 s, and the window's own hide
    EXPECT_FALSE(Tips()->IsVisable());

    // The next message replaces the text.
    tips.param = 1;
    ASSERT_TRUE(Tips()->Show(&tips, 0));
    EXPECT_EQ(Shown(), "No word on the board is that long");
}

}  // namespace
