#include "game/script/TextReader.h"

#include <cstdint>
#include <cstring>

namespace {
const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};
const int kMaxTail = 5;  // CR LF CR LF NUL
}

int CTextReader::ReadFile(basic_path<char> path) {
    m_nCursor = 0;
    if (!CFileUtil::ReadFile(path)) {
        Clear();  // no lines from a text that was not read (or not decoded)
        return false;
    }
    const bool bom = m_nLength > 3 && std::memcmp(m_pBuffer, kBom, 3) == 0;
    if (!Terminate(bom ? m_pBuffer + 3 : m_pBuffer, bom ? m_nLength - 3 : m_nLength)) {
        Clear();
        return false;
    }
    return true;
}

int CTextReader::SetText(const char* data, int len) {
    m_nCursor = 0;
    Clear();
    if (len < 0 || (len > 0 && !data)) return false;
    return Terminate(data, len);
}

bool CTextReader::Terminate(const char* src, int len) {
    if (!src || len < 0) len = 0;
    // The terminator must fit in the signed 32-bit length as well.
    if (len > INT32_MAX - kMaxTail) return false;
    const bool endsWithBreak = len > 0 && (src[len - 1] == '\r' || src[len - 1] == '\n');
    const char* tail = endsWithBreak ? "\r\n" : "\r\n\r\n";
    const int tailLen = static_cast<int>(std::strlen(tail)) + 1;  // with the NUL
    char* text = new char[static_cast<size_t>(len) + static_cast<size_t>(tailLen)];
    if (len > 0) std::memcpy(text, src, static_cast<size_t>(len));
    std::memcpy(text + len, tail, static_cast<size_t>(tailLen));
    Adopt(text, len + tailLen);  // frees the old buffer only now: src may point into it
    m_nCursor = 0;
    return true;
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
    if (len > capacity - 2) {
        // The line, LF and NUL must fit. A line that does not is skipped whole, so a
        // loop over ReadLine still moves on (and no empty line appears in its place).
        m_nCursor = next;
        return 0;
    }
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

bool CTextReader::ReadLine(const char*& line, int& len) {
    int start = 0, next = 0;
    if (!PeekLine(start, len, next)) return false;
    line = m_pBuffer + start;
    m_nCursor = next;
    return true;
}
