#pragma once
// CLanguageDataLoader: loads "LanguageConfig.csv" into text records and serves them
// through ILanguageConfigLoader.
//
// Owns its records (a map by text id); Clear, a load and a reload free them all,
// so pointers handed out live until then. Made and loaded by the game data center;
// the script loader calls the sink operations from inside LoadConfig.
#include "game/data/ILanguageConfigLoader.h"
#include "game/data/TTableLoader.h"

class CLanguageDataLoader : public TTableLoader<sLanguageConfig>, public ILanguageConfigLoader {
public:
    CLanguageDataLoader() : TTableLoader("LanguageConfig.csv") {}

    int GetAllLanguageInfo(std::vector<int>& ids) override;
    sLanguageConfig* GetLanguageConfig(int id) override;

protected:
    int ReadRow(ICSVIterator& row, sLanguageConfig& text) const override;
};
