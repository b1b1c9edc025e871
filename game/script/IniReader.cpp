/*
 * Turns INI text into a map of sections, each a map from key to a typed value that owns its text.
 * Both entry points first fill the buffer inherited from CFileUtil, then normalise it so that the
 * last line also ends in a line break, and then parse it line by line. Values are typed while
 * parsing, so lookups only search the two maps and check the stored type.
 */
#include "game/script/IniReader.h"

#include <cstdint>
#include <cstring>

// The members' default initialisers run first, so the assignment's clear() finds an empty value
// and frees nothing.
SDataContent::SDataContent(const SDataContent& other) { *this = other; }

SDataContent& SDataContent::operator=(const SDataContent& other) {
    if (this == &other) return *this;
    if (other.type == TYPE_TEXT) {
        setText(other.getText());
    } else {
        clear();
        type = other.type;
        size = other.size;
        data.nValue = other.data.nValue;
    }
    return *this;
}

SDataContent::SDataContent(SDataContent&& other) noexcept { *this = std::move(other); }

SDataContent& SDataContent::operator=(SDataContent&& other) noexcept {
    if (this == &other) return *this;
    clear();
    type = other.type;
    size = other.size;
    // Ownership of a text moves with the pointer; the source must become TYPE_EMPTY, or both
    // destructors would delete the same array.
    data = other.data;
    other.type = TYPE_EMPTY;
    other.size = 0;
    other.data.pText = nullptr;
    return *this;
}

void SDataContent::setInt(int32_t value) {
    clear();
    type = TYPE_INT;
    size = 4;
    data.nValue = value;
}

void SDataContent::setText(const std::string& text) {
    // Copied before clear(), so a failed allocation leaves the old value intact.
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    clear();
    type = TYPE_TEXT;
    size = static_cast<int32_t>(std::strlen(copy) + 1);
    data.pText = copy;
}

void SDataContent::clear() {
    // The type decides first: for an integer the union's bytes are a number, not a pointer to
    // free.
    if (type == TYPE_TEXT) delete[] data.pText;
    data.pText = nullptr;
    data.nValue = 0;
    type = TYPE_EMPTY;
    size = 0;
}

int CIniReader::ReadFile(basic_path<char> path) {
    if (!CFileUtil::ReadFile(path)) {
        // The protected copy ships under the extension "ine".
        if (path.setFileExt("ine").empty() || !CFileUtil::ReadFile(path)) return false;
    }
    return PrepareAndTranslate();
}

int CIniReader::ReadText(const char* data, int len) {
    if (!ReadBuffer(data, len)) return false;
    return PrepareAndTranslate();
}

int CIniReader::PrepareAndTranslate() {
    if (m_nLength > 3 && static_cast<unsigned char>(m_pBuffer[0]) == 0xEF &&
        static_cast<unsigned char>(m_pBuffer[1]) == 0xBB && static_cast<unsigned char>(m_pBuffer[2]) == 0xBF) {
        char* rest = new char[m_nLength - 3];
        std::memcpy(rest, m_pBuffer + 3, static_cast<size_t>(m_nLength - 3));
        Adopt(rest, m_nLength - 3);
    }
    // CR LF NUL must fit in the signed 32-bit length too.
    if (m_nLength > INT32_MAX - 3) {
        Clear();
        return false;
    }
    char* text = new char[static_cast<size_t>(m_nLength) + 3];
    if (m_nLength > 0) std::memcpy(text, m_pBuffer, static_cast<size_t>(m_nLength));
    // Three bytes include the literal's own NUL, so a 10-byte text becomes 13 bytes long.
    std::memcpy(text + m_nLength, "\r\n", 3);
    Adopt(text, m_nLength + 3);
    return Translate();
}

namespace {

void trimBlanks(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    // The tail goes first, while the index in first still fits the string.
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}

// Decimal digits only (or nothing) and within the signed 32-bit range.
bool parseInteger(const std::string& v, int32_t& out) {
    int64_t n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        // 2147483647 passes, 2147483648 stays a text, and so does "-5" because of its sign.
        if (n > INT32_MAX) return false;
    }
    out = static_cast<int32_t>(n);
    return true;
}

}  // namespace

int CIniReader::Translate() {
    m_mapSections.clear();
    if (!m_pBuffer) return true;
    // The text ends with CR LF NUL (PrepareAndTranslate); the NUL is not content.
    const char* p = m_pBuffer;
    const char* end = m_pBuffer + m_nLength;
    if (end > p && end[-1] == '\0') --end;

    // Stays valid while sections are added, since std::map never moves its elements.
    KeyMap* current = nullptr;
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\r' && *eol != '\n') ++eol;
        if (eol == end) break;  // text after the last line break is not a line
        std::string line(p, static_cast<size_t>(eol - p));
        p = eol + 1;
        if (*eol == '\r' && p < end && *p == '\n') ++p;

        if (line.empty() || line.compare(0, 2, "//") == 0 || line[0] == '#') continue;
        trimBlanks(line);
        if (line.empty()) continue;
        if (line[0] == '[') {
            // A header without its closing bracket is skipped, and the keys after it still go to
            // the previous section.
            if (line.size() >= 2 && line.back() == ']') {
                // A section that appears again starts over: only the keys after its
                // last header count, so a later block replaces an earlier one whole.
                current = &m_mapSections[line.substr(1, line.size() - 2)];
                current->clear();
            }
            continue;
        }
        // The first equals sign splits the line: "A=B=C" stores "B=C" under "A".
        const auto eq = line.find('=');
        if (eq == std::string::npos || !current) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        trimBlanks(key);
        trimBlanks(value);
        int32_t n = 0;
        SDataContent& slot = (*current)[key];
        if (parseInteger(value, n)) {
            slot.setInt(n);
        } else {
            slot.setText(value);
        }
    }
    return true;
}

// The pointer refers into the map, so the next Translate() invalidates it.
const SDataContent* CIniReader::GetValue(const std::string& section, const std::string& key) const {
    auto s = m_mapSections.find(section);
    if (s == m_mapSections.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

int CIniReader::getInt(const std::string& section, const std::string& key, int def) const {
    if (section.empty() || key.empty()) return def;
    // "KEY=" was stored as integer 0 and so returns 0, not def.
    const SDataContent* v = GetValue(section, key);
    return v && v->type == SDataContent::TYPE_INT ? v->data.nValue : def;
}
