#pragma once
// CScriptLoader: the script loader service (see IScriptLoader).
//
// Owns only its registrations: an ordered map from file name (the path's
// getFileName()) to the sinks registered for it, in order, the same sink possibly
// more than once. Sinks are not owned. Sinks may re-enter (RegisterSink,
// UnRegisterSink, even LoadFile) from OnFileLoad/OnFileUpdate: the loader calls the
// list as it was when the notification began.
#include <list>
#include <map>
#include <string>

#include "game/script/IScriptLoader.h"

class CScriptLoader : public IScriptLoader {
public:
    CScriptLoader() = default;
    ~CScriptLoader() override = default;

    bool Create() override;
    bool Release() override;

    bool LoadFile(basic_path<char> path, IScriptLoadSink* sink) override;
    bool UpdateFile(basic_path<char> path) override;
    ICSVIterator* LoadCSVFile(basic_path<char> path, bool unused = false) override;
    ICSVIterator* LoadCSVFile(basic_path<char> path, const char* data, int len) override;
    tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path) override;
    tinyxml2::XMLDocument* LoadXmlFile(basic_path<char> path, const char* data, int len) override;
    void RegisterSink(basic_path<char> path, IScriptLoadSink* sink) override;
    void UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink) override;

    // Number of sinks registered for the file (0 without an entry); for tests and tools.
    int GetSinkCount(basic_path<char> path) const;

private:
    struct sSinkEntry {
        std::string strFileName;
        std::list<IScriptLoadSink*> sinks;
    };

    // Loads loadPath by the extension of fileName and notifies every sink of fileName;
    // `update` picks the hook. A failed load unregisters newSink (if any).
    bool Notify(const std::string& fileName, const basic_path<char>& loadPath, bool update,
                IScriptLoadSink* newSink);

    std::map<std::string, sSinkEntry> m_mapSinks;
};
