#pragma once
// The words a level may use, read from plain word-list files (one word a line,
// as Debian's wamerican and scowl lists are), with how common each is. A word is kept only when it is a plain
// lower-case ASCII word: proper nouns (capitals), possessives (apostrophes) and
// accented spellings fall out by that rule; abbreviations mostly have no vowel
// and are dropped by that, Roman numerals by their shape, the rest are named in
// an exclusion list, as are the
// offensive words of our deny list. Each word carries its letter counts so the
// generator can test "spellable from these ring letters" quickly.
// Free functions over plain values; nothing is kept between calls and nothing
// calls back.
#include <set>
#include <string>
#include <vector>

#include "game/fight/LevelBoard.h"

namespace levelgen {

using fight::countLetters;
using fight::LetterCounts;
using fight::spellable;

// The commonness tiers of the word lists, most common first: a word's tier is
// the smallest list size it appears in (10: the most common words).
constexpr int kWordTiers[] = {10, 20, 35, 40, 50, 55, 60, 70};
constexpr int kRarestTier = 70;

struct Word {
    std::string text;
    LetterCounts counts{};
    int tier = 0;          // commonness tier (kWordTiers); 0 when not read from tiered lists
    bool variant = false;  // only a variant, British or other regional spelling
};

// The shape test: lower-case a-z only, at least one vowel (y counts), not a
// single letter repeated ("iii", "xxx") and not a Roman numeral ("lxi", "xci").
bool isPlainWord(const std::string& word);

// Reads a list file: one entry a line, surrounding blanks and CR dropped, empty
// lines and lines starting with '#' skipped. False (with `error`) when the file
// cannot be read.
bool readListFile(const std::string& path, std::set<std::string>& out, std::string& error);

// Reads a word-list file and keeps the plain words of minLength..maxLength letters
// that are not in `excluded`, sorted and without duplicates.
bool loadWords(const std::string& path, const std::set<std::string>& excluded, int minLength, int maxLength,
               std::vector<Word>& out, std::string& error);

// Reads the tiered lists of a scowl folder (Debian's /usr/share/dict/scowl):
// "english-words.N" and "american-words.N" give the main vocabulary, each word
// with the smallest N it appears in; the other "*-words.N" lists (variant,
// British, Canadian, Australian spellings) add the words the main lists lack, as
// variants. Abbreviation, contraction, proper-name and upper-case lists are not
// read, nor tiers past kRarestTier. Plain words of minLength..maxLength letters
// not in `excluded` are kept, sorted. False (with `error`) when the folder has no
// main list.
bool loadTieredWords(const std::string& dir, const std::set<std::string>& excluded, int minLength, int maxLength,
                     std::vector<Word>& out, std::string& error);

}  // namespace levelgen
