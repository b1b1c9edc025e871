/*
 * Sets up and tears down what the puzzle screen needs for one show. CLayoutBase::Show calls
 * OnPreLoad, which places the windows and makes the puzzle unit; since that hook queues no
 * asynchronous loads, OnShow follows directly and starts the unit. OnHide undoes both steps. A
 * window added to the name table is created and freed by the loops, but also needs its own
 * placement in OnPreLoad.
 */
#include "game/ui/FightLayout.h"

#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "game/app/IClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/ICommonPart.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"
#include "game/fight/FightUnitBase.h"
#include "game/ui/UIBase.h"

namespace {
const char* const kSheets[] = {"FightMain.plist", "Theme1.plist", "UIActivity.plist"};
// In creation order.
const char* const kWindows[] = {"UI_Fight_Pass", "UI_Fight_Menu", "UI_Fight_Tips",
                                "UI_Fight_PrizeBox", "UI_Fight_BonusWords", "UI_Fight_Guide",
                                "UI_Fight_Meaning"};

CFightUnitBase* NewFightUnit() {
    auto* unit = new CFightUnitBase();
    unit->Create();
    return unit;
}
void InitFightUnit(CFightUnitBase* unit, engine::Node* layer) { unit->Init(layer); }
// The caller's pointer is left as it was: OnHide clears it and OnPreLoad overwrites it.
void ReleaseFightUnit(CFightUnitBase* unit) { unit->Release(); }
}  // namespace

CFightLayout::CFightLayout() : CLayoutBase("FightLayout", true) {}

bool CFightLayout::OnCreate() {
    // CreateWnd adds nothing for a name that yields no window, which is why each later FindWnd
    // result is tested.
    for (const char* name : kWindows) CreateWnd(name);
    return true;
}

void CFightLayout::OnPreLoad(void* param, int len) {
    (void)param;
    (void)len;
    // Needed on each show, since OnHide drops these sheets again.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    m_pContentLayer = engine::Layer::create();
    m_pLayer->addChild(m_pContentLayer);

    if (CUIBase* wnd = FindWnd("UI_Fight_Guide")) wnd->SetFather(m_pLayer, 1);
    if (CUIBase* wnd = FindWnd("UI_Fight_Pass")) wnd->SetFather(m_pLayer, 2);
    if (CUIBase* wnd = FindWnd("UI_Fight_Menu")) wnd->LoadWiget(m_pLayer, 2);
    if (CUIBase* wnd = FindWnd("UI_Fight_Tips")) wnd->LoadWiget(m_pLayer, 1);
    if (CUIBase* wnd = FindWnd("UI_Fight_PrizeBox")) wnd->SetFather(m_pLayer, 2);
    if (CUIBase* wnd = FindWnd("UI_Fight_BonusWords")) wnd->SetFather(m_pLayer, 2);
    if (CUIBase* wnd = FindWnd("UI_Fight_Meaning")) wnd->SetFather(m_pLayer, 2);

    // A unit left from a show that was never hidden is not leaked.
    if (m_pFightUnit) ReleaseFightUnit(m_pFightUnit);
    m_pFightUnit = NewFightUnit();
}

void CFightLayout::OnShow(void* param, int len) {
    (void)param;
    (void)len;
    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    // Without a player or its common part the scene stays unmarked, yet the puzzle still starts
    // below.
    if (player) {
        if (auto* common = dynamic_cast<ICommonPart*>(player->GetPart(PART_COMMON))) {
            common->SetCurScene(COMSENE_FIGHT);
        }
    }
    // Comes after the scene mark, so code run by Init already finds the play scene set on the
    // player.
    if (m_pFightUnit) InitFightUnit(m_pFightUnit, m_pContentLayer);
}

void CFightLayout::OnHide() {
    for (const char* name : kWindows) {
        if (CUIBase* wnd = FindWnd(name)) wnd->FreeWiget();
    }
    if (m_pFightUnit) {
        ReleaseFightUnit(m_pFightUnit);
        // Cleared so that the next OnPreLoad does not release the same unit again.
        m_pFightUnit = nullptr;
    }
    // The content layer goes with the layer's children after this hook.
    m_pContentLayer = nullptr;
    // Hide purges unused textures after this hook, so the frames must be gone by then for their
    // textures to count as unused.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
}
