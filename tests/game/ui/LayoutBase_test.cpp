/*
 * Tests the life of a layout from Show through its frame-by-frame preparation to OnShow and Hide,
 * and how the layout manager keeps exclusive layouts apart. A spy layout writes each hook with the
 * current frame number into a journal shared by all layouts of a test, so one comparison covers
 * both the order and the timing of calls. The fixture supplies a scene and the task manager, and
 * StepFrames drives the preparation.
 */
#include "game/ui/LayoutBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/ui/LayoutMgr.h"
#include "tests/support/ShellTestEnv.h"

namespace {

using Journal = std::vector<std::string>;

// A layout that notes its hooks (with the frame they ran in) and queues what the
// test asks for when it prepares.
class SpyLayout : public CLayoutBase {
public:
    // The journal is borrowed from the fixture and must outlive the layout, which may still write
    // hooks to it while it is being released.
    SpyLayout(const std::string& name, bool mutex, Journal* journal) : CLayoutBase(name, mutex), journal_(journal) {}

    // Runs inside OnPreLoad, the point where a layout queues its files and logic steps. Left
    // empty, nothing is queued and Show finishes at once.
    std::function<void(SpyLayout&)> prepare;
    std::vector<char> shownParam;

    void OnPreLoad(void* param, int len) override {
        (void)param;
        (void)len;
        note("OnPreLoad");
        if (prepare) prepare(*this);
    }
    void OnPreLoading(int done, int total) override {
        note("progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    void OnPreLoadEnd() override { note("OnPreLoadEnd"); }
    void OnShow(void* param, int len) override {
        // Copies the bytes, since the parameter may not stay valid after the hook. A null
        // parameter gives an empty vector whatever len says.
        shownParam.assign(static_cast<char*>(param), static_cast<char*>(param) + (param ? len : 0));
        // Notes the visibility at this very moment: it is 0 when OnShow runs inside Show and 1
        // when it comes after queued work.
        note(std::string("OnShow visible=") + (IsVisable() ? "1" : "0"));
        if (onShow) onShow();
    }
    // What the layout does in its OnShow (after noting it).
    std::function<void()> onShow;
    void OnHide() override { note("OnHide"); }

    // An entry looks like "L@12 OnHide": name, frame counter, hook. Frame() builds the middle part
    // for comparisons.
    void note(const std::string& what) {
        journal_->push_back(GetName() + "@" + std::to_string(engine::Director::getInstance().getTotalFrames()) + " " +
                            what);
    }

private:
    Journal* journal_;
};

class LayoutBaseTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        // The logic steps wait on the registry's task manager.
        ASSERT_NE(CreateClientGlobal(), nullptr);
        scene_ = engine::Scene::create();
        engine::Director::getInstance().replaceScene(scene_);
        StepFrames(1);
        // Starts the test with an empty journal, after the frame in which the new scene was put in
        // place.
        journal_.clear();
    }
    void TearDown() override {
        // The layouts go before the environment does, because releasing one still takes its layer
        // out of the scene and its entry out of the manager.
        for (SpyLayout* layout : layouts_) layout->Release();
        ShellTestEnv::TearDown();
    }

    // Creates a layout that the fixture will release. With withLayer false it has no layer yet, so
    // Show fails until the test calls LoadLayer.
    SpyLayout* MakeLayout(const std::string& name, bool mutex, bool withLayer = true) {
        auto* layout = new SpyLayout(name, mutex, &journal_);
        layouts_.push_back(layout);
        EXPECT_TRUE(layout->Create());
        if (withLayer) {
            EXPECT_TRUE(layout->LoadLayer(scene_, 0));
        }
        return layout;
    }
    std::string Frame(int offset) const {
        return "@" + std::to_string(engine::Director::getInstance().getTotalFrames() + offset) + " ";
    }

