#pragma once
// CShopConfigLoader: loads "ShopConf.csv" into shop rows and serves them through
// IShopConfigLoader.
//
// Owns its records (a map by shop id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include "game/data/IShopConfigLoader.h"
#include "game/data/TTableLoader.h"

class CShopConfigLoader : public TTableLoader<sShopConfig>, public IShopConfigLoader {
public:
    CShopConfigLoader() : TTableLoader("ShopConf.csv") {}

    int GetAllShopInfo(std::vector<int>& ids) override;
    sShopConfig* GetConfig(int id) override;

protected:
    int ReadRow(ICSVIterator& row, sShopConfig& item) const override;
};
