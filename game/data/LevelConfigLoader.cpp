#include "game/data/LevelConfigLoader.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/TableRows.h"
#include "game/script/StringUtil.h"

using tablerows::CellInt;
using tablerows::CellText;

namespace {

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> out;
    CStringUtil::ToStrKenize(text.c_str(), "+", out);
    return out;
}

// "0=30+2=50": word index = coin bonus pairs; a piece that is not exactly one
// pair is ignored, and a later pair for the same word wins.
std::map<int, int> readWinAnswer(const std::string& text) {
    std::map<int, int> out;
    for (const std::string& piece : splitWords(text)) {
        std::vector<int> pair;
        if (CStringUtil::ToIntKenize(piece.c_str(), "=", pair) == 2) out[pair[0]] = pair[1];
    }
    return out;
}

sLevelData* readLevel(ICSVIterator& row) {
    auto* level = new sLevelData();
    level->Id = CellInt(row, "Id");
    level->chapterId = CellInt(row, "chapterId");
    level->topic = splitWords(CellText(row, "topic"));
    level->answer = splitWords(CellText(row, "answer"));
    level->bonusAnswer = splitWords(CellText(row, "bonusAnswer"));
    level->bonusPoint = CellInt(row, "bonusPoint");
    level->layout = CellText(row, "layout");
    level->winAnswer = readWinAnswer(CellText(row, "winAnswer"));
    // Every "-" separates, so "100-300" and "100--300" read the same.
    CStringUtil::ToIntKenize(CellText(row, "reward").c_str(), "--", level->reward);
    return level;
}

}  // namespace

CLevelConfigLoader::~CLevelConfigLoader() { Clear(); }

int CLevelConfigLoader::Create() {
    Clear();
    return 1;
}

void CLevelConfigLoader::Close() { Clear(); }

void CLevelConfigLoader::Clear() {
    for (auto& entry : m_mapLevels) delete entry.second;
    m_mapLevels.clear();
}

int CLevelConfigLoader::LoadConfig() { return tablerows::LoadGameTable("LevelConf.csv", this); }

bool CLevelConfigLoader::OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) {
    Clear();
    if (!csv) return false;
    tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
        sLevelData* level = readLevel(row);
        sLevelData*& slot = m_mapLevels[level->Id];
        delete slot;  // a later row with the same number replaces the earlier one
        slot = level;
    });
    return true;
}

bool CLevelConfigLoader::OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) {
    return OnFileLoad(fileName, csv, xml);
}

int CLevelConfigLoader::GetAllLevelInfo(std::vector<int>& ids) { return tablerows::AllIds(m_mapLevels, ids); }

sLevelData* CLevelConfigLoader::GetLevelConfig(int id) {
    auto found = m_mapLevels.find(id);
    return found == m_mapLevels.end() ? nullptr : found->second;
}

int CLevelConfigLoader::GetChapterTotalNum() {
    // The chapter of level (count - 1): with levels 1..N that level lies in the last
    // chapter unless the last chapter has a single level. When the numbers are not
    // 1..N there is no such level; the highest chapter any level names is the
    // count then. A negative chapter number counts as none.
    const int count = static_cast<int>(m_mapLevels.size());
    if (const sLevelData* level = GetLevelConfig(count - 1)) return std::max(0, level->chapterId);
    int highest = 0;
    for (const auto& entry : m_mapLevels) highest = std::max(highest, entry.second->chapterId);
    return highest;
}

int CLevelConfigLoader::GetItemInChapter(int chapter, std::vector<int>& ids) {
    ids.clear();
    for (const auto& entry : m_mapLevels) {
        const int levelChapter = entry.second->chapterId;
        if (levelChapter == chapter + 1) break;
        if (levelChapter == chapter) ids.push_back(entry.first);
    }
    return static_cast<int>(ids.size());
}
