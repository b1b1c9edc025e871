#pragma once
// CLanguageDataLoader: loads "LanguageConfig.csv" into text records and serves them
// through ILanguageConfigLoader.
//
// Owns its records (a map by text id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include <map>

#include "game/data/ILanguageConfigLoader.h"
#include "game/script/IScriptLoadSink.h"

class CLanguageDataLoader : public IScriptLoadSink, public ILanguageConfigLoader {
public:
    bool OnFileLoad(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;
    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override;

    int GetAllLanguageInfo(std::vector<int>& ids) override;
    sLanguageConfig* GetLanguageConfig(int id) override;

    // Loads "LanguageConfig.csv" through the client global's script loader; the
    // loader's result, or 1 when there is none.
    int LoadConfig();
    void Clear();
    void Close();

private:
    std::map<int, sLanguageConfig> m_mapTexts;
};
