#pragma once
// CScriptAdapterCSV: a whole table file, parsed into a header and data rows.
//
// Lines starting with "#" are comments, anywhere. The first other line names the
// columns; it also chooses the separator: a comma when it holds one (empty cells
// kept), otherwise a space (runs of spaces are one separator, no empty cells).
// Every further line with at least one cell is a row, including the empty last
// one that the text's final line break produces (see CTextReader). Owns its rows
// and one copy of the text, which the cells point into;
// lookups by row or column name are linear scans. Read-only once loaded.
#include <memory>
#include <string>
#include <vector>

#include "game/script/BasicPath.h"
#include "game/script/ScriptAdapterCSVRow.h"

class CTextReader;

class CScriptAdapterCSV : public ICSVIterator {
public:
    CScriptAdapterCSV() = default;
    ~CScriptAdapterCSV() override;
    CScriptAdapterCSV(const CScriptAdapterCSV&) = delete;
    CScriptAdapterCSV& operator=(const CScriptAdapterCSV&) = delete;

    // Reads and parses a table file (plain or protected, with the shared key).
    bool LoadScript(basic_path<char> fileName);
    // Parses a plain text in memory with the same rules.
    bool LoadText(const char* data, int len);

    ICSVIterator* GetScriptIterator() { return this; }

    // Deletes the table and all its rows.
    void Release() override { delete this; }
    int Size() override { return m_nRowCount; }
    // Row i as a value of code 4 whose object is the row's ICSVIterator*.
    _VARIANT* GetData(int index) override;
    _VARIANT* operator[](int index) override { return GetData(index); }
    // The first row whose first cell is exactly name.
    _VARIANT* GetData(const char* name) override;
    _VARIANT* operator[](const char* name) override { return GetData(name); }

    // Index of the first column named name, -1 if none.
    int FindPropName(const char* name) const;
    // Index of the first row whose first cell is name, -1 if none.
    int FindObjectName(const char* name) const;

    CScriptAdapterCSVRow& GetHeader() { return m_header; }

private:
    bool Parse(CTextReader& reader);
    void ClearRows();

    std::unique_ptr<char[]> m_text;  // the file's text; the cells point into it
    std::vector<_VARIANT> m_rows;
    std::vector<std::string> m_rowNames;
    CScriptAdapterCSVRow m_header;
    int m_nRowCount = 0;
};
