// Ending the game state as a process end would: nothing the play screen made
// outlives it.
#include "game/app/GameTeardown.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/app/ClientGlobal.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "tests/support/ShellTestEnv.h"

namespace {

class GameTeardownTest : public ShellTestEnv {};

// A new player starts on the play screen; the game ends there, with its hand
// and its letters still moving. The screen's widget tree is held only by the
// test afterwards, so it goes when the test lets go.
TEST_F(GameTeardownTest, EndingOnThePlayScreenReleasesThePuzzleAndItsWidgets) {
    UseResources(ShippedResDir());
    ExpectLog("sprite sheet");
    ExpectLog("is neither a sprite frame");
    ExpectLog("font file");
    ExpectLog("particle");
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepSeconds(3);
    CUIBase* screen = CUIMgr::getInstance()->GetWnd("UI_FightBase");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsVisable());
    engine::Node* root = screen->GetRootNode();
    ASSERT_NE(root, nullptr);
    root->retain();

    EndGameProcessState();
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getReferenceCount(), 1u);
    root->release();
}

}  // namespace
