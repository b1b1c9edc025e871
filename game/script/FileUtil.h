#pragma once
// CFileUtil: an in-memory file buffer that reads a whole file, recognises the
// protected form and undoes it, and writes the buffer back, protected or plain.
//
// The protected form is the 5-byte marker "%$@3^" followed by the content XOR-ed
// with the key (byte i with key[i mod key length]); there is no checksum or length.
// Plain and protected files are told apart by the marker only, never by the name.
// Owns the buffer; the key text is not owned (by default the shared key of the
// build, see FileKey.h). Files are reached through the engine's FileUtils (search
// paths for relative names). Not copyable; main thread only.
#include <cstdint>

#include "game/script/BasicPath.h"

class CFileUtil {
public:
    static constexpr int MARKER_LEN = 5;
    static const char MARKER[MARKER_LEN + 1];  // "%$@3^"

    explicit CFileUtil(const char* key = nullptr);  // null: the shared key
    CFileUtil(const CFileUtil&) = delete;
    CFileUtil& operator=(const CFileUtil&) = delete;

    // Frees the buffer; length 0.
    virtual void Clear();
    // Reads the whole file and, when it carries the marker, decodes it. False when
    // the file does not exist (buffer untouched) or is unreadable or too large, or is
    // a protected file without content (the raw bytes then stay in the buffer).
    virtual int ReadFile(basic_path<char> path);
    // Writes the buffer as the whole file at path (crash-safe), protected when
    // encrypt is set; the buffer itself stays plain. False for an empty path or buffer.
    virtual int WriteFile(basic_path<char> path, bool encrypt);
    // Replaces the buffer by a copy of len bytes; nothing happens for null or len <= 0.
    virtual int SetBuffer(const char* src, int len);
    // Copies the buffer into dst of capacity len and sets len to the bytes copied;
    // false for null dst, no buffer, or a capacity that is too small.
    virtual int GetBuffer(char* dst, int& len);
    virtual int GetBufferLength();
    // True when the buffer holds at least the marker and starts with it.
    virtual int IsEncrypt();
    // Writes marker + XOR-ed src into dst (capacity dstLen >= len + 5); dstLen = len + 5.
    virtual int Encrypt(const char* src, int len, char* dst, int& dstLen);
    // XORs src[5..len-1] into dst (capacity >= len - 5, len >= 6); dstLen = len - 5.
    // The marker itself is not checked.
    virtual int Decode(const char* src, int len, char* dst, int& dstLen);
    // Declared after the operations so that they keep the first slots, in the order
    // the derived readers (and CFileSaveUtil's IsExsit after them) build on.
    virtual ~CFileUtil();

    // The same as ReadFile on bytes already in memory (the file's whole contents).
    int ReadBuffer(const char* data, int64_t len);

    void SetKey(const char* key);
    const char* GetKey() const { return m_pKey; }
    // The buffer (null when empty); valid until the next change.
    const char* GetData() const { return m_pBuffer; }
    // The same buffer for edits in place (its length does not change).
    char* GetMutableData() { return m_pBuffer; }
    // Hands the buffer to the caller (free it with delete[]) and leaves this empty.
    char* DetachBuffer();

protected:
    // XORs n bytes from src into dst with the key walked as a C string from its start.
    void XorWithKey(const char* src, int n, char* dst) const;
    // Takes ownership of a buffer allocated with new[].
    void Adopt(char* buffer, int len);

    const char* m_pKey;
    char* m_pBuffer = nullptr;
    int32_t m_nLength = 0;
};
