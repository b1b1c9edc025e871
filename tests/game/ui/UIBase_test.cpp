/*
 * Checks the life cycle of a window through create, load, show, hide, free and release, above all
 * where these calls overlap or nest. A spy window writes its hooks into a journal owned by the
 * fixture, and comparing the journal with a full expected list catches missing, doubled and
 * misplaced hooks alike. The fixture runs a bare scene as the parent, and StepFrames moves the
 * hide effects forward. Windows are registered by name in the shared manager, so each test
 * releases the ones it makes. Effect choice, widget lookup and opacity are checked on their own at
 * the end.
 */
#include "game/ui/UIBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/support/ShellTestEnv.h"
#include "game/ui/UIMgr.h"

namespace {

using Journal = std::vector<std::string>;

// A window that notes every hook it gets.
class SpyWnd : public CUIBase {
public:
    // The journal is borrowed and must outlive the window, since even the release writes to it.
    SpyWnd(const std::string& name, const std::string& file, bool transition, Journal* journal)
        : CUIBase(name, file, transition), journal_(journal) {}

    bool OnCreate() override { return note("OnCreate"); }
    void OnRelease() override { note("OnRelease"); }
    bool OnLoadWiget() override { return note("OnLoadWiget"); }
    void OnFreeWiget() override { note("OnFreeWiget"); }
    // Stores the arguments before running the callback, and notes the hook first too. Whatever a
    // nested call journals therefore comes after this window's own entry.
    void OnShowPre(void* param, int len) override {
        lastParam = param;
        lastLen = len;
        note("OnShowPre");
        if (onShowPre) onShowPre();
    }
    void OnShowEnd(void*, int) override { note("OnShowEnd"); }
    void OnHidePre() override {
        note("OnHidePre");
        if (onHidePre) onHidePre();
    }
    void OnHideEnd() override { note("OnHideEnd"); }

    // Compared by address only; the record stays with the test that passed it.
    void* lastParam = nullptr;
    // What the window does in its OnShowPre and OnHidePre (for the re-entry cases).
    std::function<void()> onShowPre;
    // Left empty for a plain window, in which case the hook is just noted.
    std::function<void()> onHidePre;
    // Starts at -1, which no test passes as a length, so a show with length 0 can be told from no
    // show.
    int lastLen = -1;
    std::string prefix;  // put before each hook's name in the journal

private:
    // The true result lets OnCreate and OnLoadWiget report success.
    bool note(const char* hook) {
        journal_->push_back(prefix + hook);
        return true;
    }
    Journal* journal_;
};

// Seeds the shared generator so that the next hide draws a tile effect of the
// wanted length: the 1 s switch-off (r <= 20) or one of the 0.5 s ones.
void SeedForHide(bool oneSecond) {
    for (long seed = 1;; ++seed) {
        srand48(seed);
        // Must match the draw made by the hide. drand48 gives a value from 0 up to but not
        // including 1, so r runs from 0 to 100: 0.2 gives 20.2, cut to 20 and the long effect,
        // while 0.21 gives 21 and a short one.
        const int r = static_cast<int>(drand48() * 101.0);
        if ((r <= 20) == oneSecond) {
            // The trial has used up the first number of the sequence. Seeding again puts it back,
            // so the hide draws this same r, provided nothing else draws in between.
            srand48(seed);
            return;
        }
    }
}

class UIBaseTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        StepFrames(1);
    }

    // Every window made here has the name UI_Spy, so a second one takes the first one's place in
    // the manager. The window has no parent yet, and a test must give it one before it can show.
    SpyWnd* MakeWnd(const std::string& file, bool transition = false) {
        auto* wnd = new SpyWnd("UI_Spy", file, transition, &journal_);
        wnd->Create();
        return wnd;
    }

    // Two windows placed in the scene for the re-entry cases: "A " (instant) and
    // "B " (instant or with the hide transition), journalled with those prefixes.
    std::pair<SpyWnd*, SpyWnd*> MakePair(bool transitionB) {
        SpyWnd* a = MakeWnd("Wnd_Test.json");
        // Has its own name so that both windows of the pair stay registered.
        auto* b = new SpyWnd("UI_Spy_B", "Wnd_Test.json", transitionB, &journal_);
        b->Create();
        a->prefix = "A ";
        b->prefix = "B ";
        a->SetFather(scene_, 0);
        b->SetFather(scene_, 0);
        return {a, b};
    }

    engine::Scene* scene_ = nullptr;
    Journal journal_;
};

