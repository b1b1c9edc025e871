#pragma once
// The test bed of the windows around play: the whole game started over the
// shipped data folder (its language and level tables), then sent to the home
// screen, so no puzzle unit runs and the play layout's windows are free to be
// placed in the scene and shown by hand. Host calls are recorded (ads, rating
// page); touches go through the engine's dispatcher, as a finger's would.
//
// The shipped folder has no sprite sheets (the build makes them): the fixture
// stands in a frame for each picture these windows' layouts name (so buttons
// keep their size and take touches) and expects the warnings of the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Rect.h"
#include "engine/event/EventDispatcher.h"
#include "engine/res/SpriteFrame.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/ClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/platform/HostBridge.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/ShellTestEnv.h"

namespace windowtest {

// The frames the popups' layouts and code use.
inline const char* const kFrames[] = {
    "Com_Gold.png",    "bar_bg.png",      "bar_fill.png",     "box_closed.png",       "btn_close.png",
    "btn_primary.png", "btn_round_berry.png", "btn_round_blue.png", "btn_round_teal.png", "btn_round_violet.png",
    "finger_up.png",   "finger_down.png", "glow.png",         "icon_gift.png",        "icon_grid.png",
    "icon_question.png", "icon_star.png", "panel_cream.png",  "panel_dark.png",       "pill_dark.png",
    "star_on.png",     "tile_cream.png",
};

class WindowTest : public ShellTestEnv {
protected:
    static constexpr int kFixtureDay = 19675;  // the day of ShellTestEnv's clock

    void SetUp() override {
        ShellTestEnv::SetUp();
        UseResources(DataDir());
        ExpectLog("sprite sheet");
        ExpectLog("is neither a sprite frame");
        ExpectLog("font file");
        SetHostBridge(&host_);
        for (const char* frame : kFrames) {
            engine::SpriteFrameCache::getInstance().addSpriteFrame(
                engine::SpriteFrame::create("stand_in.png", engine::Rect(0, 0, 96, 96)), frame);
        }
        ASSERT_NE(CreateClientGlobal(), nullptr);
        StepFrames(2);
        // Home, so the play layout and its puzzle unit are gone; the day's spin
        // counts as taken, and the logo has reached its marker, so the home
        // screen's own sounds and offers are over before a test begins.
        Player()->SetNumProp(PROP_LAST_SPIN_DAY, kFixtureDay, true);
        ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout");
        ASSERT_NE(home, nullptr);
        home->Show(nullptr, 0);
        StepSeconds(1.6);
        host_.calls.clear();
        audio_.clearLog();
    }
    void TearDown() override {
        ShellTestEnv::TearDown();
        SetHostBridge(nullptr);
    }
    // The data folder the game starts over; a test with a smaller level table
    // gives its own.
    virtual std::string DataDir() { return ShippedResDir(); }

    ISL_Player* Player() { return GetClientGlobal()->GetEntitySystem()->GetMainPlayer(); }
    IContainer* Container(eContainerType type) {
        auto* pack = dynamic_cast<IPackPart*>(Player()->GetPart(PART_PACK));
        return pack ? pack->GetContainer(type) : nullptr;
    }
    ILevelPart* Levels() { return dynamic_cast<ILevelPart*>(Player()->GetPart(PART_LEVEL)); }
    int Coins() { return Container(CONTAINER_MAIN)->GetGoodsNum(GOODS_COIN); }
    void SetCoins(int coins) {
        IContainer* main = Container(CONTAINER_MAIN);
        main->RemoveGoods(GOODS_COIN, main->GetGoodsNum(GOODS_COIN));
        main->AddGoods(GOODS_COIN, coins);
    }
    void SetProp(int id, int value) { Player()->SetNumProp(id, value, true); }

    // The registered window of that name as its class; a play-layout window
    // (whose layout is hidden) is first given the running scene as its parent.
    template <class T>
    T* Wnd(const std::string& name) {
        CUIBase* wnd = CUIMgr::getInstance()->GetWnd(name);
        if (wnd && !wnd->IsLoaded() && (!wnd->GetFather() || !wnd->GetFather()->isVisible())) {
            wnd->SetFather(engine::Director::getInstance().getRunningScene(), 5);
        }
        return dynamic_cast<T*>(wnd);
    }

    // A finger down and up on the centre of the node.
    void Tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const auto& size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::EventDispatcher& touches = engine::Director::getInstance().getEventDispatcher();
        touches.dispatchTouchBegan(0, at);
        touches.dispatchTouchEnded(0, at);
    }

    // The text a window's text widget shows, or a note that it has none.
    static std::string TextOf(CUIBase* wnd, const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(wnd->GetNode(name));
        return text ? text->getString() : std::string("<no text ") + name + ">";
    }

    // The effects played since the last clear, in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : audio_.calls()) {
            if (call.call == "playEffect") names.push_back(call.file);
        }
        return names;
    }
    int HostCount(const std::string& call) const {
        int n = 0;
        for (const std::string& c : host_.calls) n += c == call;
        return n;
    }

    platformtest::RecordingBridge host_;
};

}  // namespace windowtest
