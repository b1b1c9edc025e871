#pragma once
// What the generator, the level checker, the headless runner and the play screen
// agree on about one level's board and letter ring: the widget names of the two
// layout files a level brings, the size of a ring button, and the letter tests
// that say whether a word can be spelled from the ring.
//
// A board layout holds, for board word k (0-based, in the level's answer order),
// a panel boardPanelName(k); inside it, for letter j (0-based, in reading order),
// a cell boardCellName(j); the cell holds kCellBackground, which holds
// kCellLetter. The ring layout ringLayoutName(n) of an n-letter ring holds the
// buttons ringButtonName(p) for ring positions p = 0 .. n - 1.
//
// Header only and free of engine types, so the tools can use it without the
// game library. Nothing is owned and nothing calls back.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/fight/BoardGeometry.h"

namespace fight {

// ---- Widget names ------------------------------------------------------------

// The panel of board word `word` (0-based): "PanelItem1" for the first word.
inline std::string boardPanelName(std::size_t word) { return "PanelItem" + std::to_string(word + 1); }
// The cell of letter `letter` (0-based) inside a word's panel: "imgItem1" first.
inline std::string boardCellName(std::size_t letter) { return "imgItem" + std::to_string(letter + 1); }
// Inside every cell: the background picture, and inside it the letter picture.
constexpr const char* kCellBackground = "Img_bg";
constexpr const char* kCellLetter = "imgLetter";
// The button of ring position `position` (0-based): "ImgOperate1" first.
inline std::string ringButtonName(std::size_t position) { return "ImgOperate" + std::to_string(position + 1); }
// The ring layout file for a ring of `letters` letters: "panelOperate5.json".
inline std::string ringLayoutName(int letters) { return "panelOperate" + std::to_string(letters) + ".json"; }

// The side of a ring button, in design units: buttons shrink as the ring fills
// so that neighbours on the circle never overlap.
constexpr int ringButtonSize(int letters) {
    return letters <= 3 ? 120 : letters == 4 ? 112 : letters == 5 ? 104 : letters == 6 ? 96 : 88;
}

// ---- Letters -----------------------------------------------------------------

// How often each letter a-z occurs; other bytes are not counted.
using LetterCounts = std::array<unsigned char, 26>;

inline LetterCounts countLetters(std::string_view word) {
    LetterCounts counts{};
    for (char c : word) {
        if (c >= 'a' && c <= 'z') ++counts[static_cast<std::size_t>(c - 'a')];
    }
    return counts;
}

// True for a non-empty word of lower-case letters a-z only: level words are
// matched byte for byte against ring letters, which are such letters.
inline bool isLowerWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

// True when every letter of `word` is in `ring` at least as often as it is used.
inline bool spellable(const LetterCounts& word, const LetterCounts& ring) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] > ring[i]) return false;
    }
    return true;
}

// True when `word` is a lower-case word whose letters the ring letters `ring`
// hold, each ring letter used at most once.
inline bool spellableFrom(std::string_view word, std::string_view ring) {
    return isLowerWord(word) && spellable(countLetters(word), countLetters(ring));
}

// True when `word` uses every ring letter exactly once (the word a level is
// built around).
inline bool usesEveryLetter(std::string_view word, std::string_view ring) {
    return word.size() == ring.size() && isLowerWord(word) && countLetters(word) == countLetters(ring);
}

}  // namespace fight
