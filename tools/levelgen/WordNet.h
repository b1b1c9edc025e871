#pragma once
// A reader of the WordNet database as Debian's wordnet-base installs it
// (/usr/share/wordnet: index.POS, data.POS and POS.exc for noun, verb, adj, adv):
// which words are base forms (lemmas) of which parts of speech, which synsets
// (groups of words of one meaning) a lemma belongs to, the base forms an
// inflected word comes from (the exception lists first, then the regular
// endings, as WordNet's own morphology does), and the short definition of a
// synset. Only single lower-case words are kept (collocations such as
// "true_cat" are not level words).
// Owns what it read; nothing calls back. Not thread-safe.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };

const char* partOfSpeechName(PartOfSpeech pos);

class WordNet {
public:
    // Reads the database under dir. False (with `error`) when a file is missing or
    // unreadable.
    bool load(const std::string& dir, std::string& error);

    // True when `word` is a lemma of that part of speech (of any, for isLemma).
    bool isLemma(const std::string& word, PartOfSpeech pos) const;
    bool isLemma(const std::string& word) const;

    // The lemmas `word` may be an inflection of, for that part of speech: the
    // exception list's bases, else the regular endings' (cats -> cat, boxes ->
    // box, tried -> try, bigger -> big), only those that are lemmas. The word
    // itself is not included.
    std::vector<std::string> basesOf(const std::string& word, PartOfSpeech pos) const;

    // The synsets of a lemma, most frequent sense first (empty for no lemma).
    const std::vector<std::uint32_t>& synsets(const std::string& lemma, PartOfSpeech pos) const;

    // The synsets, as (part of speech, offset), of `word` as a lemma and of the
    // lemmas it is an inflection of, over every part of speech.
    std::set<std::pair<int, std::uint32_t>> meaningsOf(const std::string& word) const;

    // True when the two words share a meaning (a synset), directly or through
    // their base forms: "aging" and "ageing", "hyena" and "hyaena".
    bool shareMeaning(const std::string& a, const std::string& b) const;

    // The definition of a synset: its gloss up to the first example sentence.
    std::string definition(PartOfSpeech pos, std::uint32_t synset) const;

    // The short meaning a player is shown for `word`: the definition of its most
    // frequent sense, taken from the part of speech whose senses were met most
    // often in WordNet's tagged texts; for a word that is no lemma, the meaning of
    // the base form it inflects (cats -> cat). Senses that WordNet spells only
    // with capitals (names, abbreviations) are not the word's. Empty when WordNet
    // has none.
    std::string meaningOf(const std::string& word) const;

private:
    struct Tables {
        std::map<std::string, std::vector<std::uint32_t>> lemmas;
        std::map<std::string, int> tagged;                           // lemma -> tagged sense count
        std::map<std::string, std::vector<std::string>> exceptions;  // inflected -> bases
        std::string data;                                            // data.POS
    };
    bool spelledInLowerCase(PartOfSpeech pos, std::uint32_t synset, const std::string& lemma) const;
    const Tables& tables(PartOfSpeech pos) const { return tables_[static_cast<int>(pos)]; }
    Tables tables_[4];
};

}  // namespace levelgen
