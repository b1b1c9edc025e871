#pragma once
// The test bed of the platform engines: a temporary game folder with the
// platform fixture tables (goods 1000 and 2001; shop items 3 and 7; an invite
// task) and a config.ini chosen by the test, a save folder, the tools registry
// (which makes the platform system) and the main player; a bridge that records
// every host call; spy windows standing in for the reward popup, the profile
// panel and the network-waiting window; and the engine log captured, so a test
// can say which warnings it expects and any other one fails it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/platform/HostBridge.h"
#include "tests/support/RecordingBridge.h"
#include "game/platform/IFacebookEngine.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPayEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace platformtest {

namespace fs = std::filesystem;

// A window of the given name that records its shows; with a layout file it has a
// widget tree (so it can be visible and be hidden), without one only the hooks.
class SpyWindow : public CUIBase {
public:
    struct Shown {
        bool hadRecord;
        sCommonTips tips;
        int coinsAtShow;  // the main player's coins when the window opened
    };
    SpyWindow(const std::string& name, const std::string& layout) : CUIBase(name, layout) {}

    void OnShowPre(void* param, int len) override {
        (void)len;
        Shown s{param != nullptr, {}, -1};
        if (param) s.tips = *static_cast<sCommonTips*>(param);
        if (onShow) s.coinsAtShow = onShow();
        shows.push_back(s);
    }
    void OnHidePre() override { ++hides; }

    std::vector<Shown> shows;
    int hides = 0;
    std::function<int()> onShow;
};

struct PlatformFixture : ::testing::Test {
    fs::path root;
    RecordingBridge bridge;
    std::unique_ptr<engine::LogCapture> log;
    std::vector<std::string> expectedWarnings;  // fragments; each must appear once
    engine::Node* windowParent = nullptr;
    SpyWindow* rewardPopup = nullptr;
    SpyWindow* profilePanel = nullptr;
    SpyWindow* waitingWindow = nullptr;

    // The config.ini of the run ("" writes none).
    virtual std::string ConfigIni() const { return "[SYSTEM]\nSYSTEM_SDK_HAVE=1\n"; }

    void SetUp() override {
        log = std::make_unique<engine::LogCapture>();
        engine::Director::getInstance().reset();
        root = fs::temp_directory_path() / ("wordlink-platform-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        fs::create_directories(root / "UI");
        const fs::path data = fs::path(WORDLINK_TEST_DATA) / "game/platform";
        for (const char* table : {"GoodConfig.csv", "ShopConf.csv", "AchieveConfig.csv"}) {
            fs::copy_file(data / table, root / table);
        }
        fs::copy_file(data / "Waiting.json", root / "UI" / "Waiting.json");
        if (!ConfigIni().empty()) std::ofstream(root / "config.ini", std::ios::binary) << ConfigIni();
        UseGameResources(root.string());
        engine::FileUtils::getInstance().setWritablePath((root / "save").string() + "/");
        SetHostBridge(&bridge);
        ASSERT_NE(CreateClientGlobalForTools(), nullptr);
        ASSERT_TRUE(GetClientGlobal()->GetEntitySystem()->CreateMainPlayer());

        windowParent = engine::Node::create();
        windowParent->retain();
        rewardPopup = AddWindow("UI_CommonRewardTips", "");
        profilePanel = AddWindow("UI_Com_FbInfo", "");
        waitingWindow = AddWindow("UI_Com_NetLoding", "Waiting.json");
        rewardPopup->onShow = [this] { return Coins(); };
    }

    void TearDown() override {
        for (SpyWindow* w : {rewardPopup, profilePanel, waitingWindow}) {
            if (w) w->Release();
        }
        if (windowParent) windowParent->release();
        DestroyClientGlobal();
        SetHostBridge(nullptr);
        engine::FileUtils::getInstance().reset();
        engine::Director::getInstance().reset();
        fs::remove_all(root);
        std::vector<std::string> problems = log->problems();
        for (const std::string& fragment : expectedWarnings) {
            int seen = 0;
            for (auto it = problems.begin(); it != problems.end();) {
                if (it->find(fragment) != std::string::npos) {
                    ++seen;
                    it = problems.erase(it);
                } else {
                    ++it;
                }
            }
            EXPECT_EQ(seen, 1) << "warning containing '" << fragment << "'";
        }
        for (const std::string& p : problems) ADD_FAILURE() << "unexpected log line: " << p;
    }

    SpyWindow* AddWindow(const std::string& name, const std::string& layout) {
        auto* w = new SpyWindow(name, layout);
        EXPECT_TRUE(w->Create());
        EXPECT_TRUE(w->LoadWiget(windowParent, 0));
        return w;
    }
    // The test expects one warning containing fragment (checked at tear-down).
    void ExpectWarning(const std::string& fragment) { expectedWarnings.push_back(fragment); }

    IPlatformSystem* Platform() { return GetClientGlobal()->GetPlatformSystem(); }
    IPayEngine* Pay() { return Platform()->GetPayEngine(); }
    IOssEngine* Oss() { return Platform()->GetOssEngine(); }
    IFacebookEngine* Social() { return Platform()->GetFacceBookEngine(); }
    ISL_Player* Player() { return GetClientGlobal()->GetEntitySystem()->GetMainPlayer(); }
    IContainer* Main() { return static_cast<IPackPart*>(Player()->GetPart(PART_PACK))->GetContainer(CONTAINER_MAIN); }
    int Coins() { return Main()->GetGoodsNum(GOODS_COIN); }
    IAchievePart* Achieve() { return static_cast<IAchievePart*>(Player()->GetPart(PART_ACHIEVE)); }

    // The main player as the next start reads it from the save file.
    struct Saved {
        int coins;
        int prop24;
    };
    Saved ReadBackSave() {
        DestroyClientGlobal();
        EXPECT_NE(CreateClientGlobalForTools(), nullptr);
        EXPECT_TRUE(GetClientGlobal()->GetEntitySystem()->CreateMainPlayer());
        return {Coins(), Player()->GetNumProp(PROP_FB_LOGIN_REWARDED)};
    }
};

}  // namespace platformtest
