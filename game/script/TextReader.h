#pragma once
// CTextReader: a CFileUtil that hands out its text line by line (the tables' reader).
//
// After a read the text has its UTF-8 byte-order mark removed and a final line
// break guaranteed: CR LF NUL is appended, preceded by one more CR LF when the
// content did not end with a line break, so every text ends with exactly one empty
// line whether or not the file had a final line break (the table loaders rely on
// that trailing row). A line ends at CR LF, at a lone CR or at a lone LF. The cursor
// never moves past the end of the text, whatever bytes the file holds.
#include <string>

#include "game/script/FileUtil.h"

class CTextReader : public CFileUtil {
public:
    static constexpr int LINE_CAPACITY = 8192;  // the capacity the game reads lines with

    explicit CTextReader(const char* key = nullptr) : CFileUtil(key) {}

    // CFileUtil::ReadFile, then byte-order mark removal and the final line break.
    int ReadFile(basic_path<char> path) override;
    // Takes a plain text from memory (no marker or byte-order mark handling) and
    // prepares it as ReadFile does; false for a null text or one too long to take
    // its terminator within the 32-bit length.
    int SetText(const char* data, int len);

    // Copies the next line (without its line break) followed by LF and NUL into dst
    // and returns non-zero; 0 at the end of the text. A line longer than capacity - 2
    // characters is skipped and gives 0 while IsEnd() is still false; the overloads
    // below read lines of any length (the table parser uses them).
    int ReadLine(char* dst, int capacity);
    // The next line (without its line break), of any length; false at the end.
    bool ReadLine(std::string& line);
    // The same as a view into the reader's text, valid until the text changes.
    bool ReadLine(const char*& line, int& len);
    // True when every line has been read.
    bool IsEnd() const { return m_nCursor >= TextEnd(); }
    void Rewind() { m_nCursor = 0; }

private:
    // Appends the terminator to len bytes of src (the buffer itself may be src) and
    // resets the cursor; false (nothing changed) when the result would not fit in
    // the 32-bit length.
    bool Terminate(const char* src, int len);
    // Bounds of the next line and where the one after it starts.
    bool PeekLine(int& start, int& len, int& next) const;
    int TextEnd() const { return m_nLength > 0 ? m_nLength - 1 : 0; }  // the final NUL

    int m_nCursor = 0;
};
