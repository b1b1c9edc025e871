/*
 * Pins down how text is broken into lines and where a line lands in its box. The measuring
 * function is passed in, so tenPerByte stands in for a font and the expected breaks follow from
 * counting bytes. wrapLine deals with a single line, TextLines splits a whole run at line breaks
 * and wraps the pieces when the box has a width, and linePlace positions one line by its index in
 * the block.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Ten points a byte: easy widths to reason about.
float tenPerByte(const std::string& s) { return 10.f * static_cast<float>(s.size()); }

TEST(WrapLineTest, PacksWordsAndCutsOnlyWordsTooLongForALine) {
    struct Case {
        const char* what;
        std::string line;
        float maxWidth;
        std::vector<std::string> want;
    };
    // A line may be exactly as wide as the limit: "ab cd" is 5 bytes, 50 wide, and stays whole at
    // 50. The space at a break goes to neither line, and empty input still gives one empty line.
    const Case cases[] = {
        {"fits whole", "ab cd", 50.f, {"ab cd"}},
        {"breaks between words", "ab cd ef", 50.f, {"ab cd", "ef"}},
        {"a word per line", "abc def", 40.f, {"abc", "def"}},
        {"a word too long is cut", "abcdefg", 30.f, {"abc", "def", "g"}},
        {"a long word after a short one", "a bcdef", 30.f, {"a", "bcd", "ef"}},
        {"even one character too wide stays whole", "ab", 5.f, {"a", "b"}},
        {"empty", "", 30.f, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapLine(c.line, c.maxWidth, tenPerByte), c.want) << c.what;
}

TEST(WrapLineTest, NeverCutsInsideACharacter) {
    // "é" is two bytes: a cut between them would leave broken UTF-8.
    const std::vector<std::string> parts = wrapLine("\xc3\xa9\xc3\xa9\xc3\xa9", 30.f, tenPerByte);
    // Each character measures 20, so two would need 40. The limit of 30 falls in the middle of the
    // second one, where a cut by bytes would split it.
    ASSERT_EQ(parts.size(), 3u);
    for (const std::string& p : parts) EXPECT_EQ(p, "\xc3\xa9");
}

TextRun runIn(const Rect& box, float alignX, float alignY, const char* text = "x") {
    TextRun run;
    run.text = text;
    run.fontSize = 10.f;
    run.box = box;
    run.alignX = alignX;
    run.alignY = alignY;
    return run;
}

TEST(TextLinesTest, SplitsAtBreaksAndWrapsOnlyInABox) {
    // One TextLines serves the whole test, so a result kept from an earlier box width would show
    // up as a wrong split later.
    TextLines lines;
    TextRun run = runIn(Rect(0, 0, 0, 0), 0.f, 1.f, "ab cd\nef");
    EXPECT_EQ(lines.split(run, "font", tenPerByte), (std::vector<std::string>{"ab cd", "ef"})) << "no box: no wrap";
    run.box = Rect(0, 0, 30, 100);
    EXPECT_EQ(lines.split(run, "font", tenPerByte), (std::vector<std::string>{"ab", "cd", "ef"}));
    // The same line in another box width is wrapped anew, not taken from the first.
    run.box = Rect(0, 0, 60, 100);
    EXPECT_EQ(lines.split(run, "font", tenPerByte), (std::vector<std::string>{"ab cd", "ef"}));
    // A lone break separates two empty lines, and both are kept.
    run.text = "\n";
    EXPECT_EQ(lines.split(run, "font", tenPerByte), (std::vector<std::string>{"", ""}));
}

TEST(TextLinesTest, AWidthWithinHalfAPointOfTheBoxFits) {
    // A label sized to its measured text never wraps on rounding.
    TextLines lines;
    // The text measures 50 against a box of 49.6. Without the half-point tolerance it would break
    // into "ab" and "cd".
    const TextRun run = runIn(Rect(0, 0, 49.6f, 20), 0.f, 1.f, "ab cd");
    EXPECT_EQ(lines.split(run, "font", tenPerByte), (std::vector<std::string>{"ab cd"}));
}

TEST(LinePlaceTest, LinesStackDownFromTheBoxByItsAlignment) {
    const Rect box(100, 200, 80, 60);  // y up: top at 260
    const Size line(20, 12);
    struct Case {
        const char* what;
        float alignX, alignY;
        size_t index;
        Rect want;
    };
    // Two lines 15 apart: a block 30 high.
    const Case cases[] = {
        {"left, top, first", 0.f, 1.f, 0, Rect(100, 248, 20, 12)},
        {"left, top, second", 0.f, 1.f, 1, Rect(100, 233, 20, 12)},
        {"right, bottom, first", 1.f, 0.f, 0, Rect(160, 218, 20, 12)},
        {"centre, middle, second", 0.5f, 0.5f, 1, Rect(130, 218, 20, 12)},
    };
    // At the top, the first line's bottom is 260 - 12 = 248 and the second's is 15 lower. At the
    // bottom, the block's top is 200 + 30 = 230, so the first line sits at 218. In the middle the
    // block spans 215 to 245, which puts the second line at 245 - 15 - 12 = 218, with x at 100 +
    // (80 - 20) / 2 = 130.
    for (const Case& c : cases) {
        const Rect got = linePlace(runIn(box, c.alignX, c.alignY), c.index, 2, 15.f, line);
        EXPECT_FLOAT_EQ(got.getMinX(), c.want.getMinX()) << c.what;
        EXPECT_FLOAT_EQ(got.getMinY(), c.want.getMinY()) << c.what;
        EXPECT_FLOAT_EQ(got.size.width, 20.f) << c.what;
        EXPECT_FLOAT_EQ(got.size.height, 12.f) << c.what;
    }
}

TEST(UnitToByteTest, ClampsAndRounds) {
    EXPECT_EQ(unitToByte(-1.f), 0);
    EXPECT_EQ(unitToByte(0.5f), 128);
    EXPECT_EQ(unitToByte(2.f), 255);
}

}  // namespace
}  // namespace engine
