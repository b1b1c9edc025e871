#pragma once
// The short meanings of the level words, read from the data folder's
// "meanings.txt": UTF-8 text, one line per word, "word<TAB>definition", sorted by
// word (byte order) with no word twice; a definition holds no tab or line break.
// The play screen shows a found word's meaning from it.
//
// The file is kept as read and looked up by binary search over its line starts,
// so a set of thousands of words costs one string and one index. A file that
// breaks the format (a line without a tab, an empty word or definition, a word out
// of order or twice) is refused as a whole with the line it failed at: a lookup
// over a badly sorted file would silently miss words. Owns its text; nothing
// calls back; main thread only (it reads through the engine's file utilities).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CWordMeanings {
public:
    // The file's name at the data root.
    static constexpr const char* kFileName = "meanings.txt";

    // Reads `filename` through the engine's search paths. False (with `error`,
    // and nothing loaded) when it is missing, unreadable or malformed.
    bool load(const std::string& filename, std::string& error);
    // The same over text already in memory.
    bool parse(std::string text, std::string& error);

    // The definition of `word` (matched in lower case), or nothing.
    std::optional<std::string> find(std::string_view word) const;

    std::size_t size() const { return lines_.size(); }
    void clear();

private:
    struct Line {
        std::size_t word, tab, end;  // offsets into text_
    };
    std::string_view wordAt(const Line& l) const { return std::string_view(text_).substr(l.word, l.tab - l.word); }

    std::string text_;
    std::vector<Line> lines_;
};
