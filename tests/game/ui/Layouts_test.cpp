// The three layouts of the game scene, over the registry that builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/SpriteFrameCache.h"
#include "game/app/ClientGlobal.h"
#include "game/app/GameScene.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/ICommonPart.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"
#include "game/ui/CommonLayout.h"
#include "game/ui/FightLayout.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/MainLayout.h"
#include "tests/support/ShellTestEnv.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {

using Journal = std::vector<std::string>;

// A stand-in registered under a real window's name; notes its hooks as
// "<name> <hook>".
class StandInWnd : public CUIBase {
public:
    StandInWnd(const std::string& name, Journal* journal) : CUIBase(name, "Wnd_Test.json"), journal_(journal) {}
    bool OnLoadWiget() override { return note("OnLoadWiget"); }
    void OnFreeWiget() override { note("OnFreeWiget"); }
    void OnShowPre(void*, int) override { note("OnShowPre"); }
    void OnHideEnd() override { note("OnHideEnd"); }

private:
    // Returns true so that OnLoadWiget can pass it straight on as a successful load.
    bool note(const char* hook) {
        journal_->push_back(GetName() + " " + hook);
        return true;
    }
    Journal* journal_;
};

bool HasFrame(const char* name) { return engine::SpriteFrameCache::getInstance().hasSpriteFrame(name); }

class LayoutsTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        ASSERT_NE(CreateClientGlobal(), nullptr);  // a new player: the play screen
        StepFrames(1);
        mgr_ = CLayoutMgr::getInstance();
        main_ = dynamic_cast<CMainLayout*>(mgr_->GetLayout("MainLayout"));
        fight_ = dynamic_cast<CFightLayout*>(mgr_->GetLayout("FightLayout"));
        common_ = dynamic_cast<CCommonLayout*>(mgr_->GetLayout("CommonLayout"));
        // The casts give null both for a layout that is not registered and for one of another
        // type, so this check covers both. The tests use the three pointers without checking them
        // again.
        ASSERT_TRUE(main_ && fight_ && common_);
    }
    void TearDown() override {
        for (StandInWnd* wnd : standIns_) wnd->Release();
        ShellTestEnv::TearDown();
    }
    // Replaces whatever window holds that name.
    StandInWnd* StandIn(const std::string& name) {
        // The layout's own window of that name keeps its place in the layout but
        // gives up its widgets, which its layer would otherwise drop under it.
        if (CUIBase* real = CUIMgr::getInstance()->GetWnd(name)) real->FreeWiget();
        auto* wnd = new StandInWnd(name, &journal_);
        wnd->Create();
        standIns_.push_back(wnd);
        return wnd;
    }
    // Looks the part up on each call. Gives null when there is no main player or when the part has
    // another type.
    ICommonPart* CommonPart() {
        ISL_Player* player = GetClientGlobal()->GetEntitySystem()->GetMainPlayer();
        return player ? dynamic_cast<ICommonPart*>(player->GetPart(PART_COMMON)) : nullptr;
    }

    CLayoutMgr* mgr_ = nullptr;
    CMainLayout* main_ = nullptr;
    CFightLayout* fight_ = nullptr;
    CCommonLayout* common_ = nullptr;
    Journal journal_;
    std::vector<StandInWnd*> standIns_;
};

