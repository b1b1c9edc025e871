#pragma once
// CLevelConfigLoader: loads "LevelConf.csv" into level records and serves them
// through ILevelConfigLoader.
//
// Owns every sLevelData it makes, in a map ordered by level number; Clear, a load
// and a reload delete them all, so pointers handed out live until then. Made and
// loaded by the game data center. The script loader calls OnFileLoad/OnFileUpdate
// from inside LoadConfig; nothing here calls back out.
#include <map>

#include "game/data/ILevelConfigLoader.h"
#include "game/script/IScriptLoadSink.h"

class CLevelConfigLoader : public IScriptLoadSink, public ILevelConfigLoader {
public:
    CLevelConfigLoader() = default;
    ~CLevelConfigLoader() override;
    CLevelConfigLoader(const CLevelConfigLoader&) = delete;
    CLevelConfigLoader& operator=(const CLevelConfigLoader&) = delete;

    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;

    int GetAllLevelInfo(std::vector<int>& ids) override;
    sLevelData* GetLevelConfig(int id) override;
    int GetChapterTotalNum() override;
    int GetItemInChapter(int chapter, std::vector<int>& ids) override;

    // Empties the table; returns 1.
    int Create();
    void Close();
    // Loads "LevelConf.csv" through the client global's script loader; the loader's
    // result, or 1 when there is none.
    int LoadConfig();
    void Clear();

private:
    std::map<int, sLevelData*> m_mapLevels;
};
