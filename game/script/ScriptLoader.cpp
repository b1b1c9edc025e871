#include "game/script/ScriptLoader.h"

#include <algorithm>
#include <vector>

#include <tinyxml2.h>

#include "game/script/ICSVIterator.h"
#include "game/script/IScriptLoadSink.h"

bool CScriptLoader::Create() {
    m_mapSinks.clear();
    return true;
}

bool CScriptLoader::Release() {
    m_mapSinks.clear();
    delete this;
    return true;
}

void CScriptLoader::RegisterSink(basic_path<char> path, IScriptLoadSink* sink) {
    const std::string name = path.getFileName();
    sSinkEntry& entry = m_mapSinks[name];
    entry.strFileName = name;
    entry.sinks.push_back(sink);
}

void CScriptLoader::UnRegisterSink(basic_path<char> path, IScriptLoadSink* sink) {
    auto it = m_mapSinks.find(path.getFileName());
    if (it == m_mapSinks.end()) return;
    it->second.sinks.remove(sink);
    if (it->second.sinks.empty()) m_mapSinks.erase(it);
}

int CScriptLoader::GetSinkCount(basic_path<char> path) const {
    auto it = m_mapSinks.find(path.getFileName());
    return it == m_mapSinks.end() ? 0 : static_cast<int>(it->second.sinks.size());
}

bool CScriptLoader::LoadFile(basic_path<char>, IScriptLoadSink*) { return false; }
bool CScriptLoader::UpdateFile(basic_path<char>) { return false; }
ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char>, bool) { return nullptr; }
ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char>, const char*, int) { return nullptr; }
tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char>) { return nullptr; }
tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char>, const char*, int) { return nullptr; }
bool CScriptLoader::Notify(const std::string&, const basic_path<char>&, bool) { return false; }
