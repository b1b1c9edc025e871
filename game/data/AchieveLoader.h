#pragma once
// CAchieveLoader: loads "AchieveConfig.csv" into activity task rows and serves them
// through IAchieveLoader.
//
// Holds its rows by value in a map by task id; Clear, a load and a reload drop
// them all, so pointers handed out live until then. Made and loaded by the game
// data center; the script loader calls the sink operations from inside LoadConfig.
#include <map>

#include "game/data/IAchieveLoader.h"
#include "game/script/IScriptLoadSink.h"

class CAchieveLoader : public IScriptLoadSink, public IAchieveLoader {
public:
    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;

    int GetAllAchieve(std::vector<int>& ids) override;
    sAchieveConfig* GetAchieveConfig(int id) override;

    // Loads "AchieveConfig.csv" through the client global's script loader; the
    // loader's result, or 1 when there is none.
    int LoadConfig();
    void Clear();
    void Close();

private:
    std::map<int, sAchieveConfig> m_mapAchieve;
};
