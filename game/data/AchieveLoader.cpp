/*
 * Turns the rows of the achievement table into records keyed by Id. LoadConfig hands this object
 * to the table loader, which delivers the parsed file to OnFileLoad; the lookups then read the map
 * that call filled.
 */
#include "game/data/AchieveLoader.h"

#include <cstdlib>

#include "game/data/TableRows.h"
#include "game/script/StringUtil.h"

using tablerows::CellInt;
using tablerows::CellText;

int CAchieveLoader::LoadConfig() { return tablerows::LoadGameTable("AchieveConfig.csv", this); }

void CAchieveLoader::Clear() { m_mapAchieve.clear(); }

void CAchieveLoader::Close() { Clear(); }

bool CAchieveLoader::OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) {
    // Cleared before the null check, so a load without a table returns false and leaves no old
    // rows behind.
    Clear();
    if (!csv) return false;
    tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
        sAchieveConfig task;
        task.Id = CellInt(row, "Id");
        task.Name = CellText(row, "Name");
        task.Type = CellInt(row, "Type");
        task.Desc = CellText(row, "Desc");
        task.Level = CellInt(row, "Level");
        task.Reward = CellInt(row, "Reward");
        task.TargetCount = CellInt(row, "TargetCount");
        task.Param1 = CellInt(row, "Param1");
        task.Param2 = CellInt(row, "Param2");
        // "name+arg1+arg2": the hook and its two arguments; missing parts stay empty / 0.
        std::vector<std::string> parts;
        // For example, "open+5" gives ExFun "open" and ExFunParam1 5 and leaves ExFunParam2 alone;
        // atoi turns a non-numeric argument into 0.
        CStringUtil::ToStrKenize(CellText(row, "ExFun").c_str(), "+", parts);
        if (parts.size() > 0) task.ExFun = parts[0];
        if (parts.size() > 1) task.ExFunParam1 = std::atoi(parts[1].c_str());
        if (parts.size() > 2) task.ExFunParam2 = std::atoi(parts[2].c_str());
        task.DropId = CellInt(row, "DropId");
        // When two rows share an Id, the later one replaces the earlier.
        m_mapAchieve[task.Id] = task;
    });
    return true;
}

bool CAchieveLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) {
    return OnFileLoad(fileName, csv, xml);
}

int CAchieveLoader::GetAllAchieve(std::vector<int>& ids) { return tablerows::AllIds(m_mapAchieve, ids); }

sAchieveConfig* CAchieveLoader::GetAchieveConfig(int id) { return tablerows::FindRecord(m_mapAchieve, id); }