TEST_F(UIBaseTest, HooksFollowTheLifeCycleInOrder) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    EXPECT_EQ(CUIMgr::getInstance()->GetWnd("UI_Spy"), wnd);
    wnd->SetFather(scene_, 3);
    EXPECT_FALSE(wnd->IsLoaded()) << "SetFather loads nothing";
    EXPECT_EQ(wnd->GetRootNode(), nullptr);

    int record = 42;
    ASSERT_TRUE(wnd->Show(&record, sizeof(record)));
    ASSERT_NE(wnd->GetRootNode(), nullptr);
    EXPECT_EQ(wnd->GetRootNode()->getParent(), scene_);
    EXPECT_EQ(wnd->GetRootNode()->getLocalZOrder(), 3);
    EXPECT_TRUE(wnd->IsVisable());
    EXPECT_EQ(wnd->lastParam, &record);
    EXPECT_EQ(wnd->lastLen, static_cast<int>(sizeof(record)));

    // This second show adds no hooks: the list at the end has a single OnShowPre before the first
    // OnHidePre.
    EXPECT_TRUE(wnd->Show(nullptr, 0)) << "showing a visible window succeeds";
    EXPECT_TRUE(wnd->Hide());
    EXPECT_FALSE(wnd->IsVisable());
    EXPECT_FALSE(wnd->Hide()) << "hiding a hidden instant window fails";
    // The window is already hidden, so freeing it adds OnFreeWiget alone and no second pair of
    // hide hooks.
    wnd->FreeWiget();
    EXPECT_EQ(wnd->GetRootNode(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);

    // Freeing drops the widgets but keeps the parent, so no new SetFather is needed.
    ASSERT_TRUE(wnd->Show(nullptr, 0)) << "the next show loads the file again";
    wnd->Release();
    EXPECT_EQ(CUIMgr::getInstance()->GetWnd("UI_Spy"), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);

    EXPECT_EQ(journal_, (Journal{"OnCreate", "OnLoadWiget", "OnShowPre", "OnShowEnd", "OnHidePre", "OnHideEnd",
                                 "OnFreeWiget", "OnLoadWiget", "OnShowPre", "OnShowEnd",
                                 // Release of a visible window: hidden, then freed.
                                 "OnHidePre", "OnHideEnd", "OnFreeWiget", "OnRelease"}));
}

TEST_F(UIBaseTest, LoadWigetLoadsInvisibleOnceAndTheShowUsesItsPlace) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    // A null parent is refused and leaves the window unloaded, so the next call can still succeed.
    EXPECT_FALSE(wnd->LoadWiget(nullptr, 0));
    // Gives the parent and the z along with the load, so this test needs no SetFather before its
    // show.
    ASSERT_TRUE(wnd->LoadWiget(scene_, 7));
    EXPECT_FALSE(wnd->IsVisable());
    EXPECT_FALSE(wnd->LoadWiget(scene_, 7)) << "already loaded";
    ASSERT_TRUE(wnd->Show(nullptr, 0));
    EXPECT_EQ(wnd->GetRootNode()->getLocalZOrder(), 7);
    // One OnLoadWiget in the list shows that Show used the tree already loaded.
    EXPECT_EQ(journal_, (Journal{"OnCreate", "OnLoadWiget", "OnShowPre", "OnShowEnd"}));
    wnd->Release();
}

TEST_F(UIBaseTest, AWindowThatCannotLoadShowsNothing) {
    struct Case {
        const char* file;
        const char* why;
    };
    for (const Case& c : {Case{"Wnd_Missing.json", "missing file"}, Case{"Wnd_Broken.json", "bad layout"}}) {
        SCOPED_TRACE(c.why);
        journal_.clear();
        engine::LogCapture log;
        SpyWnd* wnd = MakeWnd(c.file);
        wnd->SetFather(scene_, 0);
        EXPECT_FALSE(wnd->Show(nullptr, 0));
        EXPECT_FALSE(wnd->IsLoaded());
        EXPECT_FALSE(wnd->IsVisable());
        EXPECT_FALSE(wnd->Hide());
        EXPECT_EQ(wnd->GetNode("Panel_Root"), nullptr);
        // OnLoadWiget is missing because the hook follows a successful load; a window can rely on
        // its widgets being there when it runs.
        EXPECT_EQ(journal_, (Journal{"OnCreate"}));
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
        wnd->Release();
    }
}

