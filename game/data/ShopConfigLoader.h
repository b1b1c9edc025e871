#pragma once
// CShopConfigLoader: loads "ShopConf.csv" into shop rows and serves them through
// IShopConfigLoader.
//
// Owns its records (a map by shop id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include <map>

#include "game/data/IShopConfigLoader.h"
#include "game/script/IScriptLoadSink.h"

class CShopConfigLoader : public IScriptLoadSink, public IShopConfigLoader {
public:
    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;

    int GetAllShopInfo(std::vector<int>& ids) override;
    sShopConfig* GetConfig(int id) override;

    // Loads "ShopConf.csv" through the client global's script loader; the loader's
    // result, or 1 when there is none (the request is skipped).
    int LoadConfig();
    void Clear();
    void Close();

private:
    std::map<int, sShopConfig> m_mapShop;
};
