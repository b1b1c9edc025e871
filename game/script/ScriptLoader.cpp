#include "game/script/ScriptLoader.h"

#include <algorithm>
#include <vector>

#include <tinyxml2.h>

#include "game/script/ICSVIterator.h"
#include "game/script/IScriptLoadSink.h"
#include "game/script/ScriptAdapterCSV.h"
#include "game/script/TextReader.h"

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
    if (!sink) return;  // nothing to call; a null entry would be called on the next load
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

ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char> path, bool) {
    auto* table = new CScriptAdapterCSV;
    if (table->LoadScript(path)) return table->GetScriptIterator();
    // The protected copy ships under the extension "cse".
    if (!path.setFileExt("cse").empty() && table->LoadScript(path)) return table->GetScriptIterator();
    delete table;
    return nullptr;
}

ICSVIterator* CScriptLoader::LoadCSVFile(basic_path<char>, const char* data, int len) {
    if (!data || len < 0) return nullptr;
    auto* table = new CScriptAdapterCSV;
    if (table->LoadText(data, len)) return table->GetScriptIterator();
    delete table;
    return nullptr;
}

namespace {

// Entities processed, whitespace preserved. A text that does not parse still gives
// its document, whose Error() tells the caller; LoadFile and UpdateFile take such a
// document as a failed load, so sinks never see a broken file as an empty one.
tinyxml2::XMLDocument* parseXml(const char* text, size_t len) {
    auto* doc = new tinyxml2::XMLDocument(true, tinyxml2::PRESERVE_WHITESPACE);
    doc->Parse(text, len);
    return doc;
}

}  // namespace

tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char> path) {
    CTextReader reader;
    if (!reader.ReadFile(path)) {
        // The protected copy ships under the extension "xme".
        if (path.setFileExt("xme").empty() || !reader.ReadFile(path)) return nullptr;
    }
    // The reader's length counts the final NUL it appended.
    return parseXml(reader.GetData(), static_cast<size_t>(reader.GetBufferLength() - 1));
}

tinyxml2::XMLDocument* CScriptLoader::LoadXmlFile(basic_path<char>, const char* data, int len) {
    if (!data || len < 0) return nullptr;
    return parseXml(data, static_cast<size_t>(len));
}

bool CScriptLoader::LoadFile(basic_path<char> path, IScriptLoadSink* sink) {
    const std::string fileName = path.getFileName();
    RegisterSink(fileName, sink);
    const std::string ext = path.getFileExt();
    if (ext != "csv" && ext != "xml") {
        UnRegisterSink(fileName, sink);
        return false;
    }
    // Tables are found by their bare name through the resource search paths.
    return Notify(fileName, basic_path<char>(fileName), false, sink);
}

bool CScriptLoader::UpdateFile(basic_path<char> path) {
    const std::string fileName = path.getFileName();
    if (m_mapSinks.find(fileName) == m_mapSinks.end()) return false;
    const std::string ext = path.getFileExt();
    if (ext != "csv" && ext != "xml") return false;
    // By the full path when the plain file exists; otherwise by name, so that the
    // protected copy ("cse"/"xme") is found as on the first load.
    std::string full = path.getFullPath();
    if (full.empty()) full = fileName;
    return Notify(fileName, basic_path<char>(full), true, nullptr);
}

bool CScriptLoader::Notify(const std::string& fileName, const basic_path<char>& loadPath, bool update,
                           IScriptLoadSink* newSink) {
    const bool isCsv = basic_path<char>(fileName).getFileExt() == "csv";
    ICSVIterator* csv = isCsv ? LoadCSVFile(loadPath, false) : nullptr;
    tinyxml2::XMLDocument* xml = isCsv ? nullptr : LoadXmlFile(loadPath);
    if (xml && xml->Error()) {
        delete xml;
        xml = nullptr;
    }
    if (!csv && !xml) {
        if (newSink) UnRegisterSink(fileName, newSink);
        return false;
    }

    // Sinks may register or unregister sinks while being called: walk a copy of the
    // list, and skip a sink that was unregistered meanwhile (it may be gone).
    std::vector<IScriptLoadSink*> sinks;
    auto entry = m_mapSinks.find(fileName);
    if (entry != m_mapSinks.end()) sinks.assign(entry->second.sinks.begin(), entry->second.sinks.end());

    bool result = true;
    for (IScriptLoadSink* sink : sinks) {
        auto now = m_mapSinks.find(fileName);
        if (now == m_mapSinks.end() ||
            std::find(now->second.sinks.begin(), now->second.sinks.end(), sink) == now->second.sinks.end()) {
            continue;
        }
        try {
            const bool ok = update ? sink->OnFileUpdate(fileName, csv, xml) : sink->OnFileLoad(fileName, csv, xml);
            if (!ok) {
                result = false;
                break;
            }
        } catch (...) {
            result = false;
        }
    }

    if (csv) csv->Release();
    delete xml;
    return result;
}
