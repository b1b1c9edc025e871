/*
 * Reads goods rows into records by column name and serves them from the loaded records; ReadRow
 * returns the goods id, and both list calls give the same ids because one forwards to the other.
 */
#include "game/data/GoodDataLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CGoodDataLoader::ReadRow(ICSVIterator& row, sGoodData& goods) const {
    goods.goodid = CellInt(row, "goodid");
    goods.name = CellText(row, "name");
    goods.englishName = CellText(row, "englishName");
    goods.icon = CellText(row, "icon");
    return goods.goodid;
}

sGoodData* CGoodDataLoader::GetGoodData(int id) { return tablerows::FindRecord(m_records, id); }

int CGoodDataLoader::GetAllPackGoods(std::vector<int>& ids) { return tablerows::AllIds(m_records, ids); }

int CGoodDataLoader::GetAllTakeGoods(std::vector<int>& ids) { return GetAllPackGoods(ids); }
