#pragma once
// CGameDataCenter: the one owner of the game's read-only tables (see
// IGameDataCenter). It makes the goods, level, shop, language and achievement
// loaders in that order and loads each table once at creation; a table that cannot
// be read stays empty. Release closes the tables and frees everything. The loaders
// reach the client global's script loader while they load, so the data center is
// made by the client global after its core services.
#include "game/data/IGameDataCenter.h"

class CGoodDataLoader;
class CLevelConfigLoader;
class CShopConfigLoader;
class CLanguageDataLoader;
class CAchieveLoader;

class CGameDataCenter : public IGameDataCenter {
public:
    CGameDataCenter() = default;
    CGameDataCenter(const CGameDataCenter&) = delete;
    CGameDataCenter& operator=(const CGameDataCenter&) = delete;

    void Release() override;
    IGoodDataLoader* GetGoodDataLoader() override;
    ILevelConfigLoader* GetLevelConf() override;
    IShopConfigLoader* GetShopConf() override;
    ILanguageConfigLoader* GetLanguageConf() override;
    IAchieveLoader* GetAchieveLoader() override;

    // Makes the five loaders and loads their tables; returns 1.
    int Create();

private:
    ~CGameDataCenter() override;

    CGoodDataLoader* m_pGoodData = nullptr;
    CLevelConfigLoader* m_pLevelConf = nullptr;
    CShopConfigLoader* m_pShopConf = nullptr;
    CLanguageDataLoader* m_pLanguageConf = nullptr;
    CAchieveLoader* m_pAchieve = nullptr;
};
