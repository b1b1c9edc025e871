/*
 * Builds the game's table loaders, fills them and hands them out through one shared instance.
 * CreateGameDataCenter makes that instance on first use and runs Create, which constructs the
 * loaders before loading any table; Release closes them and deletes the instance, so pointers from
 * the getters end there.
 */
#include "game/data/GameDataCenter.h"

#include "game/data/AchieveLoader.h"
#include "game/data/GoodDataLoader.h"
#include "game/data/LanguageDataLoader.h"
#include "game/data/LevelConfigLoader.h"
#include "game/data/ShopConfigLoader.h"

namespace {
CGameDataCenter* g_pGameDataCenter = nullptr;
}

CGameDataCenter::~CGameDataCenter() {
    delete m_pGoodData;
    delete m_pLevelConf;
    delete m_pShopConf;
    delete m_pLanguageConf;
    delete m_pAchieve;
}

int CGameDataCenter::Create() {
    m_pGoodData = new CGoodDataLoader();
    m_pLevelConf = new CLevelConfigLoader();
    m_pLevelConf->Create();
    m_pShopConf = new CShopConfigLoader();
    m_pLanguageConf = new CLanguageDataLoader();
    m_pAchieve = new CAchieveLoader();

    // A table that cannot be read leaves its loader empty: the game runs without it.
    m_pGoodData->LoadConfig();
    m_pLevelConf->LoadConfig();
    m_pShopConf->LoadConfig();
    m_pLanguageConf->LoadConfig();
    m_pAchieve->LoadConfig();
    return 1;
}

void CGameDataCenter::Release() {
    if (m_pGoodData) m_pGoodData->Close();
    if (m_pLevelConf) m_pLevelConf->Close();
    if (m_pShopConf) m_pShopConf->Close();
    if (m_pLanguageConf) m_pLanguageConf->Close();
    if (m_pAchieve) m_pAchieve->Close();
    // Forgotten before the delete, so a later CreateGameDataCenter builds a new instance instead
    // of returning a freed one.
    if (g_pGameDataCenter == this) g_pGameDataCenter = nullptr;
    delete this;
}

IGoodDataLoader* CGameDataCenter::GetGoodDataLoader() { return m_pGoodData; }
ILevelConfigLoader* CGameDataCenter::GetLevelConf() { return m_pLevelConf; }
IShopConfigLoader* CGameDataCenter::GetShopConf() { return m_pShopConf; }
ILanguageConfigLoader* CGameDataCenter::GetLanguageConf() { return m_pLanguageConf; }
IAchieveLoader* CGameDataCenter::GetAchieveLoader() { return m_pAchieve; }

IGameDataCenter* CreateGameDataCenter() {
    // Calls are not counted: callers share one object, and a single Release ends it for all of
    // them.
    if (g_pGameDataCenter) return g_pGameDataCenter;
    g_pGameDataCenter = new CGameDataCenter();
    // The global is already set here, so a nested CreateGameDataCenter call during loading returns
    // this instance rather than starting a second.
    if (!g_pGameDataCenter->Create()) {
        CGameDataCenter* failed = g_pGameDataCenter;
        g_pGameDataCenter = nullptr;
        failed->Release();
        return nullptr;
    }
    return g_pGameDataCenter;
}
