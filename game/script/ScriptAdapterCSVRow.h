#pragma once
// CScriptAdapterCSVRow: one line of a table, split into text cells.
//
// Its cells are NUL-separated in a copy of the line, its own or (for rows of a
// parsed file) the table's copy of the whole text; each cell is a text value
// pointing into that copy. A separator ends a cell; "\n" (backslash,
// n) inside a cell becomes a real line feed; no quoting: a comma always splits and
// quotes are ordinary characters. At most MAX_CELLS cells are taken from a line.
// The owning table (not owned) names the columns. Rows belong to their table:
// Release() does nothing.
#include <string>
#include <vector>

#include "game/script/ICSVIterator.h"

class CScriptAdapterCSV;

class CScriptAdapterCSVRow : public ICSVIterator {
public:
    static constexpr int MAX_CELLS = 1024;

    CScriptAdapterCSVRow() = default;
    ~CScriptAdapterCSVRow() override = default;
    CScriptAdapterCSVRow(const CScriptAdapterCSVRow&) = delete;
    CScriptAdapterCSVRow& operator=(const CScriptAdapterCSVRow&) = delete;

    // Splits line (which ends at its first LF, CR or NUL). With keepEmpty every
    // separator ends a cell, so k separators give k + 1 cells; without it runs of
    // separators count as one and empty cells never arise. False only for a null line.
    bool InitData(CScriptAdapterCSV* table, const char* line, char separator, bool keepEmpty);
    // The same for the first len bytes of line (which also stop at a LF, CR or NUL).
    bool InitData(CScriptAdapterCSV* table, const char* line, size_t len, char separator, bool keepEmpty);
    // Splits text in place instead of copying it: text[0..len) holds one line without
    // its line break (it stops early at a NUL), text[0..len] must be writable (the
    // byte after the line becomes its NUL) and outlive the row. The table uses it on
    // the text it keeps.
    bool SplitInPlace(CScriptAdapterCSV* table, char* text, size_t len, char separator, bool keepEmpty);

    void Release() override {}
    int Size() override { return m_nCount; }
    _VARIANT* GetData(int index) override;
    _VARIANT* operator[](int index) override { return GetData(index); }
    // The cell under the column of that header text (exact, case-sensitive).
    _VARIANT* GetData(const char* name) override;
    _VARIANT* operator[](const char* name) override { return GetData(name); }

    int CellCount() const { return m_nCount; }
    // The text of cell i, "" when out of range.
    const char* GetText(int index) const;

private:
    std::vector<_VARIANT> m_cells;
    int m_nCount = 0;
    std::string m_strLine;  // the row's own copy, when it has one
    CScriptAdapterCSV* m_pTable = nullptr;
};
