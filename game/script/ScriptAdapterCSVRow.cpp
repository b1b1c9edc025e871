#include "game/script/ScriptAdapterCSVRow.h"

#include <cstring>

#include "game/script/ScriptAdapterCSV.h"

namespace {

// Replaces each backslash-n pair of a NUL-terminated cell by a line feed, in place.
void expandLineBreaks(char* cell) {
    char* out = cell;
    for (const char* in = cell; *in; ++in) {
        if (in[0] == '\\' && in[1] == 'n') {
            *out++ = '\n';
            ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
}

}  // namespace

bool CScriptAdapterCSVRow::InitData(CScriptAdapterCSV* table, const char* line, char separator, bool keepEmpty) {
    m_cells.clear();
    m_nCount = 0;
    m_pTable = table;
    if (!line) return false;
    size_t n = std::strcspn(line, "\r\n");
    m_strLine.assign(line, n);

    // First mark the cell starts in the copy (separators become NULs), then take the
    // pointers: the copy does not move after this point.
    std::vector<size_t> starts;
    char* text = &m_strLine[0];
    bool inCell = false;
    for (size_t i = 0; i <= n && static_cast<int>(starts.size()) <= MAX_CELLS; ++i) {
        const bool atEnd = i == n;
        const bool isSep = !atEnd && text[i] == separator;
        if (keepEmpty) {
            if (i == 0) starts.push_back(0);
            if (isSep) {
                text[i] = '\0';
                starts.push_back(i + 1);
            }
        } else if (isSep) {
            text[i] = '\0';
            inCell = false;
        } else if (!atEnd && !inCell) {
            starts.push_back(i);
            inCell = true;
        }
    }
    if (static_cast<int>(starts.size()) > MAX_CELLS) starts.resize(MAX_CELLS);

    m_cells.reserve(starts.size());
    for (size_t s : starts) {
        char* cell = text + s;  // s <= n: the copy's own terminator ends the last cell
        expandLineBreaks(cell);
        m_cells.push_back(_VARIANT::FromString(cell));
    }
    m_nCount = static_cast<int>(m_cells.size());
    return true;
}

_VARIANT* CScriptAdapterCSVRow::GetData(int index) {
    if (index < 0 || index >= m_nCount) return &empty_variant;
    return &m_cells[static_cast<size_t>(index)];
}

_VARIANT* CScriptAdapterCSVRow::GetData(const char* name) {
    if (!name || !m_pTable) return &empty_variant;
    return GetData(m_pTable->FindPropName(name));
}

const char* CScriptAdapterCSVRow::GetText(int index) const {
    if (index < 0 || index >= m_nCount) return "";
    return m_cells[static_cast<size_t>(index)];
}