    engine::Scene* scene_ = nullptr;
    Journal journal_;
    std::vector<SpyLayout*> layouts_;
};

// Work is queued as logic, image, animation, sheet, logic, and must run grouped by kind, with one
// item finished per frame. The two logic steps keep their own order.
TEST_F(LayoutBaseTest, PreparationRunsSheetsImagesAnimationsThenLogicOneAtATime) {
    SpyLayout* layout = MakeLayout("L", false);
    layout->prepare = [](SpyLayout& self) {
        // Queued out of order: the chain still takes sheets, images, animations, logic.
        self.PreLoadLogic([&self]() { self.note("step 1"); });
        self.PreLoadImage("Img_B.png");
        self.PreLoadAnimate("Anim_C.json");
        self.PreLoadPlist("Sheet_A");
        self.PreLoadLogic([&self]() { self.note("step 2"); });
    };
    // Frame n after the show (0: the show itself); the frame counter moves at the
    // end of each frame.
    const uint64_t f = engine::Director::getInstance().getTotalFrames();
    // Show and the first stepped frame both see counter f, because the counter moves at the end of
    // a frame. So at(1) is f and at(5) is f + 4.
    auto at = [f](uint64_t n, const std::string& what) {
        return "L@" + std::to_string(n == 0 ? f : f + n - 1) + " " + what;
    };

    ASSERT_TRUE(layout->Show(nullptr, 0));
    EXPECT_TRUE(layout->IsVisable()) << "the layer shows while it prepares";
    EXPECT_TRUE(layout->IsPreparing());
    StepFrames(8);
    // A logic step runs in the frame that reports the item before it, and is itself reported one
    // frame later: step 1 follows 3/5 and counts as 4/5. The end hooks share the frame of the last
    // report.
    EXPECT_EQ(journal_, (Journal{at(0, "OnPreLoad"), at(1, "progress 1/5"), at(2, "progress 2/5"),
                                 at(3, "progress 3/5"), at(3, "step 1"), at(4, "progress 4/5"), at(4, "step 2"),
                                 at(5, "progress 5/5"), at(5, "OnPreLoadEnd"), at(5, "OnShow visible=1")}));
    EXPECT_FALSE(layout->IsPreparing());
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().hasSpriteFrame("sheet_a_frame.png"));
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey("Img_B.png"), nullptr);
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance().isArmatureFileLoaded("Anim_C.json"));

    // The total starts again from 0 for the next preparation.
    layout->Hide();
    journal_.clear();
    // One logic step is queued now, so 1/1 shows that the five items of the first round were
    // dropped from the total.
    layout->prepare = [](SpyLayout& self) { self.PreLoadLogic([]() {}); };
    ASSERT_TRUE(layout->Show(nullptr, 0));
    StepFrames(2);
    ASSERT_GE(journal_.size(), 2u);
    EXPECT_NE(journal_[1].find("progress 1/1"), std::string::npos) << journal_[1];
}

// A file that cannot be loaded must still advance the count. Otherwise the chain would wait for it
// and the layout would never get to OnShow. Three missing files fit into the five frames stepped
// here.
TEST_F(LayoutBaseTest, MissingFilesStillCountAsDone) {
    engine::LogCapture log;
    SpyLayout* layout = MakeLayout("L", false);
    layout->prepare = [](SpyLayout& self) {
        self.PreLoadPlist("No_Sheet");
        self.PreLoadImage("No_Image.png");
        self.PreLoadAnimate("No_Anim.json");
    };
    ASSERT_TRUE(layout->Show(nullptr, 0));
    StepFrames(5);
    ASSERT_FALSE(journal_.empty());
    EXPECT_NE(journal_.back().find("OnShow"), std::string::npos) << journal_.back();
    EXPECT_FALSE(log.problems().empty()) << "each missing file is named in the log";
}

TEST_F(LayoutBaseTest, WithNothingQueuedOnShowRunsInsideShowBeforeTheLayerShows) {
    SpyLayout* layout = MakeLayout("L", false);
    int record = 1234;
    ASSERT_TRUE(layout->Show(&record, sizeof(record)));
    EXPECT_TRUE(layout->IsVisable());
    // All three hooks carry the same frame number because no frame is stepped: Show calls them
    // directly. The layer becomes visible after OnShow, hence visible=0.
    EXPECT_EQ(journal_, (Journal{"L" + Frame(0) + "OnPreLoad", "L" + Frame(0) + "OnPreLoadEnd",
                                 "L" + Frame(0) + "OnShow visible=0"}));
    ASSERT_EQ(layout->shownParam.size(), sizeof(record));
    int shown = 0;
    std::memcpy(&shown, layout->shownParam.data(), sizeof(shown));
    EXPECT_EQ(shown, 1234);

    EXPECT_TRUE(layout->Show(nullptr, 0)) << "showing a visible layout succeeds";
    EXPECT_EQ(journal_.size(), 3u) << "and prepares nothing again";
}

TEST_F(LayoutBaseTest, TheShowParameterIsCopied) {
    SpyLayout* layout = MakeLayout("L", false);
    // The logic step delays OnShow to a later frame, which leaves time to overwrite the record
    // after Show has returned.
    layout->prepare = [](SpyLayout& self) { self.PreLoadLogic([]() {}); };
    int record = 77;
    ASSERT_TRUE(layout->Show(&record, sizeof(record)));
    record = -1;  // the caller's record is gone by the time the layout shows
    StepFrames(3);
    ASSERT_EQ(layout->shownParam.size(), sizeof(record));
    int shown = 0;
    std::memcpy(&shown, layout->shownParam.data(), sizeof(shown));
    EXPECT_EQ(shown, 77);
}

