/*
 * Checks the registry of the game: what its creation builds and announces, what it does per frame
 * and per key release, and what remains after its release. Events are recorded by an observer that
 * also notes what existed when each was fired, so tests of the creation install it first. The
 * registry is a singleton that stays until DestroyClientGlobal, and the tests reach the scene,
 * scheduler and key dispatcher through the shared Director. Frames and clock are moved by hand,
 * which makes counts, time sums and random seeds exact enough to compare.
 */
#include "game/app/ClientGlobal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "game/app/GameScene.h"
#include "game/core/EventEngine.h"
#include "game/core/IEngineHandler.h"
#include "game/core/IFrameListener.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"
#include "game/core/IAsynManage.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "tests/support/ShellTestEnv.h"
#include "game/ui/TipsInfo.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/script/IniReader.h"

namespace {

// One recorded event. The two flags are taken at the moment of firing, since a check after the
// creation would find everything built and could not tell a wrong order.
struct Fired {
    unsigned short wEventID;
    unsigned char bSrcType;
    std::vector<int> ints;
    // What existed when the event was fired.
    bool sceneBuilt;
    bool playerExists;
};

// Records every execute event, also those fired while the registry is built.
class ObservedEvents {
public:
    // The observer holds this object's address, so the object must not be copied or moved: a copy
    // would record nothing, and its end would remove the observer of the first. For the same
    // reason only one should be alive at a time.
    ObservedEvents() {
        SetEventExecuteObserver([this](unsigned short id, unsigned char src, unsigned int, const char* data, int len) {
            Fired f{id, src, {}, false, false};
            // Reads the data as whole 4-byte ints and drops a shorter rest: a length of 10 gives
            // the ints at 0 and 4 and ignores the last 2 bytes. Null data gives an empty list. The
            // copy by memcpy avoids reading an int from an unaligned address.
            for (int i = 0; data && i + 4 <= len; i += 4) {
                int v = 0;
                std::memcpy(&v, data + i, 4);
                f.ints.push_back(v);
            }
            // Events can come while the registry is still being built, so a layout, registry or
            // entity system that is not there yet counts as false instead of being followed.
            ILayoutBase* common = CLayoutMgr::getInstance()->GetLayout("CommonLayout");
            f.sceneBuilt = common && common->IsVisable();
            IClientGlobal* global = GetClientGlobal();
            f.playerExists = global && global->GetEntitySystem() && global->GetEntitySystem()->GetMainPlayer();
            fired.push_back(f);
        });
    }
    ~ObservedEvents() { SetEventExecuteObserver(nullptr); }
    // Returns copies in the order of firing. Both id and source must match, so the same id from
    // another source is left out.
    std::vector<Fired> Of(unsigned short id, unsigned char src) const {
        std::vector<Fired> out;
        for (const Fired& f : fired) {
            if (f.wEventID == id && f.bSrcType == src) out.push_back(f);
        }
        return out;
    }
    std::vector<Fired> fired;
};

// Stands in for the message dialog and keeps what it was shown with.
class TipsStandIn : public CUIBase {
public:
    // Takes the name of the message dialog so that a request to show that dialog arrives here.
    TipsStandIn() : CUIBase("UI_Com_Tips", "") {}
    void OnShowPre(void* param, int len) override {
        ++shows;
        // The size is compared before the cast. A call with other data still counts in shows but
        // leaves last as it was.
        if (param && len == static_cast<int>(sizeof(sTipsInfo))) last = *static_cast<sTipsInfo*>(param);
    }
    int shows = 0;
    sTipsInfo last;
};

// Counts the updates and adds up their time steps, so a test can check both how often and with
// what dt it was called.
class CountingHandler : public IEngineHandler {
public:
    void OnEngineCallBack(float dt) override {
        ++calls;
        total += dt;
    }
    int calls = 0;
    float total = 0.f;
};

class ClientGlobalTest : public ShellTestEnv {};

TEST_F(ClientGlobalTest, CreationBuildsTheSceneBeforeAnnouncingTheLogin) {
    // Installed before the creation, because the events under test are fired inside it.
    ObservedEvents events;
    CClientGlobal* global = CreateClientGlobal();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(GetClientGlobal(), global);
    // The repeated call comes before the events are counted, so the count of two below also shows
    // that it announces nothing again.
    EXPECT_EQ(CreateClientGlobal(), global) << "one registry";

    std::vector<Fired> system;
    for (const Fired& f : events.fired) {
        if (f.bSrcType == SOURCE_TYPE_SYSTEM) system.push_back(f);
    }
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[0].wEventID, EVENT_CLIENT_CREATED);
    EXPECT_EQ(system[1].wEventID, EVENT_PLAYER_LOGIN);
    for (const Fired& f : system) {
        EXPECT_TRUE(f.sceneBuilt) << f.wEventID;
        EXPECT_TRUE(f.playerExists) << f.wEventID;
        EXPECT_TRUE(f.ints.empty());
    }
    // The game scene takes over at the next frame.
    StepFrames(1);
    EXPECT_NE(dynamic_cast<CGameScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
}

TEST_F(ClientGlobalTest, TheToolsRegistryHasTheSystemsButStartsNoGame) {
    ObservedEvents events;
    CClientGlobal* global = CreateClientGlobalForTools();
    ASSERT_NE(global, nullptr);
    // The checks below run after this call, so they also show that the normal creation, finding a
    // tools registry, does not start the game on it.
    EXPECT_EQ(CreateClientGlobal(), global) << "the same singleton";
    EXPECT_NE(global->GetGameDataCenter(), nullptr);
    ASSERT_NE(global->GetEntitySystem(), nullptr);
    EXPECT_EQ(global->GetEntitySystem()->GetMainPlayer(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().getScheduler().isScheduled("UpDataKey", global));
    EXPECT_EQ(engine::Director::getInstance().getNextScene(), nullptr);
    EXPECT_EQ(CLayoutMgr::getInstance()->GetLayout("MainLayout"), nullptr);
    EXPECT_TRUE(events.fired.empty());
    engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(events.fired.empty()) << "no key listener";
}

TEST_F(ClientGlobalTest, TheUpdateRunsEveryFrameUntilReleased) {
    CClientGlobal* global = CreateClientGlobal();
    ASSERT_NE(global, nullptr);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled("UpDataKey", global));
    CountingHandler handler;
    ASSERT_EQ(global->GetFrameListener()->SubEngineCallBack(&handler), 1);
    StepFrames(60);
    EXPECT_EQ(handler.calls, 60);
    // Sixty float steps of 1 / 60 add up to 1 only within rounding, hence the tolerance.
    EXPECT_NEAR(handler.total, 1.f, 1e-3);

    // Deferred calls of the task manager come one update later.
    int deferred = 0;
    // The callback adds its argument instead of storing it, so a call run twice would show as 10
    // and not 5.
    global->GetAsynManage()->DelayOneFrame([&deferred](int n) { deferred += n; }, 5);
    EXPECT_EQ(deferred, 0);
    StepFrames(1);
    EXPECT_EQ(deferred, 5);

    // The handler is a local of this test and has to leave the listener before it goes, and while
    // the registry that gives access to the listener still exists.
    global->GetFrameListener()->UnSubEngineCallBack(&handler);
    DestroyClientGlobal();
    // The pointer serves only as the key of the schedule here; the registry behind it is gone and
    // must not be used.
    EXPECT_FALSE(scheduler.isScheduled("UpDataKey", global));
    EXPECT_EQ(GetClientGlobal(), nullptr);
}

TEST_F(ClientGlobalTest, TheRandomGeneratorIsSeededWithTheClockSeconds) {
    CClientGlobal* global = CreateClientGlobal();
    ASSERT_NE(global, nullptr);
    for (int64_t later : {int64_t{0}, int64_t{100}, int64_t{86400}}) {
        SCOPED_TRACE(later);
        // Adds the largest fraction of a second: for 100 the clock moves on by 100,999,999
        // microseconds, and the seed must grow by 100. Rounding up would give 101 and other
        // numbers.
        clock_->set(kStartMicros + later * 1000000 + 999999);  // the microseconds do not count
        srand48(static_cast<long>(kStartMicros / 1000000 + later));
        const long expected[3] = {lrand48(), lrand48(), lrand48()};
        // Moves the generator to another sequence, so the expected numbers can only return if
        // InitHelper seeds it again.
        srand48(1);
        global->InitHelper();
        EXPECT_EQ(lrand48(), expected[0]);
        EXPECT_EQ(lrand48(), expected[1]);
        EXPECT_EQ(lrand48(), expected[2]);
    }
    // A second InitHelper adds no second key listener: one release, one event.
    ObservedEvents events;
    // InitHelper ran three times in the loop, so a listener added by each call would give more
    // than one event.
    engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_A);
    EXPECT_EQ(events.Of(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM).size(), 1u);
}

