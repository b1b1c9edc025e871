/*
 * Copies the four named columns of a text row into a record and returns its id, while the two
 * getters answer from the loaded records through the shared table helpers.
 */
#include "game/data/LanguageDataLoader.h"

#include "game/data/TableRows.h"

using tablerows::CellInt;
using tablerows::CellText;

int CLanguageDataLoader::ReadRow(ICSVIterator& row, sLanguageConfig& text) const {
    text.ID = CellInt(row, "ID");
    text.Explain = CellText(row, "Explain");
    text.English = CellText(row, "English");
    text.Chinese = CellText(row, "Chinese");
    return text.ID;
}

int CLanguageDataLoader::GetAllLanguageInfo(std::vector<int>& ids) { return tablerows::AllIds(m_records, ids); }

sLanguageConfig* CLanguageDataLoader::GetLanguageConfig(int id) { return tablerows::FindRecord(m_records, id); }
