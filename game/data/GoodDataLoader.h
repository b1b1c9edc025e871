#pragma once
// CGoodDataLoader: loads "GoodConfig.csv" into goods records and serves them
// through IGoodDataLoader.
//
// Owns its records (a map by goods id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include "game/data/IGoodDataLoader.h"
#include "game/data/TTableLoader.h"

class CGoodDataLoader : public TTableLoader<sGoodData>, public IGoodDataLoader {
public:
    CGoodDataLoader() : TTableLoader("GoodConfig.csv") {}

    sGoodData* GetGoodData(int id) override;
    int GetAllPackGoods(std::vector<int>& ids) override;
    int GetAllTakeGoods(std::vector<int>& ids) override;

protected:
    int ReadRow(ICSVIterator& row, sGoodData& goods) const override;
};
