#pragma once
// The test bed of the puzzle: the whole game started over the fight fixtures
// (seven small levels, ring and board layouts, the play screen's layout without
// pictures, sheets naming every frame the screen asks for, a config.ini with a
// hint price of 20 and free coins of 7, meanings of "cat" and "pots"), so a new
// player lands on level 1 of the play screen with a live puzzle unit. Host calls
// are recorded; spy windows stand in for the windows the puzzle opens and note
// what they were shown with.
//
// Fixture levels (ring letters; board words; bonus words; coins a bonus word;
// coin words; prize range):
//   1  c a t    cat act          ta           2  act up to 5   -
//   2  s t o p  stop pots tops   top pot opt  3  -             50-50
//   3  d o g    dog god          god do       1  -             -
//   4  c a t    cat act          -            1  -             10-20
//   5  c a t    cat              -            1  -             80-20
//   15 c a t    cat              -            1  -             -
//   10 c a t    cat              -            1  -             5-5
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"
#include "game/app/ClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/fight/FightInput.h"
#include "game/fight/FightUnitBase.h"
#include "game/fight/UI_FightBase.h"
#include "game/platform/HostBridge.h"
#include "tests/support/RecordingBridge.h"
#include "game/ui/CommonTips.h"
#include "game/ui/FightLayout.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "tests/support/ShellTestEnv.h"

namespace fighttest {

inline std::string FightFixtureDir() { return std::string(WORDLINK_TEST_DATA) + "/game/fight"; }

// Each host call as "name(arg,arg)".
using CallLog = platformtest::RecordingBridge;

// A window registered under a real window's name, without widgets, that keeps
// what each show was given (read as the record the caller names).
class SpyWindow : public CUIBase {
public:
    enum class Record { None, Tips, Spin, Callback };
    SpyWindow(const std::string& name, Record record) : CUIBase(name, ""), record_(record) {}

    void OnShowPre(void* param, int) override {
        ++shows;
        hadParam.push_back(param != nullptr);
        if (!param) return;
        if (record_ == Record::Tips) tips.push_back(*static_cast<sCommonTips*>(param));
        if (record_ == Record::Spin) spins.push_back(*static_cast<sSpinData*>(param));
        if (record_ == Record::Callback) callbacks.push_back(*static_cast<std::function<void()>*>(param));
    }

    int shows = 0;
    std::vector<bool> hadParam;
    std::vector<sCommonTips> tips;
    std::vector<sSpinData> spins;
    std::vector<std::function<void()>> callbacks;

private:
    Record record_;
};

class FightTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        UseResources(ResourceDir());
        SetHostBridge(&host_);
        // The windows the puzzle opens, before the game starts so the first
        // level already finds them.
        tips_ = Spy("UI_Fight_Tips", SpyWindow::Record::Tips);
        pass_ = Spy("UI_Fight_Pass", SpyWindow::Record::Callback);
        spin_ = Spy("UI_Common_Spin", SpyWindow::Record::Spin);
        how_ = Spy("UI_Common_HowToPlay", SpyWindow::Record::Tips);
        shop_ = Spy("UI_Com_Shop", SpyWindow::Record::None);
        reward_ = Spy("UI_CommonRewardTips", SpyWindow::Record::Tips);
        ASSERT_NE(CreateClientGlobal(), nullptr);
        StepFrames(1);
        // The game's own windows of these names replaced the spies: put them back.
        // A replaced window's widgets are freed first: the layout would otherwise
        // free them through the spy's name only, and leave the window holding a
        // widget tree its layer has dropped.
        for (SpyWindow* spy : spies_) {
            CUIBase* own = CUIMgr::getInstance()->GetWnd(spy->GetName());
            if (own && own != spy) own->FreeWiget();
            CUIMgr::getInstance()->AddWnd(spy, spy->GetName());
        }
        ASSERT_NE(Unit(), nullptr);
    }
    void TearDown() override {
        EndGameProcessState();
        for (SpyWindow* spy : spies_) {
            CUIMgr::getInstance()->RemoveWnd(spy->GetName());
            spy->release();
        }
        if (spyParent_) spyParent_->release();
        spyParent_ = nullptr;
        SetHostBridge(nullptr);
        ShellTestEnv::TearDown();
    }

    // The data folder the game starts over.
    virtual std::string ResourceDir() { return FightFixtureDir(); }

    SpyWindow* Spy(const std::string& name, SpyWindow::Record record) {
        auto* spy = new SpyWindow(name, record);
        if (!spyParent_) {
            spyParent_ = engine::Node::create();
            spyParent_->retain();
        }
        spy->SetFather(spyParent_, 0);
        spies_.push_back(spy);
        return spy;
    }

    static CFightLayout* Layout() {
        return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout("FightLayout"));
    }
    static CFightUnitBase* Unit() { return Layout() ? Layout()->GetFightUnit() : nullptr; }
    static CUI_FightBase* Screen() { return Unit() ? Unit()->GetFightUI() : nullptr; }
    static ISL_Player* Player() { return GetClientGlobal()->GetEntitySystem()->GetMainPlayer(); }
    static ILevelPart* Progress() { return dynamic_cast<ILevelPart*>(Player()->GetPart(PART_LEVEL)); }
    static IContainer* Container(eContainerType type) {
        return dynamic_cast<IPackPart*>(Player()->GetPart(PART_PACK))->GetContainer(type);
    }
    static int Coins() { return Container(CONTAINER_MAIN)->GetGoodsNum(GOODS_COIN); }
    static int Prop(int id) { return Player()->GetNumProp(id); }

    // Moves the player to a level and starts it, as the level list does.
    void StartLevel(int level) {
        Player()->SetNumProp(PROP_CUR_LEVEL, level, true);
        Unit()->initTipic();
    }
    // Lets the level-start transition and the ring shuffle finish.
    void SettleLevelStart() { StepSeconds(3); }
    // The ring positions spelling word on the current ring (each used once).
    std::vector<int> Positions(const std::string& word) {
        const sLevelData* level = Unit()->GetLevelData();
        std::vector<bool> used(level->topic.size(), false);
        std::vector<int> out;
        for (char c : word) {
            for (size_t p = 0; p < level->topic.size(); ++p) {
                if (!used[p] && level->topic[p] == std::string(1, c)) {
                    used[p] = true;
                    out.push_back(static_cast<int>(p));
                    break;
                }
            }
        }
        return out;
    }
    int Spell(const std::string& word) { return Unit()->checkTopic(Positions(word)); }
    int SoundCount(const std::string& file) const {
        int n = 0;
        for (const std::string& line : audio_.log()) n += line.find(file) != std::string::npos;
        return n;
    }

    CallLog host_;
    std::vector<SpyWindow*> spies_;
    engine::Node* spyParent_ = nullptr;  // retained: where the spies "load"
    SpyWindow* tips_ = nullptr;
    SpyWindow* pass_ = nullptr;
    SpyWindow* spin_ = nullptr;
    SpyWindow* how_ = nullptr;
    SpyWindow* shop_ = nullptr;
    SpyWindow* reward_ = nullptr;
};

}  // namespace fighttest