TEST_F(ClientGlobalTest, KeyReleasesAreAnnouncedAndTheBackKeyAsksToQuit) {
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(1);
    auto* tips = new TipsStandIn();
    tips->Create();
    tips->SetFather(engine::Director::getInstance().getRunningScene(), 0);
    ObservedEvents events;
    engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();

    dispatcher.dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_A);
    dispatcher.dispatchKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(tips->shows, 0) << "other keys and presses open nothing";
    dispatcher.dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);

    std::vector<Fired> keys = events.Of(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM);
    ASSERT_EQ(keys.size(), 2u) << "one event per release";
    // The event data is a single int per release: KEY_A arrives as 30 and KEY_BACK as 6. The press
    // of the back key adds no entry.
    EXPECT_EQ(keys[0].ints, (std::vector<int>{30}));
    EXPECT_EQ(keys[1].ints, (std::vector<int>{6}));
    ASSERT_EQ(tips->shows, 1);
    EXPECT_EQ(tips->last.mode, TIPS_MODE_QUIT);
    EXPECT_EQ(tips->last.text, "Do you really want to quit?");
    EXPECT_EQ(tips->last.buttonText, "Yes");
    EXPECT_TRUE(tips->last.secondText.empty());
    // The request brings no callback; the quit mode is what marks it.
    EXPECT_FALSE(static_cast<bool>(tips->last.callback));
    tips->Release();

    // Without the dialog the back key only fires the event.
    dispatcher.dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(events.Of(EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM).size(), 3u);
}

