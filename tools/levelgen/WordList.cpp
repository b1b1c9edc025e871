/*
 * Turns word-list files into sorted, duplicate-free vectors of Word. In both word loaders a line
 * takes the same path: blanks trimmed, length checked, then the shape test, then a lookup in the
 * exclusion set, which the caller fills beforehand, for instance with the list-file reader here.
 * The tiered loader does this for a whole folder, collecting main words and variants in two maps
 * that it merges at the end. Both replace the caller's vector only after their last error return.
 */
#include "tools/levelgen/WordList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace levelgen {

namespace {

// Moves `at` past one Roman digit of a decimal place whose letters for one, five
// and ten are given: "ix"-like, "iv"-like, or an optional five and up to three ones.
void skipRomanDigit(const std::string& word, std::size_t& at, char one, char five, char ten) {
    auto has = [&](char c, std::size_t offset) { return at + offset < word.size() && word[at + offset] == c; };
    // The two-letter forms are tried first: if "ix" were read as a run of ones, the i would be
    // taken and the x left over. In "xci" the hundreds step takes nothing, the tens step "xc" and
    // the units step "i".
    if (has(one, 0) && (has(ten, 1) || has(five, 1))) {
        at += 2;
        return;
    }
    if (has(five, 0)) ++at;
    for (int i = 0; i < 3 && has(one, 0); ++i) ++at;
}

// True when the word is a well-formed Roman numeral below a thousand ("lxi",
// "xci", "cml"): the word lists carry them in lower case, and the vowel test lets
// those with an i through. (From a thousand up they start with m, and the one
// such entry of the lists, "mix", is a word.)
bool isRomanNumeral(const std::string& word) {
    std::size_t at = 0;
    skipRomanDigit(word, at, 'c', 'd', 'm');
    skipRomanDigit(word, at, 'x', 'l', 'c');
    skipRomanDigit(word, at, 'i', 'v', 'x');
    // A step may take nothing, so only a word used up to its end counts: "civic" stops after
    // "civ". An empty word would pass as well, so isPlainWord tests for that first.
    return at == word.size();
}

}  // namespace

bool isPlainWord(const std::string& word) {
    if (word.empty() || isRomanNumeral(word)) return false;
    bool vowel = false;
    bool varied = false;
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;
        if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y') vowel = true;
        if (c != word[0]) varied = true;
    }
    // The size test lets a one-letter word such as "a" through, which can't vary; "i" is already
    // gone as a numeral.
    return vowel && (varied || word.size() == 1);
}

namespace {

std::string trimmed(const std::string& line) {
    const char* blanks = " \t\r\n";
    std::size_t b = line.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    std::size_t e = line.find_last_not_of(blanks);
    return line.substr(b, e - b + 1);
}

}  // namespace

bool readListFile(const std::string& path, std::set<std::string>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::string entry = trimmed(line);
        if (entry.empty() || entry[0] == '#') continue;
        // Adds to what the set holds, so several files can be read into one set, as main does with
        // the deny and exclude lists.
        out.insert(entry);
    }
    return true;
}

bool loadWords(const std::string& path, const std::set<std::string>& excluded, int minLength, int maxLength,
               std::vector<Word>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read word list " + path;
        return false;
    }
    std::set<std::string> kept;
    std::string line;
    while (std::getline(in, line)) {
        std::string word = trimmed(line);
        const int n = static_cast<int>(word.size());
        // The length is counted in bytes, which equals letters for the words kept, as isPlainWord
        // admits only a-z.
        if (n < minLength || n > maxLength || !isPlainWord(word) || excluded.count(word)) continue;
        kept.insert(word);
    }
    out.clear();
    out.reserve(kept.size());
    for (const std::string& w : kept) out.push_back(Word{w, countLetters(w)});
    return true;
}

bool loadTieredWords(const std::string& dir, const std::set<std::string>& excluded, int minLength, int maxLength,
                     std::vector<Word>& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::regex listName("([a-z_0-9]+)-words\\.([0-9]+)");
    std::map<std::string, Word> main, variants;
    bool haveMain = false;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) files.push_back(entry.path());
    // Directory order is unspecified; sorting gives a fixed reading order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::smatch m;
        // Must be a named string that outlives the match, because m holds iterators into it.
        const std::string name = file.filename().string();
        if (!std::regex_match(name, m, listName)) continue;
        const int tier = std::stoi(m[2].str());
        if (tier > kRarestTier) continue;
        const bool isMain = m[1] == "english" || m[1] == "american";
        haveMain = haveMain || isMain;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read word list " + file.string();
            return false;
        }
        std::map<std::string, Word>& into = isMain ? main : variants;
        std::string line;
        while (std::getline(in, line)) {
            const std::string word = trimmed(line);
            const int n = static_cast<int>(word.size());
            if (n < minLength || n > maxLength || !isPlainWord(word) || excluded.count(word)) continue;
            auto [at, fresh] = into.emplace(word, Word{word, countLetters(word), tier, !isMain});
            // Files come in name order, not tier order: a word met in american-words.70 and later
            // in english-words.10 is stored with 70, then lowered to 10.
            if (!fresh && tier < at->second.tier) at->second.tier = tier;
        }
    }
    if (ec || !haveMain) {
        error = "no english-words.N or american-words.N list in " + dir;
        return false;
    }
    // emplace leaves an existing key alone, so a word found in both maps keeps its main entry and
    // main tier, even if a variant list had it at a smaller one.
    for (auto& [text, w] : variants) main.emplace(text, w);
    out.clear();
    out.reserve(main.size());
    for (auto& [text, w] : main) out.push_back(w);
    return true;
}

}  // namespace levelgen
