#include "game/script/FileUtil.h"

#include <climits>
#include <cstring>
#include <string>

#include "engine/res/FileUtils.h"
#include "game/script/FileKey.h"

const char CFileUtil::MARKER[MARKER_LEN + 1] = "%$@3^";

CFileUtil::CFileUtil(const char* key) : m_pKey(key ? key : GetFileKey()) {}

CFileUtil::~CFileUtil() { Clear(); }

void CFileUtil::SetKey(const char* key) { m_pKey = key ? key : GetFileKey(); }

void CFileUtil::Clear() {
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    m_nLength = 0;
}

char* CFileUtil::DetachBuffer() {
    char* buffer = m_pBuffer;
    m_pBuffer = nullptr;
    m_nLength = 0;
    return buffer;
}

void CFileUtil::Adopt(char* buffer, int len) {
    delete[] m_pBuffer;
    m_pBuffer = buffer;
    m_nLength = buffer ? len : 0;
}

int CFileUtil::ReadFile(basic_path<char> path) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (path.empty() || !files.isFileExist(path.str())) return false;
    std::string data;
    if (!files.getContents(path.str(), data)) {
        Clear();
        return false;
    }
    return ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
}

int CFileUtil::ReadBuffer(const char* data, int64_t len) {
    Clear();
    // The length is a signed 32-bit count: a larger file cannot be held.
    if (len < 0 || len > INT32_MAX || (len > 0 && !data)) return false;
    if (len > 0) SetBuffer(data, static_cast<int>(len));
    if (!IsEncrypt()) return true;
    int outLen = m_nLength - MARKER_LEN;
    char* out = new char[outLen > 0 ? outLen : 1];
    if (!Decode(m_pBuffer, m_nLength, out, outLen)) {
        delete[] out;
        return false;  // only the marker: the raw bytes stay in the buffer
    }
    Adopt(out, outLen);
    return true;
}

int CFileUtil::WriteFile(basic_path<char> path, bool encrypt) {
    if (path.empty() || !m_pBuffer || m_nLength <= 0) return false;
    std::string bytes;
    if (encrypt) {
        int outLen = m_nLength + MARKER_LEN;
        bytes.resize(static_cast<size_t>(outLen));
        if (!Encrypt(m_pBuffer, m_nLength, &bytes[0], outLen)) return false;
        bytes.resize(static_cast<size_t>(outLen));
    } else {
        bytes.assign(m_pBuffer, static_cast<size_t>(m_nLength));
    }
    return engine::FileUtils::getInstance().writeStringToFile(bytes, path.str());
}

int CFileUtil::SetBuffer(const char* src, int len) {
    if (!src || len <= 0) return false;
    char* copy = new char[len];
    std::memcpy(copy, src, static_cast<size_t>(len));
    Adopt(copy, len);
    return true;
}

int CFileUtil::GetBuffer(char* dst, int& len) {
    if (!dst || !m_pBuffer || len < m_nLength) return false;
    std::memcpy(dst, m_pBuffer, static_cast<size_t>(m_nLength));
    len = m_nLength;
    return true;
}

int CFileUtil::GetBufferLength() { return m_nLength; }

int CFileUtil::IsEncrypt() {
    return m_pBuffer && m_nLength >= MARKER_LEN && std::memcmp(m_pBuffer, MARKER, MARKER_LEN) == 0;
}

void CFileUtil::XorWithKey(const char* src, int n, char* dst) const {
    // The key is walked as a C string: back to its first character at the NUL, so
    // byte i meets key[i mod length]. An empty key leaves the bytes as they are.
    const char* k = m_pKey ? m_pKey : "";
    const size_t keyLen = std::strlen(k);
    const size_t total = n > 0 ? static_cast<size_t>(n) : 0;
    if (keyLen == 0) {
        if (total > 0 && dst != src) std::memmove(dst, src, total);
        return;
    }
    // A short key is laid out end to end into a few hundred bytes and the content
    // XOR-ed with that stream one period at a time: the inner loop is then a long
    // plain XOR of two arrays, which the compiler does many bytes at a time.
    constexpr size_t kStream = 256;
    char stream[kStream];
    const char* pattern = k;
    size_t period = keyLen;
    if (keyLen < kStream) {
        period = keyLen * (kStream / keyLen);
        for (size_t i = 0; i < period; i += keyLen) std::memcpy(stream + i, k, keyLen);
        pattern = stream;
    }
    for (size_t done = 0; done < total; done += period) {
        const size_t len = total - done < period ? total - done : period;
        for (size_t j = 0; j < len; ++j) dst[done + j] = static_cast<char>(src[done + j] ^ pattern[j]);
    }
}

int CFileUtil::Encrypt(const char* src, int len, char* dst, int& dstLen) {
    if (!src || !dst || len <= 0 || len > INT32_MAX - MARKER_LEN || dstLen < len + MARKER_LEN) return false;
    std::memcpy(dst, MARKER, MARKER_LEN);
    XorWithKey(src, len, dst + MARKER_LEN);
    dstLen = len + MARKER_LEN;
    return true;
}

int CFileUtil::Decode(const char* src, int len, char* dst, int& dstLen) {
    if (!src || !dst || len < MARKER_LEN + 1 || dstLen < len - MARKER_LEN) return false;
    XorWithKey(src + MARKER_LEN, len - MARKER_LEN, dst);
    dstLen = len - MARKER_LEN;
    return true;
}
