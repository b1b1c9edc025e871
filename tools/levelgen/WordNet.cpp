/*
 * Loads the WordNet files into four tables, one per part of speech, and answers lookups from
 * memory. A query usually goes from a word to its base forms, from a lemma to its synset numbers,
 * and from a number to a line of the data text, because that number is the line's byte offset. The
 * pairing of words by meaning stops at the numbers; the text shown for a word goes on to the data
 * lines, where spelling and gloss are read. Loading has to come first, and the queries leave the
 * tables unchanged.
 */
#include "tools/levelgen/WordNet.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

// Indexed like tables_, so the order must stay that of the PartOfSpeech enumerators, which are
// cast to int to pick a table.
const char* kFileNames[4] = {"noun", "verb", "adj", "adv"};

bool readWhole(const std::string& path, std::string& out, std::string& error) {
    // Binary mode keeps the bytes as they are on disk; any newline translation would shift the
    // text against the offsets used to find synsets.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Underscores, hyphens, digits, apostrophes and capitals all fail here, which is what keeps
// collocations out of the tables.
bool isLowerAscii(const std::string& w) {
    if (w.empty()) return false;
    for (char c : w) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// WordNet's regular endings per part of speech: (ending, replacement).
const std::vector<std::pair<const char*, const char*>>& endings(PartOfSpeech pos) {
    // The order decides the order of the bases found, and classifyWords takes the first one as a
    // word's singular. An ending may appear twice with different replacements, and basesOf tries
    // both. Adverbs have no endings, so their bases come from the exception list alone.
    static const std::vector<std::pair<const char*, const char*>> noun = {
        {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
    static const std::vector<std::pair<const char*, const char*>> verb = {
        {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
    static const std::vector<std::pair<const char*, const char*>> adj = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    static const std::vector<std::pair<const char*, const char*>> none;
    switch (pos) {
    case PartOfSpeech::Noun: return noun;
    case PartOfSpeech::Verb: return verb;
    case PartOfSpeech::Adjective: return adj;
    default: return none;
    }
}

}  // namespace

const char* partOfSpeechName(PartOfSpeech pos) {
    static const char* names[4] = {"noun", "verb", "adjective", "adverb"};
    return names[static_cast<int>(pos)];
}

// Offsets and exception bases are appended to the tables, so call this once per object. After a
// false return the tables hold whatever was read before the failure.
bool WordNet::load(const std::string& dir, std::string& error) {
    for (int p = 0; p < 4; ++p) {
        Tables& t = tables_[p];
        std::string text;
        if (!readWhole(dir + "/index." + kFileNames[p], text, error)) return false;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            std::istringstream f(line);
            std::string lemma, posLetter;
            int synsetCount = 0, pointerCount = 0;
            f >> lemma >> posLetter >> synsetCount >> pointerCount;
            if (!isLowerAscii(lemma)) continue;
            std::string skip;
            // The number of pointer symbols varies from line to line, so they must be stepped over
            // one by one to reach the sense counts and offsets behind them. With a count of 3,
            // three tokens are dropped.
            for (int i = 0; i < pointerCount; ++i) f >> skip;
            int senseCount = 0, tagged = 0;
            f >> senseCount >> tagged;
            t.tagged[lemma] = tagged;
            std::vector<std::uint32_t>& offsets = t.lemmas[lemma];
            for (int i = 0; i < synsetCount; ++i) {
                unsigned long offset = 0;
                // On a line with too few offsets the remaining reads fail and add nothing, so a
                // lemma can end up with fewer synsets than announced, or none.
                if (f >> offset) offsets.push_back(static_cast<std::uint32_t>(offset));
            }
        }
        if (!readWhole(dir + "/data." + kFileNames[p], t.data, error)) return false;
        std::string exc;
        if (!readWhole(dir + "/" + kFileNames[p] + ".exc", exc, error)) return false;
        std::istringstream excLines(exc);
        while (std::getline(excLines, line)) {
            std::istringstream f(line);
            std::string inflected, base;
            f >> inflected;
            if (!isLowerAscii(inflected)) continue;
            while (f >> base) {
                // The entry is created only when a usable base turns up. A word whose listed bases
                // are all collocations gets none, and basesOf then tries the regular endings for
                // it.
                if (isLowerAscii(base)) t.exceptions[inflected].push_back(base);
            }
        }
    }
    return true;
}

bool WordNet::isLemma(const std::string& word, PartOfSpeech pos) const { return tables(pos).lemmas.count(word) > 0; }

bool WordNet::isLemma(const std::string& word) const {
    for (int p = 0; p < 4; ++p) {
        if (tables_[p].lemmas.count(word)) return true;
    }
    return false;
}

std::vector<std::string> WordNet::basesOf(const std::string& word, PartOfSpeech pos) const {
    const Tables& t = tables(pos);
    std::vector<std::string> out;
    auto add = [&](const std::string& base) {
        // Keeps the order of discovery while dropping the word itself, non-lemmas and repeats, so
        // the callers below can offer any candidate.
        if (base != word && t.lemmas.count(base) && std::find(out.begin(), out.end(), base) == out.end())
            out.push_back(base);
    };
    auto exc = t.exceptions.find(word);
    // An exception entry settles the matter: the regular endings are not tried, even if none of
    // its bases is a lemma and the result is empty.
    if (exc != t.exceptions.end()) {
        for (const std::string& b : exc->second) add(b);
        return out;
    }
    for (const auto& [ending, replacement] : endings(pos)) {
        const std::string e = ending;
        // The size test keeps at least one letter before the ending, and also stops the
        // subtraction in compare from wrapping around for words shorter than the ending.
        if (word.size() <= e.size() || word.compare(word.size() - e.size(), e.size(), e) != 0) continue;
        // For the verb "stopped", "ed" first gives "stoppe", then with the empty replacement
        // "stopp"; neither is a lemma, and undoing the doubled letter yields "stop".
        std::string base = word.substr(0, word.size() - e.size()) + replacement;
        add(base);
        // A doubled last consonant (bigger -> big, stopped -> stop).
        if (*replacement == '\0' && base.size() >= 3 && base[base.size() - 1] == base[base.size() - 2])
            add(base.substr(0, base.size() - 1));
        // y to i (happier -> happy, tried -> try).
        if (*replacement == '\0' && !base.empty() && base.back() == 'i') add(base.substr(0, base.size() - 1) + "y");
    }
    return out;
}

const std::vector<std::uint32_t>& WordNet::synsets(const std::string& lemma, PartOfSpeech pos) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::vector<std::uint32_t> none;
    auto found = tables(pos).lemmas.find(lemma);
    return found == tables(pos).lemmas.end() ? none : found->second;
}

std::set<std::pair<int, std::uint32_t>> WordNet::meaningsOf(const std::string& word) const {
    // The part of speech belongs in the key: offsets count within one data file, so the same
    // number in the noun and verb tables means two different synsets.
    std::set<std::pair<int, std::uint32_t>> out;
    for (int p = 0; p < 4; ++p) {
        const PartOfSpeech pos = static_cast<PartOfSpeech>(p);
        std::vector<std::string> lemmas = basesOf(word, pos);
        // basesOf leaves the word itself out, so it is added here; if it is no lemma, synsets
        // gives an empty list for it.
        lemmas.push_back(word);
        for (const std::string& lemma : lemmas) {
            for (std::uint32_t s : synsets(lemma, pos)) out.insert({p, s});
        }
    }
    return out;
}

bool WordNet::shareMeaning(const std::string& a, const std::string& b) const {
    const auto ma = meaningsOf(a);
    if (ma.empty()) return false;
    for (const auto& m : meaningsOf(b)) {
        if (ma.count(m)) return true;
    }
    return false;
}

std::string WordNet::definition(PartOfSpeech pos, std::uint32_t synset) const {
    // data.POS lines start with their own byte offset, so a synset is found by seeking.
    const std::string& data = tables(pos).data;
    if (synset >= data.size()) return "";
    const std::size_t end = data.find('\n', synset);
    const std::string line = data.substr(synset, end == std::string::npos ? std::string::npos : end - synset);
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos) return "";
    std::string gloss = line.substr(bar + 3);
    // Examples follow the definition as '; "...' ; the definition is what stays.
    const std::size_t example = gloss.find("; \"");
    // Only a semicolon followed by a quote ends the definition, so one made of several parts, "a;
    // b", stays whole.
    if (example != std::string::npos) gloss.erase(example);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';')) gloss.pop_back();
    // The empty result makes meaningOf go on to the next sense.
    if (!gloss.empty() && gloss[0] == '"') gloss.clear();  // an example only, no definition
    return gloss;
}

