#pragma once
// CIniReader: an INI file parsed into sections of typed values (config.ini).
//
// Reads through CFileUtil, so the file may be protected; when the name cannot be
// read, the same name with the extension "ine" is tried. Lines end at CR LF (or a
// lone CR or LF). "//" and "#" lines are comments (tested before trimming); blanks
// (0x20 only) are trimmed; "[NAME]" opens a section, and a section that appears
// again is emptied first (only the keys after its last header remain);
// "KEY=VALUE" stores a value in the current section, a later one replacing an
// earlier value of the same key (ignored before the first section). A value of
// decimal digits only (or nothing) that fits in 32 bits is an integer; anything
// else is a text. Owns its values; read-only after parsing.
#include <map>
#include <string>

#include "game/script/FileUtil.h"

// One value: an integer or an owned text.
struct SDataContent {
    enum { TYPE_EMPTY = 0, TYPE_INT = 1, TYPE_TEXT = 4 };

    int32_t type = TYPE_EMPTY;
    int32_t size = 0;  // 4 for an integer, text length + 1 for a text
    union {
        int32_t nValue;
        char* pText;
    } data{0};

    SDataContent() = default;
    ~SDataContent() { clear(); }
    SDataContent(const SDataContent& other);
    SDataContent& operator=(const SDataContent& other);
    SDataContent(SDataContent&& other) noexcept;
    SDataContent& operator=(SDataContent&& other) noexcept;

    void setInt(int32_t value);
    void setText(const std::string& text);
    // Frees an owned text; type and size 0.
    void clear();

    int32_t getInt() const { return type == TYPE_INT ? data.nValue : 0; }
    // The text of a text value, "" otherwise.
    const char* getText() const { return type == TYPE_TEXT && data.pText ? data.pText : ""; }
};

class CIniReader : public CFileUtil {
public:
    typedef std::map<std::string, SDataContent> KeyMap;
    typedef std::map<std::string, KeyMap> SectionMap;

    explicit CIniReader(const char* key = nullptr) : CFileUtil(key) {}

    // Reads path (or its "ine" twin) and parses it; false when neither can be read.
    int ReadFile(basic_path<char> path) override;
    // Parses the bytes of a file already in memory (plain or protected).
    int ReadText(const char* data, int len);
    // Parses the buffer (byte-order mark dropped, final line break added); true.
    int Translate();

    // The integer under section/key, or def when either name is empty, the section
    // or key is missing, or the value is a text.
    int getInt(const std::string& section, const std::string& key, int def) const;
    // The value under section/key, or null.
    const SDataContent* GetValue(const std::string& section, const std::string& key) const;

    // Every section, by name; callers may read text values from it directly.
    SectionMap m_mapSections;

private:
    int PrepareAndTranslate();
};
