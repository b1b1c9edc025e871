#include "game/script/ScriptAdapterCSV.h"

#include <algorithm>
#include <cstring>

#include "game/script/TextReader.h"

CScriptAdapterCSV::~CScriptAdapterCSV() { ClearRows(); }

void CScriptAdapterCSV::ClearRows() {
    for (_VARIANT& v : m_rows) delete static_cast<CScriptAdapterCSVRow*>(static_cast<ICSVIterator*>(v.GetObject()));
    m_rows.clear();
    m_rowNames.clear();
    m_nRowCount = 0;
}

bool CScriptAdapterCSV::LoadScript(basic_path<char> fileName) {
    CTextReader reader;  // the shared key
    if (!reader.ReadFile(fileName)) return false;
    return Parse(reader);
}

bool CScriptAdapterCSV::LoadText(const char* data, int len) {
    CTextReader reader;
    if (!reader.SetText(data, len)) return false;
    return Parse(reader);
}

namespace {

// The next line that is not a comment; false at the end of the text.
bool nextLine(CTextReader& reader, const char*& line, int& len) {
    while (reader.ReadLine(line, len)) {
        if (len == 0 || line[0] != '#') return true;
    }
    return false;
}

}  // namespace

bool CScriptAdapterCSV::Parse(CTextReader& reader) {
    ClearRows();
    m_header.SplitInPlace(this, nullptr, 0, ',', true);  // it points into the old text
    // The reader's text is split in place (each line only after the reader has moved
    // past it) and then kept by the table: no copy per row.
    const char* base = reader.GetData();
    char* text = reader.GetMutableData();
    auto own = [&](const char* line) { return text + (line - base); };

    const char* line = nullptr;
    int len = 0;
    if (!nextLine(reader, line, len)) return false;
    // A line ends at its first NUL too (the row splitter stops there).
    const size_t headerLen = std::find(line, line + len, '\0') - line;
    const bool comma = std::find(line, line + headerLen, ',') != line + headerLen;
    const char separator = comma ? ',' : ' ';
    if (!m_header.SplitInPlace(this, own(line), static_cast<size_t>(len), separator, comma)) return false;

    while (nextLine(reader, line, len)) {
        auto* row = new CScriptAdapterCSVRow;
        if (!row->SplitInPlace(this, own(line), static_cast<size_t>(len), separator, comma)) {
            delete row;
            ClearRows();
            m_header.SplitInPlace(this, nullptr, 0, ',', true);
            return false;
        }
        if (row->Size() == 0) {
            delete row;
            continue;
        }
        m_rows.push_back(_VARIANT::FromObject(static_cast<ICSVIterator*>(row)));
        m_rowNames.emplace_back(row->GetText(0));
    }
    m_nRowCount = static_cast<int>(m_rows.size());
    m_text.reset(reader.DetachBuffer());
    return true;
}

_VARIANT* CScriptAdapterCSV::GetData(int index) {
    if (index < 0 || index >= m_nRowCount) return &empty_variant;
    return &m_rows[static_cast<size_t>(index)];
}

_VARIANT* CScriptAdapterCSV::GetData(const char* name) { return GetData(FindObjectName(name)); }

int CScriptAdapterCSV::FindPropName(const char* name) const {
    if (!name) return -1;
    for (int i = 0; i < m_header.CellCount(); ++i) {
        if (std::strcmp(m_header.GetText(i), name) == 0) return i;
    }
    return -1;
}

int CScriptAdapterCSV::FindObjectName(const char* name) const {
    if (!name) return -1;
    for (size_t i = 0; i < m_rowNames.size(); ++i) {
        if (m_rowNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}