// Walks through the states of the layer. Without one, Show fails and Hide does nothing. LoadLayer
// needs a parent, accepts one layer at a time and attaches it hidden. FreeLayer takes it out of
// the scene. None of this runs a hook.
TEST_F(LayoutBaseTest, LayerRules) {
    SpyLayout* layout = MakeLayout("L", false, false);
    EXPECT_FALSE(layout->Show(nullptr, 0)) << "no layer yet";
    EXPECT_FALSE(layout->IsVisable());
    EXPECT_EQ(layout->GetLayer(), nullptr);
    layout->Hide();  // nothing to hide
    EXPECT_FALSE(layout->LoadLayer(nullptr, 0));
    ASSERT_TRUE(layout->LoadLayer(scene_, 4));
    ASSERT_NE(layout->GetLayer(), nullptr);
    EXPECT_EQ(layout->GetLayer()->getParent(), scene_);
    EXPECT_EQ(layout->GetLayer()->getLocalZOrder(), 4);
    EXPECT_FALSE(layout->GetLayer()->isVisible());
    EXPECT_FALSE(layout->LoadLayer(scene_, 4)) << "one layer only";
    layout->FreeLayer();
    EXPECT_EQ(layout->GetLayer(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(LayoutBaseTest, HideClearsTheLayerAndPurgesUnusedTextures) {
    SpyLayout* layout = MakeLayout("L", false);
    ASSERT_TRUE(layout->Show(nullptr, 0));
    layout->GetLayer()->addChild(engine::Node::create());
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::Texture2D* used = textures.addImage("Img_B.png");
    ASSERT_NE(used, nullptr);
    used->retain();  // as a sprite that shows it would
    ASSERT_NE(textures.addImage("Sheet_A.png"), nullptr);  // held by nobody

    layout->Hide();
    EXPECT_FALSE(layout->IsVisable());
    // The layer itself stays for the next Show, but its children are removed. This has to come
    // before the purge, since sprites among them would still hold their textures.
    EXPECT_EQ(layout->GetLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(journal_.back(), "L" + Frame(0) + "OnHide");
    EXPECT_EQ(textures.getTextureForKey("Sheet_A.png"), nullptr) << "unused textures are purged";
    EXPECT_EQ(textures.getTextureForKey("Img_B.png"), used);
    // Balances the retain above, after the check that a texture with another holder survived the
    // purge.
    used->release();

    journal_.clear();
    layout->Hide();
    EXPECT_TRUE(journal_.empty()) << "hiding a hidden layout runs no hook";
}

// Hide comes before any frame is stepped, so the queued work is still pending. It must be dropped
// together with the OnShow that would follow it, or a hidden layout would show itself some frames
// later.
TEST_F(LayoutBaseTest, HidingDuringThePreparationDropsIt) {
    SpyLayout* layout = MakeLayout("L", false);
    int secondSteps = 0;
    layout->prepare = [&secondSteps](SpyLayout& self) {
        self.PreLoadLogic([]() {});
        self.PreLoadLogic([&secondSteps]() { ++secondSteps; });
    };
    ASSERT_TRUE(layout->Show(nullptr, 0));
    layout->Hide();
    StepFrames(5);
    EXPECT_EQ(secondSteps, 0);
    for (const std::string& line : journal_) EXPECT_EQ(line.find("OnShow"), std::string::npos) << line;
    EXPECT_FALSE(layout->IsPreparing());

    // A new show prepares afresh and shows once.
    journal_.clear();
    ASSERT_TRUE(layout->Show(nullptr, 0));
    StepFrames(5);
    // Exactly one run of the second step proves that nothing left from the dropped round was
    // carried into the new one.
    EXPECT_EQ(secondSteps, 1);
    int shows = 0;
    // Adds 1 for each journal line that contains OnShow.
    for (const std::string& line : journal_) shows += line.find("OnShow") != std::string::npos;
    EXPECT_EQ(shows, 1);
}

// The manager remembers one exclusive layout as the current one. Showing b first hides a, then
// starts b's own preparation; c, created without the mutex flag, takes no part in this.
TEST_F(LayoutBaseTest, ExclusiveLayoutsHideEachOther) {
    SpyLayout* a = MakeLayout("A", true);
    SpyLayout* b = MakeLayout("B", true);
    SpyLayout* common = MakeLayout("C", false);
    CLayoutMgr* mgr = CLayoutMgr::getInstance();
    EXPECT_EQ(mgr->GetMutexCurShow(), nullptr);

    ASSERT_TRUE(common->Show(nullptr, 0));
    ASSERT_TRUE(a->Show(nullptr, 0));
    EXPECT_EQ(mgr->GetMutexCurShow(), a);
    journal_.clear();
    ASSERT_TRUE(b->Show(nullptr, 0));
    ASSERT_GE(journal_.size(), 2u);
    EXPECT_EQ(journal_[0], "A" + Frame(0) + "OnHide") << "the other hides before this one prepares";
    EXPECT_EQ(journal_[1], "B" + Frame(0) + "OnPreLoad");
    EXPECT_FALSE(a->IsVisable());
    EXPECT_TRUE(b->IsVisable());
    EXPECT_TRUE(common->IsVisable()) << "a layout that is not exclusive stays";
    EXPECT_EQ(mgr->GetMutexCurShow(), b);

    // Showing a layout that is not exclusive hides nothing.
    common->Hide();
    ASSERT_TRUE(common->Show(nullptr, 0));
    EXPECT_TRUE(b->IsVisable());
}

TEST_F(LayoutBaseTest, AnExclusiveLayoutShownFromAnotherOnesShowWins) {
    // As the play screen sends a player past the last level home: its show hook
    // runs before its layer is visible and shows the other exclusive layout.
    SpyLayout* fight = MakeLayout("F", true);
    SpyLayout* home = MakeLayout("H", true);
    // Nests one Show in another: H runs through its whole sequence while F is still inside its
    // OnShow and not yet visible.
    fight->onShow = [home]() { home->Show(nullptr, 0); };
    ASSERT_TRUE(fight->Show(nullptr, 0));
    EXPECT_TRUE(home->IsVisable());
    EXPECT_FALSE(fight->IsVisable()) << "one exclusive layout at a time";
    EXPECT_EQ(CLayoutMgr::getInstance()->GetMutexCurShow(), home);
    // F cannot be hidden while its own show is running, so its OnHide comes last, after H has
    // finished. Without that late check F would turn visible on top of H.
    EXPECT_EQ(journal_, (Journal{"F" + Frame(0) + "OnPreLoad", "F" + Frame(0) + "OnPreLoadEnd",
                                 "F" + Frame(0) + "OnShow visible=0", "H" + Frame(0) + "OnPreLoad",
                                 "H" + Frame(0) + "OnPreLoadEnd", "H" + Frame(0) + "OnShow visible=0",
                                 "F" + Frame(0) + "OnHide"}))
        << "the play layout hides once its own show has returned";
    // The delayed hide does the full work of Hide, including the removal of the layer's children.
    EXPECT_EQ(fight->GetLayer()->getChildrenCount(), 0u);
}

TEST_F(LayoutBaseTest, ManagerFindsReplacesAndForgetsLayouts) {
    CLayoutMgr* mgr = CLayoutMgr::getInstance();
    SpyLayout* a = MakeLayout("A", true);
    EXPECT_EQ(mgr->GetLayout("A"), a);
    EXPECT_EQ(mgr->GetLayout("Nope"), nullptr);
    EXPECT_EQ(mgr->RemoveLayout("Nope"), nullptr);
    // RemoveLayout returns the pointer and does not release the layout, which the fixture still
    // owns. It can even be shown afterwards, but the manager no longer tracks it as exclusive.
    EXPECT_EQ(mgr->RemoveLayout("A"), a);
    EXPECT_EQ(mgr->GetLayout("A"), nullptr);
    ASSERT_TRUE(a->Show(nullptr, 0));
    EXPECT_EQ(mgr->GetMutexCurShow(), nullptr) << "removed from the exclusive table too";

    // Release frees the layer and leaves the manager, but not a layout registered
    // since under the same name.
    SpyLayout* first = MakeLayout("Same", false);
    // Creating a second layout under a used name takes over the lookup; the first one lives on
    // without being found.
    SpyLayout* second = MakeLayout("Same", false);
    EXPECT_EQ(mgr->GetLayout("Same"), second);
    const size_t children = scene_->getChildrenCount();
    // Taken off the fixture's list first, or TearDown would release it a second time.
    layouts_.erase(std::find(layouts_.begin(), layouts_.end(), first));
    first->Release();
    // The first layout's layer left the scene, while the name still leads to the second: a layout
    // being released may remove the manager's entry only if it points to itself.
    EXPECT_EQ(scene_->getChildrenCount(), children - 1);
    EXPECT_EQ(mgr->GetLayout("Same"), second);
}

}  // namespace
