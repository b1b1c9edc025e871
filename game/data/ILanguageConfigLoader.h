#pragma once
// ILanguageConfigLoader: the read-only text table ("LanguageConfig.csv"): every
// title, button text and message a screen shows, by text id. Screens display the
// English text. Records belong to the loader until its next clear or load.
#include <string>
#include <vector>

struct sLanguageConfig {
    int ID = 0;
    std::string Explain;  // note for translators, not shown
    std::string English;  // the text shown
    std::string Chinese;  // kept, not shown
};

class ILanguageConfigLoader {
public:
    // Fills ids with every text id, ascending; returns their count.
    virtual int GetAllLanguageInfo(std::vector<int>& ids) = 0;
    // The text with that id, or null.
    virtual sLanguageConfig* GetLanguageConfig(int id) = 0;

protected:
    virtual ~ILanguageConfigLoader() = default;
};
