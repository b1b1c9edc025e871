/*
 * Drives the profile panel through the platform's login callback, which opens it without a call to
 * Show. The tests set the player's state, send a login and read the labels back, or tap the invite
 * button and compare the calls the host received with the task's count. Both rely on the fixture's
 * host recording what the game asks of it.
 */
#include "game/screens/UI_Com_FbInfo.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/entity/IAchievePart.h"
#include "game/platform/HostBridge.h"
#include "tests/support/WindowFixture.h"

namespace {

class ProfileTest : public windowtest::WindowTest {
protected:
    CUI_Com_FbInfo* Panel() { return Wnd<CUI_Com_FbInfo>("UI_Com_FbInfo"); }
    std::string Text(const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(Panel()->GetNode(name));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(ProfileTest, ASignedInUserIsShownWithTheCurrentLevel) {
    SetProp(PROP_CUR_LEVEL, 12);
    faceBookLoginCall("1029384756", "Zoë Łukasz 李小龍");
    StepFrames(1);
    ASSERT_TRUE(Panel()->IsVisable());
    EXPECT_EQ(Text("Lb_FbId"), "1029384756");
    EXPECT_EQ(Text("LbNick"), "Zoë Łukasz 李小龍");
    EXPECT_EQ(Text("Lb_Level"), "Level_12");
}

TEST_F(ProfileTest, EachInviteSendsOneInvitationAndTheTaskCountsIt) {
    faceBookLoginCall("42", "Ann");
    // The first login's reward popup shows over the panel and closes by itself.
    StepSeconds(5);
    ASSERT_TRUE(Panel()->IsVisable());
    // Cleared after the login, so that only calls made from here on are counted.
    host_.calls.clear();
    Tap(Panel()->GetNode("BtInvite"));
    Tap(Panel()->GetNode("BtInvite"));
    EXPECT_EQ(HostCount("invite()"), 2);
    auto* tasks = dynamic_cast<IAchievePart*>(Player()->GetPart(PART_ACHIEVE));
    // Two invitations went out, yet the count stops at the target.
    EXPECT_EQ(tasks->GetAchieveCount(ACHIEVE_INVITE), 1) << "the invite task's target is one";
    EXPECT_TRUE(Panel()->IsVisable());
    Tap(Panel()->GetNode("Bt_Close"));
    // The panel does not vanish with the tap, so the closing gets time to finish.
    StepSeconds(1.1);
    EXPECT_FALSE(Panel()->IsVisable());
}

}  // namespace
