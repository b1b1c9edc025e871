#pragma once
// IGoodDataLoader: the read-only goods table ("GoodConfig.csv"): every kind of
// goods the pack can hold, by goods id (1000 = coins). The game only asks whether
// an id is known (a rewarded ad pays out known goods only); the names and icon are
// kept for the tools. Records belong to the loader until its next clear or load.
#include <string>
#include <vector>

struct sGoodData {
    int goodid = 0;
    std::string name;
    std::string englishName;
    std::string icon;
};

class IGoodDataLoader {
public:
    // The goods with that id, or null.
    virtual sGoodData* GetGoodData(int id) = 0;
    // Both fill ids with every goods id, ascending, and return their count.
    virtual int GetAllPackGoods(std::vector<int>& ids) = 0;
    virtual int GetAllTakeGoods(std::vector<int>& ids) = 0;

protected:
    virtual ~IGoodDataLoader() = default;
};
