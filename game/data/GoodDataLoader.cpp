#include "game/data/GoodDataLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CGoodDataLoader::LoadConfig() { return tablerows::LoadGameTable("GoodConfig.csv", this); }

void CGoodDataLoader::Clear() { m_mapGoods.clear(); }

void CGoodDataLoader::Close() { Clear(); }

bool CGoodDataLoader::OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) {
    if (!csv) return false;
    Clear();
    tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
        sGoodData goods;
        goods.goodid = CellInt(row, "goodid");
        goods.name = CellText(row, "name");
        goods.englishName = CellText(row, "englishName");
        goods.icon = CellText(row, "icon");
        m_mapGoods[goods.goodid] = goods;
    });
    return true;
}

bool CGoodDataLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) {
    return OnFileLoad(fileName, csv, xml);
}

sGoodData* CGoodDataLoader::GetGoodData(int id) { return tablerows::FindRecord(m_mapGoods, id); }

int CGoodDataLoader::GetAllPackGoods(std::vector<int>& ids) { return tablerows::AllIds(m_mapGoods, ids); }

int CGoodDataLoader::GetAllTakeGoods(std::vector<int>& ids) { return GetAllPackGoods(ids); }
