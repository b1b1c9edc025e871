#pragma once
// CGoodDataLoader: loads "GoodConfig.csv" into goods records and serves them
// through IGoodDataLoader.
//
// Owns its records (a map by goods id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include <map>

#include "game/data/IGoodDataLoader.h"
#include "game/script/IScriptLoadSink.h"

class CGoodDataLoader : public IScriptLoadSink, public IGoodDataLoader {
public:
    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;

    sGoodData* GetGoodData(int id) override;
    int GetAllPackGoods(std::vector<int>& ids) override;
    int GetAllTakeGoods(std::vector<int>& ids) override;

    // Loads "GoodConfig.csv" through the client global's script loader; the loader's
    // result, or 1 when there is none.
    int LoadConfig();
    void Clear();
    void Close();

private:
    std::map<int, sGoodData> m_mapGoods;
};
