#include "tools/levelgen/WordRules.h"

#include <algorithm>

namespace levelgen {

const std::set<std::string>& interjections() {
    static const std::set<std::string> words = {"ah",  "aha",  "ahem", "alas", "aw",   "bah",   "bye",  "eh",
                                                "gee", "golly", "ha",  "hah",  "hey",  "hi",    "hm",   "hmm",
                                                "ho",  "huh",  "hurrah", "hooray", "no", "nope", "oh",  "ok",
                                                "okay", "oops", "ouch", "ow", "pooh", "phew", "shh", "ugh", "um",
                                                "wow", "yay",  "yeah", "yep", "yes", "yo", "yoo", "maybe", "amen",
                                                "hello", "hullo", "hallo", "bravo", "encore", "howdy"};
    return words;
}

namespace {

bool endsWith(const std::string& w, const std::string& e) {
    return w.size() > e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0;
}

// True when `word` is a plural or verb form of an interjection: its stem with
// the ending taken off (and a doubled letter undone) is one.
bool interjectionForm(const std::string& word) {
    static const char* endings[] = {"s", "es", "ed", "ing", "sed", "ses", "sing"};
    for (const char* e : endings) {
        if (!endsWith(word, e)) continue;
        const std::string stem = word.substr(0, word.size() - std::string(e).size());
        if (interjections().count(stem)) return true;
        if (stem.size() >= 2 && stem.back() == stem[stem.size() - 2] &&
            interjections().count(stem.substr(0, stem.size() - 1)))
            return true;
    }
    return false;
}

}  // namespace

std::map<std::string, WordTraits> classifyWords(const std::vector<Word>& words, const WordNet& wordnet,
                                                const std::set<std::string>& uncommon) {
    std::map<std::string, WordTraits> out;
    for (const Word& w : words) {
        WordTraits& t = out[w.text];
        const std::vector<std::string> nounBases = wordnet.basesOf(w.text, PartOfSpeech::Noun);
        const std::vector<std::string> verbBases = wordnet.basesOf(w.text, PartOfSpeech::Verb);
        const std::vector<std::string> adjBases = wordnet.basesOf(w.text, PartOfSpeech::Adjective);
        const bool lemma = wordnet.isLemma(w.text);
        const bool plainInflection = !nounBases.empty() || !verbBases.empty();
        const bool comparative = !lemma && !plainInflection && !adjBases.empty();
        // The -s form of a noun or a verb ("pays", "stirs"): with its base on one
        // board it makes the pair a board holds only once.
        if (endsWith(w.text, "s") && !nounBases.empty()) t.singular = nounBases.front();
        else if (endsWith(w.text, "s") && !verbBases.empty()) t.singular = verbBases.front();
        if (w.variant || w.tier > kBoardTier || uncommon.count(w.text) || interjectionForm(w.text)) continue;
        if (comparative && w.tier > kCommonTier) continue;
        // Past the common tiers a word must be one WordNet knows: a base form or
        // a plain inflection of one.
        if (w.tier > kCommonTier && !lemma && !plainInflection) continue;
        t.board = true;
        t.seed = !comparative && (lemma || plainInflection || w.tier <= kCommonTier);
    }
    return out;
}

int editDistance(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

namespace {

std::set<std::pair<int, std::uint32_t>> directMeanings(const std::string& lemma, const WordNet& wordnet) {
    std::set<std::pair<int, std::uint32_t>> out;
    for (int p = 0; p < 4; ++p) {
        for (std::uint32_t s : wordnet.synsets(lemma, static_cast<PartOfSpeech>(p))) out.insert({p, s});
    }
    return out;
}

std::vector<std::string> allBases(const std::string& w, const WordNet& wordnet) {
    std::vector<std::string> out;
    for (int p = 0; p < 4; ++p) {
        for (const std::string& b : wordnet.basesOf(w, static_cast<PartOfSpeech>(p))) out.push_back(b);
    }
    return out;
}

}  // namespace

bool twoSpellings(const std::string& a, const std::string& b, const WordNet& wordnet) {
    SpellingPairs pairs(wordnet);
    return pairs(a, b);
}

const SpellingPairs::Info& SpellingPairs::info(const std::string& w) {
    auto found = infos_.find(w);
    if (found != infos_.end()) return found->second;
    Info i;
    const auto direct = directMeanings(w, wordnet_);
    i.meanings.assign(direct.begin(), direct.end());
    i.bases = allBases(w, wordnet_);
    return infos_.emplace(w, std::move(i)).first->second;
}

namespace {

bool intersect(const std::vector<std::pair<int, std::uint32_t>>& a, const std::vector<std::pair<int, std::uint32_t>>& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) return true;
        if (a[i] < b[j]) ++i;
        else ++j;
    }
    return false;
}

}  // namespace

bool SpellingPairs::operator()(const std::string& a, const std::string& b) {
    if (a == b || editDistance(a, b) > 2) return false;
    const Info& ia = info(a);
    const Info& ib = info(b);
    // A word and its own inflection ("cat" and "cats", "run" and "ran") are one
    // spelling in two forms.
    if (std::count(ia.bases.begin(), ia.bases.end(), b) || std::count(ib.bases.begin(), ib.bases.end(), a)) return false;
    if (intersect(ia.meanings, ib.meanings)) return true;
    // The same form of two spellings ("colours" and "colors"); two forms of one
    // word ("tried" and "tries") share their base and are not.
    for (const std::string& x : ia.bases) {
        for (const std::string& y : ib.bases) {
            if (x != y && editDistance(x, y) <= 2 && intersect(info(x).meanings, info(y).meanings)) return true;
        }
    }
    return false;
}

}  // namespace levelgen
