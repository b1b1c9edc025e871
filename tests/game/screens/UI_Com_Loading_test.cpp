/*
 * Steps the curtain and the waiting indicator through time and measures their nodes. The curtain
 * runs by itself after Show: its halves meet, stay closed, part again, and the window hides.
 * Positions are compared with those read right after Show, before any time has passed. The
 * indicator has no such end and turns until Hide is called.
 */
#include "game/screens/UI_Com_Loading.h"

#include <gtest/gtest.h>

#include "game/screens/UI_Com_NetLoading.h"
#include "tests/support/WindowFixture.h"

namespace {

class CurtainTest : public windowtest::WindowTest {
protected:
    CUI_Com_Loading* Curtain() { return Wnd<CUI_Com_Loading>("UI_Com_Loading"); }
    float X(const char* half) { return Curtain()->GetNode(half)->getPosition().x; }
};

TEST_F(CurtainTest, TheHalvesCloseStayClosedOpenAndTheCurtainHides) {
    ASSERT_TRUE(Curtain()->Show(nullptr, 0));
    const float left = X("Img2"), right = X("Img1");
    // The halves meet in the middle, so each travels half the visible width.
    const float half = engine::Director::getInstance().getVisibleSize().width / 2;
    struct Step {
        double at;  // seconds since the show
        float moved;  // how far each half has moved in
        bool visible;
    };
    double now = 0;
    for (const Step& s : {Step{0.5, half, true}, Step{1.3, half, true}, Step{1.85, 0.f, false}}) {
        SCOPED_TRACE(s.at);
        // The times count from the show, so only the difference is stepped: 0.5, 0.8 and 0.55 s.
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(X("Img2") - left, s.moved, 0.5f);
        // Img1 comes from the right and its x falls, so the subtraction is turned round to give a
        // positive distance.
        EXPECT_NEAR(right - X("Img1"), s.moved, 0.5f);
        EXPECT_EQ(Curtain()->IsVisable(), s.visible);
    }
}

TEST_F(CurtainTest, ASecondShowWhileItIsUpDoesNotMoveTheHalvesTwice) {
    ASSERT_TRUE(Curtain()->Show(nullptr, 0));
    const float left = X("Img2");
    StepSeconds(0.3);
    // Comes while the halves are still closing. A move added to the one under way would leave them
    // away from their start.
    ASSERT_TRUE(Curtain()->Show(nullptr, 0));
    StepSeconds(1.6);
    EXPECT_FALSE(Curtain()->IsVisable());
    EXPECT_NEAR(X("Img2"), left, 0.5f) << "back at the start, ready for the next show";
}

TEST_F(CurtainTest, TheWaitingIndicatorTurnsUntilItIsHidden) {
    auto* waiting = Wnd<CUI_Com_NetLoading>("UI_Com_NetLoding");
    ASSERT_TRUE(waiting->Show(nullptr, 0));
    engine::Node* spinner = waiting->GetNode("imgBg");
    const float start = spinner->getRotation();
    StepSeconds(2.5);
    // 225 degrees in 2.5 s is a quarter turn each second; the tolerance allows for the length of a
    // frame.
    EXPECT_NEAR(spinner->getRotation() - start, 225.f, 3.f);
    EXPECT_TRUE(waiting->IsVisable());
    waiting->Hide();
    EXPECT_FALSE(waiting->IsVisable());
}

}  // namespace
