#pragma once
// The words a level may use, read from plain word-list files (one word a line,
// as Debian's wamerican lists are). A word is kept only when it is a plain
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

struct Word {
    std::string text;
    LetterCounts counts{};
};

// The shape test: lower-case a-z only, at least one vowel (y counts), not a
// single letter repeated ("iii", "xxx") and not a Roman numeral ("lxi", "xci").
bool isPlainWord(const std::string& word);

// Reads a list file: one entry a line, surrounding blanks and CR dropped, empty
// lines and lines starting with '#' skipped. False (with `error`) when the file
// cannot be read.
bool readListFile(const std::string& path, std::set<std::string>& out, std::string& error);

// Reads a word-list file and keeps the plain words of minLength..maxLength letters
// that are not in `excluded`, sorted and without duplicates. An entry of
// `excluded` may hold '?' for any one letter ("b?d" leaves out bad, bed, bid,
// bud), so a list can name a family of words at once.
bool loadWords(const std::string& path, const std::set<std::string>& excluded, int minLength, int maxLength,
               std::vector<Word>& out, std::string& error);

}  // namespace levelgen
