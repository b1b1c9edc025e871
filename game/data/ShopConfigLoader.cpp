/*
 * Fills shop records from table cells by column name, then answers id lookups and the listed-item
 * query from the base's map.
 */
#include "game/data/ShopConfigLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CShopConfigLoader::ReadRow(ICSVIterator& row, sShopConfig& item) const {
    item.Id = CellInt(row, "Id");
    item.showType = CellInt(row, "showType");
    item.Coins = CellInt(row, "Coins");
    item.Gift = CellInt(row, "Gift");
    item.Dollar = CellText(row, "Dollar");
    // Stored as strictly 0 or 1: a cell of 2, or a missing one, gives 0.
    item.NoAds = CellInt(row, "NoAds") == 1 ? 1 : 0;
    item.Tips = CellText(row, "Tips");
    item.iconPng = CellText(row, "iconPng");
    item.tipPng = CellText(row, "tipPng");
    item.googleCode = CellText(row, "googleCode");
    return item.Id;
}

int CShopConfigLoader::GetAllShopInfo(std::vector<int>& ids) {
    ids.clear();
    for (const auto& entry : m_records) {
        // Rows with another show type are left out here, yet GetConfig still finds them.
        if (entry.second.showType == 1) ids.push_back(entry.first);
    }
    return static_cast<int>(ids.size());
}

sShopConfig* CShopConfigLoader::GetConfig(int id) { return tablerows::FindRecord(m_records, id); }
