#include "game/script/ScriptAdapterCSVRow.h"

#include <algorithm>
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
    if (!line) {
        m_cells.clear();
        m_nCount = 0;
        m_pTable = table;
        return false;
    }
    return InitData(table, line, std::strlen(line), separator, keepEmpty);
}

bool CScriptAdapterCSVRow::InitData(CScriptAdapterCSV* table, const char* line, size_t len, char separator,
                                    bool keepEmpty) {
    if (!line) return InitData(table, nullptr, separator, keepEmpty);
    size_t n = 0;
    while (n < len && line[n] != '\n' && line[n] != '\r' && line[n] != '\0') ++n;
    m_strLine.assign(line, n);
    // The copy is not resized after this point, so the cells' pointers stay valid.
    return SplitInPlace(table, &m_strLine[0], n, separator, keepEmpty);
}

bool CScriptAdapterCSVRow::SplitInPlace(CScriptAdapterCSV* table, char* text, size_t len, char separator,
                                        bool keepEmpty) {
    m_cells.clear();
    m_nCount = 0;
    m_pTable = table;
    if (!text) return false;
    // The line stops at a NUL too (a C string cannot hold more).
    const void* nul = std::memchr(text, '\0', len);
    const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : len;
    text[n] = '\0';  // the line break (or the terminator) ends the last cell
    char* const end = text + n;

    // The separators become NULs and each cell points at its start.
    if (keepEmpty) {
        m_cells.reserve(std::min<size_t>(static_cast<size_t>(std::count(text, end, separator)) + 1, MAX_CELLS));
        m_cells.push_back(_VARIANT::FromString(text));
        for (char* p = text; p < end;) {
            char* sep = static_cast<char*>(std::memchr(p, separator, static_cast<size_t>(end - p)));
            if (!sep) break;
            *sep = '\0';
            if (static_cast<int>(m_cells.size()) >= MAX_CELLS) break;
            m_cells.push_back(_VARIANT::FromString(sep + 1));
            p = sep + 1;
        }
    } else {
        bool inCell = false;
        for (char* p = text; p < end; ++p) {
            if (*p == separator) {
                *p = '\0';
                inCell = false;
            } else if (!inCell) {
                if (static_cast<int>(m_cells.size()) >= MAX_CELLS) break;
                m_cells.push_back(_VARIANT::FromString(p));
                inCell = true;
            }
        }
    }

    if (std::memchr(text, '\\', n)) {
        for (_VARIANT& cell : m_cells) expandLineBreaks(const_cast<char*>(cell.GetStringRaw()));  // our text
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