TEST_F(UIBaseTest, ShowWithoutAParentFails) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    EXPECT_FALSE(wnd->Show(nullptr, 0));
    // The missing parent stops the show before any hook, so not even a load is noted.
    EXPECT_EQ(journal_, (Journal{"OnCreate"}));
    wnd->Release();
}

TEST_F(UIBaseTest, TheParentOutlivesItsOwnerWhileTheWindowKeepsIt) {
    // The common layout's content layer is dropped when the layout hides; a window
    // shown afterwards must not load into freed memory.
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    engine::Node* layer = engine::Node::create();
    scene_->addChild(layer);
    wnd->SetFather(layer, 0);
    scene_->removeAllChildren();
    // The scene has let go of the layer, and draining the pool drops the reference left from
    // create. What remains is the one the window took in SetFather, which keeps the layer alive
    // for the show below.
    engine::AutoreleasePool::drainCurrent();
    EXPECT_TRUE(wnd->Show(nullptr, 0));
    EXPECT_EQ(wnd->GetRootNode()->getParent(), layer);
    wnd->Release();
}

TEST_F(UIBaseTest, HideEffectEndsAfterItsDuration) {
    struct Case {
        bool oneSecond;
        int frames;
    };
    // The effects last 0.5 s and 1 s, which at 60 frames a second makes 30 and 60 frames.
    for (const Case& c : {Case{false, 30}, Case{true, 60}}) {
        SCOPED_TRACE(c.frames);
        journal_.clear();
        SpyWnd* wnd = MakeWnd("Wnd_Test.json", true);
        wnd->SetFather(scene_, 2);
        ASSERT_TRUE(wnd->Show(nullptr, 0));
        // The grid node sits between the scene and the window's root. It takes over the place in
        // the scene, so the z is found on the grid and not on the root.
        auto* grid = dynamic_cast<engine::NodeGrid*>(wnd->GetRootNode()->getParent());
        ASSERT_NE(grid, nullptr) << "a transition window is wrapped in a grid node";
        EXPECT_EQ(grid->getParent(), scene_);
        EXPECT_EQ(grid->getLocalZOrder(), 2);

        // Comes right before the hide, so that no other draw uses up the seeded number.
        SeedForHide(c.oneSecond);
        ASSERT_TRUE(wnd->Hide());
        EXPECT_EQ(journal_.back(), "OnHidePre");
        EXPECT_TRUE(wnd->IsVisable()) << "visible while the effect runs";
        // Returns true because a hide is under way, but notes no second OnHidePre. Once the effect
        // is over, the same call returns false.
        EXPECT_TRUE(wnd->Hide()) << "a second hide does nothing";
        // Stops one frame short of the end, at 29 or 59 frames, and the two further frames go one
        // past it. This pins the end without depending on the exact frame.
        StepFrames(c.frames - 1);
        EXPECT_EQ(journal_.back(), "OnHidePre");
        StepFrames(2);
        EXPECT_EQ(journal_.back(), "OnHideEnd");
        EXPECT_FALSE(wnd->IsVisable());
        EXPECT_FALSE(wnd->Hide()) << "hiding a hidden window fails";

        // Showing again clears the effect's grid.
        ASSERT_NE(grid->getGrid(), nullptr);
        ASSERT_TRUE(wnd->Show(nullptr, 0));
        EXPECT_EQ(grid->getGrid(), nullptr);
        EXPECT_TRUE(wnd->IsVisable());
        EXPECT_EQ(journal_, (Journal{"OnCreate", "OnLoadWiget", "OnShowPre", "OnShowEnd", "OnHidePre", "OnHideEnd",
                                     "OnShowPre", "OnShowEnd"}));
        wnd->Release();
    }
}

