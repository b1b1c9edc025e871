#include "game/data/LanguageDataLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CLanguageDataLoader::LoadConfig() { return tablerows::LoadGameTable("LanguageConfig.csv", this); }

void CLanguageDataLoader::Clear() { m_mapTexts.clear(); }

void CLanguageDataLoader::Close() { Clear(); }

bool CLanguageDataLoader::OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) {
    if (!csv) return false;
    Clear();
    tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
        sLanguageConfig text;
        text.ID = CellInt(row, "ID");
        text.Explain = CellText(row, "Explain");
        text.English = CellText(row, "English");
        text.Chinese = CellText(row, "Chinese");
        m_mapTexts[text.ID] = text;
    });
    return true;
}

bool CLanguageDataLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) {
    return OnFileLoad(fileName, csv, xml);
}

int CLanguageDataLoader::GetAllLanguageInfo(std::vector<int>& ids) { return tablerows::AllIds(m_mapTexts, ids); }

sLanguageConfig* CLanguageDataLoader::GetLanguageConfig(int id) { return tablerows::FindRecord(m_mapTexts, id); }