TEST_F(ClientGlobalTest, ReleaseStopsListeningToKeys) {
    ASSERT_NE(CreateClientGlobal(), nullptr);
    DestroyClientGlobal();
    // Watching starts after the release, so events fired during it are not counted. The dispatcher
    // belongs to the Director and is still there, so a listener left behind would fire here.
    ObservedEvents events;
    engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(ClientGlobalTest, ANewPlayerStartsOnThePlayScreenAndAReturningOneAtHome) {
    // Having no save file is what makes this a new player, so it is checked before the creation.
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(3);
    CLayoutMgr* mgr = CLayoutMgr::getInstance();
    EXPECT_TRUE(mgr->GetLayout("FightLayout")->IsVisable());
    EXPECT_FALSE(mgr->GetLayout("MainLayout")->IsVisable());
    EXPECT_TRUE(mgr->GetLayout("CommonLayout")->IsVisable());

    // The player has seen the play screen: next start goes home.
    ISL_Player* player = GetClientGlobal()->GetEntitySystem()->GetMainPlayer();
    ASSERT_NE(player, nullptr);
    player->SetNumProp(PROP_START_COINS_GIVEN, 1, true);
    // The mark has to reach the file, because the player in memory does not outlive the registry
    // and the next start loads it from the save.
    ASSERT_NE(player->Save(), 0);

    // A fresh start of the game over the same save.
    engine::Director::getInstance().reset();
    DestroyClientGlobal();
    ASSERT_NE(CreateClientGlobal(), nullptr);
    StepFrames(3);
    mgr = CLayoutMgr::getInstance();
    EXPECT_TRUE(mgr->GetLayout("MainLayout")->IsVisable());
    EXPECT_FALSE(mgr->GetLayout("FightLayout")->IsVisable());
    EXPECT_TRUE(mgr->GetLayout("CommonLayout")->IsVisable());
    // The home screen is the current one of the mutually exclusive screens, while CommonLayout
    // stays visible beside it.
    EXPECT_EQ(mgr->GetMutexCurShow(), mgr->GetLayout("MainLayout"));
}

TEST_F(ClientGlobalTest, AnIniFileIsReadOnceItCanBeAndThenKept) {
    CClientGlobal* global = CreateClientGlobalForTools();
    ASSERT_NE(global, nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The file is written to the writable folder but asked for by its bare name, so that folder
    // has to be searched.
    files.addSearchPath(writable_ + "/");
    ExpectLog("shell_test.ini");  // the reader's note of the missing file
    EXPECT_EQ(global->GetIniConfig("shell_test.ini"), nullptr) << "not there yet";

    ASSERT_TRUE(files.writeStringToFile("[FIGHT]\r\nHINT=25\r\n", writable_ + "/shell_test.ini"));
    CIniReader* reader = global->GetIniConfig("shell_test.ini");
    ASSERT_NE(reader, nullptr) << "a failed read is not cached";
    // The default of 0 differs from the written 25, so a section or key that was not found would
    // show.
    EXPECT_EQ(reader->getInt("FIGHT", "HINT", 0), 25);

    // The file now says 99, yet the same reader with 25 must come back; a second read would give
    // 99.
    ASSERT_TRUE(files.writeStringToFile("[FIGHT]\r\nHINT=99\r\n", writable_ + "/shell_test.ini"));
    EXPECT_EQ(global->GetIniConfig("shell_test.ini"), reader) << "read once, kept for the run";
    EXPECT_EQ(reader->getInt("FIGHT", "HINT", 0), 25);
}

}  // namespace