bool WordNet::spelledInLowerCase(PartOfSpeech pos, std::uint32_t synset, const std::string& lemma) const {
    // A data line: offset, file number, type, word count (hex), then each word and its lexical id.
    const std::string& data = tables(pos).data;
    if (synset >= data.size()) return false;
    const std::size_t end = data.find('\n', synset);
    std::istringstream f(data.substr(synset, end == std::string::npos ? std::string::npos : end - synset));
    std::string offset, file, type, count;
    f >> offset >> file >> type >> count;
    // Read as hexadecimal, "0a" means ten words; in base 10 it would stop at the letter and give
    // 0.
    const unsigned long words = std::strtoul(count.c_str(), nullptr, 16);
    for (unsigned long i = 0; i < words; ++i) {
        std::string word, id;
        if (!(f >> word >> id)) return false;
        const std::size_t marker = word.find('(');  // adjective position markers: "big(a)"
        if (marker != std::string::npos) word.erase(marker);
        // The comparison is case-sensitive, and the data lines keep capitals where the index does
        // not, so "ABB" does not match "abb".
        if (word == lemma) return true;
    }
    return false;
}

std::string WordNet::meaningOf(const std::string& word) const {
    // The lemma's own senses first; an inflection's base forms only when it has none.
    for (int round = 0; round < 2; ++round) {
        int bestPos = -1, bestTagged = -1;
        std::string bestLemma;
        for (int p = 0; p < 4; ++p) {
            const PartOfSpeech pos = static_cast<PartOfSpeech>(p);
            std::vector<std::string> lemmas;
            if (round == 0) lemmas.push_back(word);
            else lemmas = basesOf(word, pos);
            for (const std::string& lemma : lemmas) {
                const auto found = tables_[p].tagged.find(lemma);
                if (found == tables_[p].tagged.end() || synsets(lemma, pos).empty()) continue;
                // Starting from -1 lets a lemma with no tagged senses win if nothing better
                // exists. The strict comparison leaves ties to the earlier part of speech: noun 0
                // and verb 0 gives the noun, noun 2 and verb 5 the verb.
                if (found->second > bestTagged) {
                    bestTagged = found->second;
                    bestPos = p;
                    bestLemma = lemma;
                }
            }
        }
        // The second round is reached in two ways: no part of speech had the word as a lemma with
        // synsets, or the chosen one had no lower-case sense with a definition. The other parts of
        // speech are not tried within the round.
        if (bestPos < 0) continue;
        const PartOfSpeech pos = static_cast<PartOfSpeech>(bestPos);
        // Only senses whose synset spells the word in lower case: the index folds
        // case, so "abb" also lists the sense of "ABB", a name, which is no
        // meaning of the level word.
        for (std::uint32_t s : synsets(bestLemma, pos)) {
            if (!spelledInLowerCase(pos, s, bestLemma)) continue;
            std::string d = definition(pos, s);
            // Synsets are in order of frequency, so the first one that passes both tests is the
            // most frequent usable sense.
            if (!d.empty()) return d;
        }
    }
    return "";
}

}  // namespace levelgen
