/*
 * Turns tab-separated text into an index of byte offsets and answers lookups from it. parse checks
 * one line at a time and hands text and index over to the object only after the last line has
 * passed, so a failed parse leaves it empty. load adds the file read and puts the file name before
 * the error. find relies on the strictly rising word order that parse enforces.
 */
#include "game/data/WordMeanings.h"

#include <algorithm>

#include "engine/res/FileUtils.h"

bool CWordMeanings::load(const std::string& filename, std::string& error) {
    clear();
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(filename, text)) {
        error = "cannot read " + filename;
        return false;
    }
    if (!parse(std::move(text), error)) {
        error = filename + ": " + error;
        return false;
    }
    return true;
}

bool CWordMeanings::parse(std::string text, std::string& error) {
    clear();
    std::vector<Line> lines;
    std::size_t at = 0, number = 0;
    // A UTF-8 byte-order mark is not part of the first word.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
    std::string_view previous;
    while (at < text.size()) {
        ++number;
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > at && text[stop - 1] == '\r') --stop;  // a file saved with CRLF line ends
        const std::size_t next = end + 1;
        if (stop == at) {  // blank lines carry nothing
            at = next;
            continue;
        }
        // The search runs past this line's end, so the tab found may belong to a later line; the
        // test against stop catches that.
        const std::size_t tab = text.find('\t', at);
        const auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (tab == std::string::npos || tab >= stop) return bad("no tab between the word and its definition");
        if (tab == at) return bad("no word before the tab");
        if (tab + 1 == stop) return bad("no definition after the tab");
        if (text.find('\t', tab + 1) < stop) return bad("a tab inside the definition");
        const std::string_view word(text.data() + at, tab - at);
        for (char c : word) {
            if (c >= 'A' && c <= 'Z') return bad("the word is not in lower case");
        }
        if (!lines.empty() && !(previous < word))
            return bad(previous == word ? "\"" + std::string(word) + "\" twice"
                                        : "\"" + std::string(word) + "\" out of order");
        // For a first line "cat<TAB>an animal" this stores 0, 3 and 13, and find cuts 9 bytes from
        // offset 4.
        lines.push_back({at, tab, stop});
        previous = word;
        at = next;
    }
    // The index holds offsets, not pointers, so it stays valid when the string's buffer moves.
    text_ = std::move(text);
    lines_ = std::move(lines);
    return true;
}

std::optional<std::string> CWordMeanings::find(std::string_view word) const {
    std::string key(word);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                               [this](const Line& l, const std::string& k) { return wordAt(l) < k; });
    // lower_bound stops at the first word not below the key, which may be a different word.
    if (it == lines_.end() || wordAt(*it) != key) return std::nullopt;
    return text_.substr(it->tab + 1, it->end - it->tab - 1);
}

void CWordMeanings::clear() {
    text_.clear();
    lines_.clear();
}
