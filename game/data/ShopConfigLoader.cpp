#include "game/data/ShopConfigLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CShopConfigLoader::LoadConfig() { return tablerows::LoadGameTable("ShopConf.csv", this); }

void CShopConfigLoader::Clear() { m_mapShop.clear(); }

void CShopConfigLoader::Close() { Clear(); }

bool CShopConfigLoader::OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) {
    if (!csv) return false;
    Clear();
    tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
        sShopConfig item;
        item.Id = CellInt(row, "Id");
        item.showType = CellInt(row, "showType");
        item.Coins = CellInt(row, "Coins");
        item.Gift = CellInt(row, "Gift");
        item.Dollar = CellText(row, "Dollar");
        item.NoAds = CellInt(row, "NoAds") == 1 ? 1 : 0;
        item.Tips = CellText(row, "Tips");
        item.iconPng = CellText(row, "iconPng");
        item.tipPng = CellText(row, "tipPng");
        item.googleCode = CellText(row, "googleCode");
        m_mapShop[item.Id] = item;
    });
    return true;
}

bool CShopConfigLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) {
    return OnFileLoad(fileName, csv, xml);
}

int CShopConfigLoader::GetAllShopInfo(std::vector<int>& ids) {
    ids.clear();
    for (const auto& entry : m_mapShop) {
        if (entry.second.showType == 1) ids.push_back(entry.first);
    }
    return static_cast<int>(ids.size());
}

sShopConfig* CShopConfigLoader::GetConfig(int id) { return tablerows::FindRecord(m_mapShop, id); }