TEST_F(UIBaseTest, AHideHookThatHidesOrFreesAgainEndsTheHideOnce) {
    // Two instant windows that close each other when they close, and one that
    // drops its widgets as soon as it starts closing.
    auto [a, b] = MakePair(false);
    // The init capture copies the pointer, because a lambda cannot portably capture a structured
    // binding by name in C++17.
    a->onHidePre = [b = b]() { b->Hide(); };
    b->onHidePre = [a = a]() { a->Hide(); };
    ASSERT_TRUE(a->Show(nullptr, 0));
    ASSERT_TRUE(b->Show(nullptr, 0));
    journal_.clear();
    // A notes OnHidePre and hides B, whose own hook hides A again. That inner call finds A already
    // closing and adds nothing, so B ends first and then A, once each.
    EXPECT_TRUE(a->Hide());
    EXPECT_EQ(journal_, (Journal{"A OnHidePre", "B OnHidePre", "B OnHideEnd", "A OnHideEnd"}));
    EXPECT_FALSE(a->IsVisable());
    EXPECT_FALSE(b->IsVisable());

    journal_.clear();
    ASSERT_TRUE(a->Show(nullptr, 0));
    // The free inside the hook has to finish the hide before it drops the widgets, hence OnHideEnd
    // ahead of OnFreeWiget. The outer Hide then finds its work done and must not repeat it.
    a->onHidePre = [a = a]() { a->FreeWiget(); };
    EXPECT_TRUE(a->Hide());
    // No OnLoadWiget here, because the hide in the first part left the widgets loaded.
    EXPECT_EQ(journal_, (Journal{"A OnShowPre", "A OnShowEnd", "A OnHidePre", "A OnHideEnd", "A OnFreeWiget"}));
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_FALSE(a->Hide());

    // Freed while visible: the hide it starts frees it, once.
    journal_.clear();
    ASSERT_TRUE(a->Show(nullptr, 0));
    // The hook from the last step is still set, so this free starts a hide whose hook frees again.
    // The widgets must go just once, and the outer call must cope with finding them gone.
    a->FreeWiget();
    EXPECT_EQ(journal_, (Journal{"A OnLoadWiget", "A OnShowPre", "A OnShowEnd", "A OnHidePre", "A OnHideEnd",
                                 "A OnFreeWiget"}));
    a->Release();
    b->Release();
}

TEST_F(UIBaseTest, AShowHookThatShowsAgainEndsTheShowOnce) {
    // B has the hide transition, which makes no difference to a show: both windows open within the
    // call.
    auto [a, b] = MakePair(true);
    a->onShowPre = [b = b]() { b->Show(nullptr, 0); };
    b->onShowPre = [a = a]() { a->Show(nullptr, 0); };
    journal_.clear();
    // A's hook shows B, and B's hook shows A again. A is already opening, so that inner call adds
    // nothing; B finishes first and then A.
    EXPECT_TRUE(a->Show(nullptr, 0));
    EXPECT_EQ(journal_, (Journal{"A OnLoadWiget", "A OnShowPre", "B OnLoadWiget", "B OnShowPre", "B OnShowEnd",
                                 "A OnShowEnd"}));
    EXPECT_TRUE(a->IsVisable());
    EXPECT_TRUE(b->IsVisable());
    a->Release();
    b->Release();
}

TEST_F(UIBaseTest, AShowWhileTheWindowClosesEndsTheHideAndOpensItAgain) {
    // Reopened during its hide effect: the hide ends at once and the new record
    // is shown; the dropped effect never ends the window later.
    SpyWnd* wnd = MakeWnd("Wnd_Test.json", true);
    wnd->SetFather(scene_, 0);
    ASSERT_TRUE(wnd->Show(nullptr, 0));
    // The 1 s effect is chosen so that the 10 frames below end well inside its 60.
    SeedForHide(true);
    ASSERT_TRUE(wnd->Hide());
    StepFrames(10);
    int record = 7;
    journal_.clear();
    EXPECT_TRUE(wnd->Show(&record, 4));
    // OnHidePre was noted before the journal was cleared, so only the end of the hide is left to
    // come. It precedes the new show, so that a window has finished with its old record before it
    // gets the next.
    EXPECT_EQ(journal_, (Journal{"OnHideEnd", "OnShowPre", "OnShowEnd"}));
    EXPECT_EQ(wnd->lastParam, &record);
    EXPECT_EQ(wnd->lastLen, 4);
    auto* grid = dynamic_cast<engine::NodeGrid*>(wnd->GetRootNode()->getParent());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGrid(), nullptr) << "the effect's tiles are gone";
    // More than the full 60 frames of the dropped effect, so a callback left behind would have had
    // time to hide the window.
    StepFrames(90);
    EXPECT_TRUE(wnd->IsVisable());
    EXPECT_EQ(journal_.size(), 3u) << "no late end of the dropped hide";
    ASSERT_TRUE(wnd->Hide()) << "it closes normally afterwards";
    // This hide was not seeded afresh, and 90 frames are enough for either length.
    StepFrames(90);
    EXPECT_FALSE(wnd->IsVisable());

    // An instant window whose hide hook opens it again stays open.
    SpyWnd* instant = new SpyWnd("UI_Spy_I", "Wnd_Test.json", false, &journal_);
    instant->Create();
    instant->SetFather(scene_, 0);
    ASSERT_TRUE(instant->Show(nullptr, 0));
    instant->onHidePre = [instant]() { instant->Show(nullptr, 0); };
    journal_.clear();
    EXPECT_TRUE(instant->Hide());
    // The show inside the hook first ends the hide and then opens the window. When control comes
    // back to the outer Hide, it must neither note a second OnHideEnd nor hide the window that has
    // just opened.
    EXPECT_EQ(journal_, (Journal{"OnHidePre", "OnHideEnd", "OnShowPre", "OnShowEnd"}));
    EXPECT_TRUE(instant->IsVisable());
    // Release hides a visible window first, and with the hook still set that hide would open it
    // again.
    instant->onHidePre = nullptr;
    instant->Release();
    wnd->Release();
}

