#pragma once
// basic_path<char>: the path text every file operation of the game takes.
//
// Holds the text with forward slashes only (backslashes are turned into slashes
// on construction and by normalize()) and a validity flag that every constructor
// sets. Name parts (file name, extension) are plain text operations; only
// getFullPath() asks the engine's file utilities, which resolve a relative name
// through the resource search paths. A value type; owns its text.
#include <string>

template <typename CharT = char>
class basic_path;

template <>
class basic_path<char> {
public:
    basic_path();
    basic_path(const char* text);         // NOLINT: implicit, the game passes literals
    basic_path(const std::string& text);  // NOLINT

    // Replaces every backslash by a forward slash (after building a path from parts).
    void normalize();

    // The text after the last "/" (the whole text without one); empty when invalid.
    std::string getFileName() const;
    // The text after the last "." of the file name; empty without one, when empty
    // or invalid.
    std::string getFileExt() const;
    // Replaces the extension in place and returns the new text; when the path is
    // invalid, empty or its file name has no ".", changes nothing and returns "".
    std::string setFileExt(const std::string& ext);
    // The text itself when it starts with "/" or "assets/"; otherwise the full path
    // the engine resolves through its search paths ("" when no such file exists).
    std::string getFullPath() const;

    const std::string& str() const { return m_strPath; }
    const char* c_str() const { return m_strPath.c_str(); }
    bool empty() const { return m_strPath.empty(); }
    bool isValid() const { return m_bValid; }

private:
    std::string m_strPath;
    bool m_bValid;
};

// So that `basic_path p("LevelConf.csv");` names basic_path<char>.
basic_path(const char*) -> basic_path<char>;
basic_path(const std::string&) -> basic_path<char>;
