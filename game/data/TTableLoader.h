#pragma once
// TTableLoader<Record>: a game table loaded into records held by value in a map by
// id, the way most table loaders keep theirs. It loads its file through the script
// loader (LoadConfig), reads every data row with the loader's ReadRow (a later row
// with the same id replaces the earlier one), and treats a reload like a load.
// A load without a parsed table fails and keeps the records it had.
//
// Owns its records; Clear, a load and a reload free them all, so pointers handed
// out live until then. The script loader calls the sink operations from inside
// LoadConfig.
#include <map>

#include "game/data/TableRows.h"
#include "game/script/IScriptLoadSink.h"

template <class Record>
class TTableLoader : public IScriptLoadSink {
public:
    explicit TTableLoader(const char* fileName) : m_fileName(fileName) {}

    bool OnFileLoad(basic_path<char>, ICSVIterator* csv, tinyxml2::XMLDocument*) override {
        if (!csv) return false;
        Clear();
        tablerows::ForEachDataRow(*csv, [this](ICSVIterator& row) {
            Record record;
            const int id = ReadRow(row, record);
            m_records[id] = record;
        });
        return true;
    }

    bool OnFileUpdate(basic_path<char> fileName, ICSVIterator* csv, tinyxml2::XMLDocument* xml) override {
        return OnFileLoad(fileName, csv, xml);
    }

    // Loads the table file through the client global's script loader; the loader's
    // result, or 1 when there is none (the request is skipped).
    int LoadConfig() { return tablerows::LoadGameTable(m_fileName, this); }
    void Clear() { m_records.clear(); }
    void Close() { Clear(); }

protected:
    virtual ~TTableLoader() = default;

    // Fills record from one data row and returns its id.
    virtual int ReadRow(ICSVIterator& row, Record& record) const = 0;

    std::map<int, Record> m_records;

private:
    const char* m_fileName;
};
