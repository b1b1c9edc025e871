/*
 * Reads the distinct words out of a level table and renders those that have a meaning as
 * tab-separated lines. The two public functions share no state: the caller carries the word set
 * from readLevelWords to meaningsText, and the set removes duplicates and fixes the output order.
 */
#include "tools/levelgen/Meanings.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace levelgen {

namespace {

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) out.push_back(part);
    // getline yields no part after a final separator, so "a,b," would lose its empty last cell;
    // this adds it, giving three parts.
    if (!text.empty() && text.back() == by) out.emplace_back();
    return out;
}

// getline stops at LF, so a CR LF line keeps its CR, which would stick to the last cell and make a
// blank line look filled.
void stripCr(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

// Adds to words without clearing it; every failure returns before the first insert, leaving the
// set as it was.
bool readLevelWords(const std::string& tablePath, std::set<std::string>& words, std::string& error) {
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) {
        error = "cannot read " + tablePath;
        return false;
    }
    std::string line;
    if (!std::getline(in, line)) {
        error = tablePath + " is empty";
        return false;
    }
    stripCr(line);
    const std::vector<std::string> header = split(line, ',');
    int answer = -1, bonus = -1;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "answer") answer = static_cast<int>(i);
        if (header[i] == "bonusAnswer") bonus = static_cast<int>(i);
    }
    if (answer < 0 || bonus < 0) {
        error = tablePath + " has no answer and bonusAnswer columns";
        return false;
    }
    // The type and description rows follow the names.
    for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {
    }
    while (std::getline(in, line)) {
        stripCr(line);
        if (line.empty()) continue;
        const std::vector<std::string> cells = split(line, ',');
        for (int column : {answer, bonus}) {
            // A row too short to reach this column contributes nothing from it.
            if (column >= static_cast<int>(cells.size())) continue;
            for (const std::string& w : split(cells[static_cast<std::size_t>(column)], '+')) {
                if (!w.empty()) words.insert(w);
            }
        }
    }
    return true;
}

std::string meaningsText(const std::set<std::string>& words, const WordNet& wordnet, int* defined) {
    std::string out;
    int n = 0;
    for (const std::string& w : words) {
        std::string meaning = wordnet.meaningOf(w);
        // A definition is one line with no tab: the file's format holds no others.
        for (char& c : meaning) {
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        }
        if (meaning.empty()) continue;
        out += w + '\t' + meaning + '\n';
        ++n;
    }
    // Counts lines written, so words with an empty meaning are not included.
    if (defined) *defined = n;
    return out;
}

}  // namespace levelgen
