#include "game/app/GameScene.h"

#include "game/app/IClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"
#include "game/screens/UI_Com_Setting.h"
#include "game/ui/CommonLayout.h"
#include "game/ui/FightLayout.h"
#include "game/ui/MainLayout.h"

CGameScene* CGameScene::create() {
    auto* scene = new CGameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CGameScene::~CGameScene() {
    // Common first: it is drawn above the others and its windows may point into them.
    if (m_pCommonLayout) m_pCommonLayout->Release();
    if (m_pFightLayout) m_pFightLayout->Release();
    if (m_pMainLayout) m_pMainLayout->Release();
}

void CGameScene::cleanup() {
    for (CLayoutBase* layout : {static_cast<CLayoutBase*>(m_pCommonLayout), static_cast<CLayoutBase*>(m_pFightLayout),
                                static_cast<CLayoutBase*>(m_pMainLayout)}) {
        if (layout && layout->IsVisable()) layout->Hide();
    }
    engine::Scene::cleanup();
}

bool CGameScene::init() {
    if (!engine::Scene::init()) return false;

    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    if (entities) entities->CreateMainPlayer();
    // The player's sound switches hold from the first note, not only once the
    // settings are opened.
    CUI_Com_Setting::ApplyVolumes();

    m_pMainLayout = new CMainLayout();
    if (!m_pMainLayout->Create()) return false;
    m_pMainLayout->LoadLayer(this, 0);

    m_pFightLayout = new CFightLayout();
    m_pFightLayout->Create();
    m_pFightLayout->LoadLayer(this, 2);

    m_pCommonLayout = new CCommonLayout();
    m_pCommonLayout->Create();
    m_pCommonLayout->LoadLayer(this, 10);
    m_pCommonLayout->Show(nullptr, 0);

    // Without a player (its creation failed) the game starts as for a new one.
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    const int startCoinsGiven = player ? player->GetNumProp(PROP_START_COINS_GIVEN) : 0;
    if (startCoinsGiven != 0) {
        m_pMainLayout->Show(nullptr, 0);
    } else {
        m_pFightLayout->Show(nullptr, 0);
    }
    return true;
}
