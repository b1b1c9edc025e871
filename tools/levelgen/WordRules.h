#pragma once
// Which words may lie on a board, which may be the word that uses every ring
// letter, and which pairs of words may not share a board. The rules, over the
// tiered vocabulary (WordList.h) and WordNet (WordNet.h):
//   - board words are main-list words (no variant or regional spelling) of the
//     board tiers (10, 20 and 35), not named in the uncommon list; a word of
//     tier 35 must be a WordNet base form or a plural or verb form of one;
//   - no comparative or superlative past tier 20 ("amplest", "wannest"), and no
//     plural or verb form of an interjection ("yessed", "noes", "maybes");
//   - the word that uses every ring letter is a board word that is a base form
//     or a plain plural or verb form, never a comparative or superlative;
//   - two spellings of one word (they share a WordNet meaning and differ in at
//     most two letters: "aging" and "ageing") never share a board, and a board
//     holds at most one word with its plural (or a verb with its -s form).
// Plain values and functions; nothing is kept between calls and nothing calls back.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/WordList.h"
#include "tools/levelgen/WordNet.h"

namespace levelgen {

constexpr int kCommonTier = 20;  // the two most common tiers: 10 and 20
constexpr int kBoardTier = 35;   // the third tier: late boards, one word at most

struct WordTraits {
    bool board = false;  // may lie on a board
    bool seed = false;   // may be the word that uses every ring letter
    std::string singular;  // for a plural or a verb's -s form: its base ("cats" -> "cat", "stirs" -> "stir")
};

// The traits of every word of `words`, by text.
std::map<std::string, WordTraits> classifyWords(const std::vector<Word>& words, const WordNet& wordnet,
                                                const std::set<std::string>& uncommon);

// The number of changes (letters inserted, removed or replaced) from a to b.
int editDistance(const std::string& a, const std::string& b);

// True when a and b are two spellings of one word.
bool twoSpellings(const std::string& a, const std::string& b, const WordNet& wordnet);

// twoSpellings with what it needs of each word looked up once (a generator asks
// about the same words many times). Holds the WordNet reference; not thread-safe.
class SpellingPairs {
public:
    explicit SpellingPairs(const WordNet& wordnet) : wordnet_(wordnet) {}
    bool operator()(const std::string& a, const std::string& b);

private:
    struct Info {
        std::vector<std::pair<int, std::uint32_t>> meanings;  // as a lemma, sorted
        std::vector<std::string> bases;
    };
    const Info& info(const std::string& w);
    const WordNet& wordnet_;
    std::map<std::string, Info> infos_;
};

// The interjections whose plurals and verb forms no board takes.
const std::set<std::string>& interjections();

}  // namespace levelgen
