#include "game/script/TextReader.h"

#include <cstring>

namespace {
const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
}

int CTextReader::ReadFile(basic_path<char> path) {
    m_nCursor = 0;
    if (!CFileUtil::ReadFile(path)) return false;
    if (m_nLength > 3 && std::memcmp(m_pBuffer, kBom, 3) == 0) {
        char* rest = new char[m_nLength - 3];
        std::memcpy(rest, m_pBuffer + 3, static_cast<size_t>(m_nLength - 3));
        Adopt(rest, m_nLength - 3);
    }
    Terminate();
    return true;
}

int CTextReader::SetText(const char* data, int len) {
    m_nCursor = 0;
    Clear();
    if (len < 0 || (len > 0 && !data)) return false;
    if (len > 0) SetBuffer(data, len);
    Terminate();
    return true;
}

void CTextReader::Terminate() {
    const bool endsWithBreak = m_nLength > 0 && (m_pBuffer[m_nLength - 1] == '\r' || m_pBuffer[m_nLength - 1] == '\n');
    const char* tail = endsWithBreak ? "\r\n" : "\r\n\r\n";
    const int tailLen = static_cast<int>(std::strlen(tail)) + 1;  // with the NUL
    char* text = new char[static_cast<size_t>(m_nLength) + static_cast<size_t>(tailLen)];
    if (m_nLength > 0) std::memcpy(text, m_pBuffer, static_cast<size_t>(m_nLength));
    std::memcpy(text + m_nLength, tail, static_cast<size_t>(tailLen));
    Adopt(text, m_nLength + tailLen);
    m_nCursor = 0;
}

bool CTextReader::PeekLine(int& start, int& len, int& next) const {
    const int end = TextEnd();
    if (!m_pBuffer || m_nCursor >= end) return false;
    start = m_nCursor;
    int i = start;
    while (i < end && m_pBuffer[i] != '\r' && m_pBuffer[i] != '\n') ++i;
    len = i - start;
    // CR LF is one line break; a lone CR or a lone LF is one too.
    if (i < end && m_pBuffer[i] == '\r') {
        ++i;
        if (i < end && m_pBuffer[i] == '\n') ++i;
    } else if (i < end) {
        ++i;
    }
    next = i;
    return true;
}

int CTextReader::ReadLine(char* dst, int capacity) {
    int start = 0, len = 0, next = 0;
    if (!dst || capacity < 2 || !PeekLine(start, len, next)) return 0;
    if (len > capacity - 2) return 0;  // the line, LF and NUL must fit
    std::memcpy(dst, m_pBuffer + start, static_cast<size_t>(len));
    dst[len] = '\n';
    dst[len + 1] = '\0';
    m_nCursor = next;
    return 1;
}

bool CTextReader::ReadLine(std::string& line) {
    int start = 0, len = 0, next = 0;
    if (!PeekLine(start, len, next)) return false;
    line.assign(m_pBuffer + start, static_cast<size_t>(len));
    m_nCursor = next;
    return true;
}
