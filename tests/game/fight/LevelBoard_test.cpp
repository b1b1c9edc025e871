#include "game/fight/LevelBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Layouts and level tables count words, letters and ring positions from 1, the
// code from 0: the names carry the shift.
TEST(LevelBoardTest, WidgetNamesCountFromOne) {
    EXPECT_EQ(fight::boardPanelName(0), "PanelItem1");
    EXPECT_EQ(fight::boardPanelName(11), "PanelItem12");
    EXPECT_EQ(fight::boardCellName(0), "imgItem1");
    EXPECT_EQ(fight::boardCellName(6), "imgItem7");
    EXPECT_EQ(fight::ringButtonName(0), "ImgOperate1");
    EXPECT_EQ(fight::ringButtonName(6), "ImgOperate7");
    EXPECT_EQ(fight::ringLayoutName(5), "panelOperate5.json");
}

TEST(LevelBoardTest, RingButtonsShrinkAsTheRingFills) {
    for (int n = fight::kMinRingLetters; n < fight::kMaxRingLetters; ++n)
        EXPECT_GT(fight::ringButtonSize(n), fight::ringButtonSize(n + 1)) << n;
}

TEST(LevelBoardTest, SpellingFromTheRing) {
    struct Case {
        const char* word;
        const char* ring;
        bool spellable;
        bool usesAll;
    };
    const std::vector<Case> cases = {
        {"tree", "leter", true, false},
        {"teeter", "leter", false, false},  // three e's, the ring has two
        {"leter", "retel", true, true},     // every letter once, in another order
        {"rete", "leter", true, false},     // the same letters but one short
        {"Tree", "treE", false, false},     // words are lower case a-z only
        {"", "abc", false, false},
        {"ab", "abz", true, false},
        {"abz", "abz", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fight::spellableFrom(c.word, c.ring), c.spellable) << c.word << " from " << c.ring;
        EXPECT_EQ(fight::usesEveryLetter(c.word, c.ring), c.usesAll) << c.word << " from " << c.ring;
    }
}

TEST(LevelBoardTest, LetterCountsIgnoreOtherBytes) {
    const fight::LetterCounts counts = fight::countLetters("a-b'bZ");
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[25], 0);
}

}  // namespace