TEST_F(UIBaseTest, FreeingDuringTheHideEffectEndsTheHideFirst) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json", true);
    wnd->SetFather(scene_, 0);
    ASSERT_TRUE(wnd->Show(nullptr, 0));
    ASSERT_TRUE(wnd->Hide());
    // The effect is not seeded here: 5 frames fall inside both the 30 and the 60 frame effects.
    StepFrames(5);
    wnd->FreeWiget();
    EXPECT_EQ(scene_->getChildrenCount(), 0u) << "the grid node goes with the tree";
    // Waits past the longest effect to show that the freed window gets no second OnHideEnd.
    StepFrames(90);
    EXPECT_EQ(journal_, (Journal{"OnCreate", "OnLoadWiget", "OnShowPre", "OnShowEnd", "OnHidePre", "OnHideEnd",
                                 "OnFreeWiget"}));
    wnd->Release();
}

TEST_F(UIBaseTest, FreeingAVisibleTransitionWindowHidesItAtOnce) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json", true);
    wnd->SetFather(scene_, 0);
    ASSERT_TRUE(wnd->Show(nullptr, 0));
    wnd->FreeWiget();
    // Both hide hooks are there although no frame was stepped: a free skips the effect, since the
    // tree the effect would run on is about to go.
    EXPECT_EQ(journal_, (Journal{"OnCreate", "OnLoadWiget", "OnShowPre", "OnShowEnd", "OnHidePre", "OnHideEnd",
                                 "OnFreeWiget"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    wnd->Release();
}

TEST(UIBaseHideAction, DrawPicksTheEffect) {
    struct Case {
        int r;
        const char* kind;
        float seconds;
    };
    // Each range is tested at both ends: 81 to 100, 61 to 80, 41 to 60, 21 to 40, and 0 to 20 for
    // the long one.
    const Case cases[] = {
        {100, "TR", 0.5f}, {81, "TR", 0.5f},    {80, "BL", 0.5f},   {61, "BL", 0.5f},  {60, "Up", 0.5f},
        {41, "Up", 0.5f},  {40, "Rows", 0.5f},  {21, "Rows", 0.5f}, {20, "Off", 1.f},  {0, "Off", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        engine::Action* action = CUIBase::HideActionForDraw(c.r, 7);
        std::string kind = dynamic_cast<engine::FadeOutTRTiles*>(action)  ? "TR"
                           : dynamic_cast<engine::FadeOutBLTiles*>(action) ? "BL"
                           : dynamic_cast<engine::FadeOutUpTiles*>(action) ? "Up"
                           : dynamic_cast<engine::SplitRows*>(action)      ? "Rows"
                           : dynamic_cast<engine::TurnOffTiles*>(action)   ? "Off"
                                                                           : "?";
        EXPECT_EQ(kind, c.kind);
        auto* tiles = dynamic_cast<engine::TiledGridAction*>(action);
        ASSERT_NE(tiles, nullptr);
        EXPECT_FLOAT_EQ(tiles->getDuration(), c.seconds);
        // The row split cuts 50 rows; the tile effects a 50 x 50 grid.
        const engine::GridSize expected = kind == "Rows" ? engine::GridSize(1, 50) : engine::GridSize(50, 50);
        EXPECT_EQ(tiles->getGridSize(), expected);
    }
    // No node runs these actions, so draining the pool is what drops them.
    engine::AutoreleasePool::drainCurrent();
}

TEST_F(UIBaseTest, WidgetLookupIsDepthFirstThroughWidgetsOnly) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    EXPECT_EQ(wnd->GetNode("Bt_Close"), nullptr) << "nothing before the load";
    // Loading is enough for a lookup; the window does not have to be visible.
    ASSERT_TRUE(wnd->LoadWiget(scene_, 0));
    engine::Node* root = wnd->GetRootNode();
    // The search includes the node it starts from.
    EXPECT_EQ(wnd->GetNode("Panel_Root"), root);
    ASSERT_NE(wnd->GetNode("Img_Deep"), nullptr);
    EXPECT_EQ(wnd->GetNode("Img_Deep")->getParent()->getName(), "Panel_Inner");
    // The first in drawing order wins: the one inside the inner panel (z 1).
    ASSERT_NE(wnd->GetNode("Lb_Dup"), nullptr);
    EXPECT_EQ(wnd->GetNode("Lb_Dup")->getParent()->getName(), "Panel_Inner");
    EXPECT_EQ(wnd->GetNode("bt_close"), nullptr) << "names match exactly";
    EXPECT_EQ(wnd->GetNode("Nope"), nullptr);

    // A widget under a plain node is not searched from above it.
    engine::Node* plain = engine::Node::create();
    engine::ui::Widget* hidden = engine::ui::Widget::create();
    hidden->setName("Under_Plain");
    plain->addChild(hidden);
    root->addChild(plain);
    EXPECT_EQ(wnd->GetNode("Under_Plain"), nullptr);
    // The starting node may be of any kind. The limit applies to the nodes below it, where the
    // search goes down through widgets alone.
    EXPECT_EQ(CUIBase::SeekNodeFromRootNode(plain, "Under_Plain"), hidden) << "but from the plain node itself";
    EXPECT_EQ(CUIBase::SeekNodeFromRootNode(nullptr, "Panel_Root"), nullptr);
    wnd->Release();
}

TEST_F(UIBaseTest, AllOpacityReachesEveryWidgetBelow) {
    SpyWnd* wnd = MakeWnd("Wnd_Test.json");
    ASSERT_TRUE(wnd->LoadWiget(scene_, 0));
    engine::Node* plain = engine::Node::create();
    wnd->GetRootNode()->addChild(plain);
    // With null as the second argument the change starts at the window's root.
    wnd->setAllOpacity(128.f, nullptr);
    for (const char* name : {"Panel_Root", "Panel_Inner", "Img_Deep", "Bt_Close"}) {
        SCOPED_TRACE(name);
        engine::Node* node = wnd->GetNode(name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getOpacity(), 128);
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
    }
    // The plain node's own value is what is read here, so 255 means it was not written to.
    EXPECT_EQ(plain->getOpacity(), 255) << "plain nodes are left alone";
    // Starting from the inner panel changes that branch alone: the image inside it goes to 40, and
    // the button outside keeps 128.
    wnd->setAllOpacity(40.f, wnd->GetNode("Panel_Inner"));
    EXPECT_EQ(wnd->GetNode("Img_Deep")->getOpacity(), 40);
    EXPECT_EQ(wnd->GetNode("Bt_Close")->getOpacity(), 128);
    wnd->Release();
}

TEST_F(UIBaseTest, WindowManagerStoresReplacesAndForgets) {
    CUIMgr* mgr = CUIMgr::getInstance();
    EXPECT_EQ(mgr->GetWnd("UI_Spy"), nullptr);
    EXPECT_EQ(mgr->RemoveWnd("UI_Spy"), nullptr);
    // Both windows carry the same name, which sets up the replacement.
    SpyWnd* first = MakeWnd("Wnd_Test.json");
    SpyWnd* second = MakeWnd("Wnd_Test.json");
    EXPECT_EQ(mgr->GetWnd("UI_Spy"), second) << "the later window replaces the earlier";
    // A release may remove the entry for its name only while that entry is the window itself;
    // otherwise the old window would take the new one out of the manager.
    first->Release();
    EXPECT_EQ(mgr->GetWnd("UI_Spy"), second) << "releasing the replaced window keeps the new one";
    // Hands back the window and just forgets the entry, so the test still has to release it.
    EXPECT_EQ(mgr->RemoveWnd("UI_Spy"), second);
    EXPECT_EQ(mgr->GetWnd("UI_Spy"), nullptr);
    second->Release();
}

}  // namespace