TEST_F(LayoutsTest, TheGameSceneStacksTheThreeLayouts) {
    auto* scene = dynamic_cast<CGameScene*>(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(scene, nullptr);
    struct Case {
        CLayoutBase* layout;
        const char* name;
        bool mutex;
        int z;
    };
    // The two mutex layouts take turns on the screen. The common layout is not mutex and stays up
    // with either of them, and its z of 10 draws it over both 0 and 2.
    for (const Case& c : {Case{main_, "MainLayout", true, 0}, Case{fight_, "FightLayout", true, 2},
                          Case{common_, "CommonLayout", false, 10}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout->GetName(), c.name);
        EXPECT_EQ(c.layout->IsMutex(), c.mutex);
        ASSERT_NE(c.layout->GetLayer(), nullptr);
        EXPECT_EQ(c.layout->GetLayer()->getParent(), scene);
        EXPECT_EQ(c.layout->GetLayer()->getLocalZOrder(), c.z);
    }
    EXPECT_TRUE(common_->IsVisable());
    EXPECT_EQ(audio_.musicPath(), "background.mp3");
    EXPECT_TRUE(audio_.musicLooping());
    EXPECT_TRUE(HasFrame("ui_com_frame.png"));
}

TEST_F(LayoutsTest, ThePlayLayoutShowsDuringShowWithItsContentLayer) {
    // A new player starts on the play screen.
    EXPECT_TRUE(fight_->IsVisable());
    EXPECT_FALSE(main_->IsVisable());
    // Of the mutex layouts the manager tracks the one on show, so this must agree with the two
    // visibility checks above.
    EXPECT_EQ(mgr_->GetMutexCurShow(), fight_);
    ASSERT_NE(fight_->GetContentLayer(), nullptr);
    EXPECT_EQ(fight_->GetContentLayer()->getParent(), fight_->GetLayer());
    for (const char* frame : {"fight_main_frame.png", "theme1_frame.png", "ui_activity_frame.png"}) {
        EXPECT_TRUE(HasFrame(frame)) << frame;
    }
    ASSERT_NE(CommonPart(), nullptr);
    EXPECT_EQ(CommonPart()->GetCurScene(), COMSENE_FIGHT);
    EXPECT_FALSE(fight_->IsPreparing()) << "nothing is left for later frames";
}

// Notes whether its layer was visible when its show hook ran.
class ProbeFightLayout : public CFightLayout {
public:
    // Reads the visibility before the base hook runs, so the value is the one at entry. The base
    // call keeps the real work of the play layout in the test.
    void OnShow(void* param, int len) override {
        ++shows;
        visibleAtShow = IsVisable();
        CFightLayout::OnShow(param, len);
    }
    int shows = 0;
    // Starts as true, so the false that the test expects can come only from the hook having run.
    bool visibleAtShow = true;
};

TEST_F(LayoutsTest, ThePlayLayoutsShowHookRunsBeforeItsLayerShows) {
    // The game's own play layout steps aside first: the probe makes the play
    // windows again under their names.
    fight_->Hide();
    auto* probe = new ProbeFightLayout();
    ASSERT_TRUE(probe->Create());
    // Uses the running scene and z 2, the same place as the game's own play layout.
    ASSERT_TRUE(probe->LoadLayer(engine::Director::getInstance().getRunningScene(), 2));
    ASSERT_TRUE(probe->Show(nullptr, 0));
    EXPECT_EQ(probe->shows, 1) << "all its preparation is synchronous";
    EXPECT_FALSE(probe->visibleAtShow);
    EXPECT_TRUE(probe->IsVisable());
    probe->Release();
}

TEST_F(LayoutsTest, SwitchingHomeFreesThePlayScreenAndShowsHomeTwoFramesLater) {
    StandInWnd* menu = StandIn("UI_Fight_Menu");
    StandInWnd* pass = StandIn("UI_Fight_Pass");
    StandInWnd* home = StandIn("UI_Main");
    // Place the play windows again with the stand-ins.
    main_->Show(nullptr, 0);
    fight_->Show(nullptr, 0);
    EXPECT_TRUE(menu->IsLoaded()) << "the menu is loaded when the play layout prepares";
    EXPECT_EQ(menu->GetRootNode()->getParent(), fight_->GetLayer());
    EXPECT_EQ(menu->GetZOrder(), 2);
    EXPECT_FALSE(pass->IsLoaded()) << "the pass window only gets its place";
    EXPECT_EQ(pass->GetFather(), fight_->GetLayer());
    // Makes the pass window visible, so that the switch home has one visible window and one that
    // is merely loaded to clear away.
    ASSERT_TRUE(pass->Show(nullptr, 0));
    journal_.clear();

    ASSERT_TRUE(main_->Show(nullptr, 0));
    EXPECT_FALSE(fight_->IsVisable());
    EXPECT_FALSE(menu->IsLoaded());
    EXPECT_FALSE(pass->IsLoaded());
    EXPECT_EQ(fight_->GetLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(HasFrame("fight_main_frame.png")) << "the play sheets are dropped";
    EXPECT_TRUE(HasFrame("ui_main_frame.png")) << "the home sheet loads in the first step";
    // The pass window was visible, so it is hidden and then freed. The menu was loaded but not
    // visible, so it gets no hide hook and is just freed.
    EXPECT_EQ(journal_, (Journal{"UI_Fight_Pass OnHideEnd", "UI_Fight_Pass OnFreeWiget", "UI_Fight_Menu OnFreeWiget"}));
    journal_.clear();

    // The way home is spread out: the sheet loads inside Show, the window's widgets in the first
    // frame, and the window shows in the second.
    StepFrames(1);
    EXPECT_EQ(journal_, (Journal{"UI_Main OnLoadWiget"}));
    EXPECT_FALSE(home->IsVisable());
    StepFrames(1);
    EXPECT_EQ(journal_, (Journal{"UI_Main OnLoadWiget", "UI_Main OnShowPre"}));
    EXPECT_TRUE(home->IsVisable());
    EXPECT_EQ(home->GetRootNode()->getParent(), main_->GetLayer());
    EXPECT_EQ(mgr_->GetMutexCurShow(), main_);

    // And back: the home window and its sheet go.
    journal_.clear();
    ASSERT_TRUE(fight_->Show(nullptr, 0));
    EXPECT_FALSE(main_->IsVisable());
    EXPECT_FALSE(home->IsLoaded());
    EXPECT_FALSE(HasFrame("ui_main_frame.png"));
    // No frame is stepped since the call, so the play layout has its sheet back before Show
    // returns, unlike the home layout with its later steps.
    EXPECT_TRUE(HasFrame("fight_main_frame.png"));
    EXPECT_EQ(journal_.front(), "UI_Main OnHideEnd");
    EXPECT_EQ(main_->GetLayer()->getChildrenCount(), 0u);
}

TEST_F(LayoutsTest, TheCommonLayoutPlacesItsWindowsInItsContentLayer) {
    StandInWnd* tips = StandIn("UI_Com_Tips");
    StandInWnd* chapter = StandIn("UI_Fight_Chapter");
    StandInWnd* reward = StandIn("UI_CommonRewardTips");
    StandInWnd* shop = StandIn("UI_Com_Shop");
    EXPECT_FALSE(tips->Show(nullptr, 0)) << "no place before the layout gives one";
    common_->Hide();
    ASSERT_TRUE(common_->Show(nullptr, 0));
    // Fetched after the show, because hiding the layout drops its content layer and an earlier
    // pointer would be stale.
    engine::Node* content = common_->GetContentLayer();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getParent(), common_->GetLayer());
    struct Case {
        StandInWnd* wnd;
        int z;
        bool loaded;
    };
    // Placing a window gives it a parent and a z. The chapter window is also loaded at this point,
    // while the other three wait for their first show.
    for (const Case& c : {Case{tips, 254, false}, Case{chapter, 10, true}, Case{reward, 500, false},
                          Case{shop, 0, false}}) {
        SCOPED_TRACE(c.wnd->GetName());
        EXPECT_EQ(c.wnd->GetFather(), content);
        EXPECT_EQ(c.wnd->GetZOrder(), c.z);
        EXPECT_EQ(c.wnd->IsLoaded(), c.loaded);
    }
    ASSERT_TRUE(tips->Show(nullptr, 0));
    // The z was set before any widgets existed, and the load during Show carries it over to the
    // root node.
    EXPECT_EQ(tips->GetRootNode()->getLocalZOrder(), 254);

    // Hiding the common layout frees every window's widgets.
    common_->Hide();
    // The tips window was loaded by its own Show and the chapter window by the layout. Both are
    // freed, whichever way they came to be loaded.
    EXPECT_FALSE(tips->IsLoaded());
    EXPECT_FALSE(chapter->IsLoaded());
}

}  // namespace
