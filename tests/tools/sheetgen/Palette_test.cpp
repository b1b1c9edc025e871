/*
 * Exercises the palette code from single colours up to whole palettes: hex text parsed and written
 * back, contrast ratios and blending, then JSON documents turned into lists of contrast checks. A
 * palette is loaded first and asked for its checks second, and a document can fail at either step
 * with a message in the error string. Small documents inside the tests pin the order, naming and
 * required ratio of the checks; the last test takes the same two steps with the game's own file.
 */
#include "tools/sheetgen/Palette.h"

#include <gtest/gtest.h>

#include <cctype>

namespace sheetgen {
namespace {

TEST(PaletteTest, ParsesOnlySixDigitHexColours) {
    struct Case {
        const char* text;
        bool ok;
        Rgb rgb;
    };
    // Accepted text is a # and exactly six hex digits in either case. The refusals cover a missing
    // #, three digits, eight digits, letters past F and the empty string.
    const Case cases[] = {
        {"#FFC93C", true, {255, 201, 60}}, {"#1d2b53", true, {29, 43, 83}}, {"#000000", true, {0, 0, 0}},
        {"FFC93C", false, {}},             {"#FFF", false, {}},             {"#FFC93CFF", false, {}},
        {"#GG0000", false, {}},            {"", false, {}},
    };
    for (const auto& c : cases) {
        Rgb out;
        ASSERT_EQ(parseHexColor(c.text, out), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(out.r, c.rgb.r) << c.text;
        EXPECT_EQ(out.g, c.rgb.g) << c.text;
        EXPECT_EQ(out.b, c.rgb.b) << c.text;
        // toHex writes upper-case digits, so the input is raised first: #1d2b53 must come back as
        // #1D2B53. The cast matters because toupper is undefined for negative char values.
        std::string upper = c.text;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(toHex(out), upper);
    }
}

TEST(PaletteTest, ContrastFollowsTheWcagFormula) {
    const Rgb white{255, 255, 255}, black{0, 0, 0}, grey{118, 118, 118};
    EXPECT_NEAR(contrastRatio(white, black), 21.0, 1e-9);
    // Swapping the colours must not change the ratio: the lighter one goes on top of the fraction,
    // (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(grey, grey), 1.0, 1e-9);
    // #767676 is the lightest grey that passes 4.5:1 on white.
    EXPECT_NEAR(contrastRatio(grey, white), 4.54, 0.01);
    // The look's own figure: ink on the cream tile.
    EXPECT_GT(contrastRatio({32, 12, 4}, {255, 246, 229}), 17.0);
    // Blending keeps fractions: 0.5 * 255 + 0.5 * 0 = 127.5, so the channels must not be rounded
    // here.
    const Rgb half = over(white, 0.5, black);
    EXPECT_DOUBLE_EQ(half.r, 127.5);
    EXPECT_DOUBLE_EQ(half.b, 127.5);
}

TEST(PaletteTest, ChecksEveryPairOnEveryStopItCanSitOn) {
    const nlohmann::json doc = nlohmann::json::parse(R"({
      "colors": {"white": "#FFFFFF", "black": "#000000", "blue": "#0000FF", "panel": "#222222"},
      "opacity": {"panel": 0.5, "faint": 0.2},
      "gradients": {"sky": ["black", "blue"]},
      "pairs": [
        {"what": "title", "fg": "white", "bg": ["sky", "panel"], "kind": "large"},
        {"what": "faint line", "fg": {"color": "white", "opacity": "faint"}, "bg": ["black"], "kind": "outline"},
        {"what": "on a panel", "fg": "white", "bg": [{"color": "panel", "opacity": "panel", "over": "sky"}], "kind": "text"}
      ]})");
    Palette palette;
    std::string error;
    ASSERT_TRUE(palette.loadFromJson(doc, &error)) << error;
    std::vector<ContrastCheck> checks;
    ASSERT_TRUE(palette.contrastChecks(checks, &error)) << error;
    // The title gives three checks (two stops of sky, then panel), the faint line one and the
    // panel over sky two: 3 + 1 + 2 = 6. A wrong count stops the test here, before the indexes
    // below could run past the end.
    ASSERT_EQ(checks.size(), 6u);
    EXPECT_EQ(checks[0].against, "sky/black");
    EXPECT_EQ(checks[1].against, "sky/blue");
    EXPECT_EQ(checks[2].against, "panel");
    EXPECT_DOUBLE_EQ(checks[0].required, 3.0);
    EXPECT_NEAR(checks[0].ratio, 21.0, 1e-9);
    // White at 20 % over black is a dark grey: far below 3:1.
    EXPECT_EQ(checks[3].what, "faint line");
    // 0.2 * 255 = 51 on each channel, since black adds nothing.
    EXPECT_NEAR(checks[3].ratio, contrastRatio({51, 51, 51}, {0, 0, 0}), 1e-9);
    EXPECT_LT(checks[3].ratio, checks[3].required);
    // The panel is blended over each sky stop before the text is measured.
    EXPECT_EQ(checks[4].against, "panel over sky/black");
    // Half of 34 over black gives 17, so white is measured against {17, 17, 17}.
    EXPECT_NEAR(checks[4].ratio, contrastRatio({255, 255, 255}, over({34, 34, 34}, 0.5, {0, 0, 0})), 1e-9);
    EXPECT_DOUBLE_EQ(checks[5].required, 4.5);
}

TEST(PaletteTest, RefusesWhatItCannotCheck) {
    struct Case {
        const char* json;
        const char* mentions;
        bool atLoad;  // refused when read, else when its pairs are checked
    };
    // The first four documents break while being read: a four-digit colour, an opacity above 1, a
    // gradient stop with no colour, no colors table. The last four load, because pairs are
    // resolved later, and then fail.
    const Case cases[] = {
        {R"({"colors": {"gold": "#FFC9"}})", "colors.gold", true},
        {R"({"colors": {}, "opacity": {"panel": 1.5}})", "opacity.panel", true},
        {R"({"colors": {"a": "#000000"}, "gradients": {"sky": ["a", "b"]}})", "gradients.sky", true},
        {R"({"opacity": {}})", "colors", true},
        {R"({"colors": {"a": "#000000"}, "pairs": [{"what": "p", "fg": "a", "bg": ["a"], "kind": "big"}]})", "kind", false},
        {R"({"colors": {"a": "#000000"}, "pairs": [{"what": "p", "fg": "a", "bg": ["b"], "kind": "text"}]})", "\"b\"", false},
        {R"({"colors": {"a": "#000000"}, "pairs": [{"what": "p", "fg": "z", "bg": ["a"], "kind": "text"}]})", "foreground", false},
        {R"({"colors": {"a": "#000000"}, "pairs": [{"what": "p", "fg": "a", "kind": "text"}]})", "\"bg\"", false},
    };
    for (const auto& c : cases) {
        Palette palette;
        std::string error;
        const bool loaded = palette.loadFromJson(nlohmann::json::parse(c.json), &error);
        if (c.atLoad) {
            EXPECT_FALSE(loaded) << c.json;
        } else {
            ASSERT_TRUE(loaded) << c.json << ": " << error;
            std::vector<ContrastCheck> checks;
            EXPECT_FALSE(palette.contrastChecks(checks, &error)) << c.json;
        }
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

// The game's palette: every pair the art draws meets WCAG AA on every stop
// under it (text 4.5:1, large text, icons and outlines 3:1).
TEST(PaletteTest, TheGamesPairsMeetTheirContrast) {
    Palette palette;
    std::string error;
    ASSERT_TRUE(palette.load(WORDLINK_ART_DIR "/palette.json", &error)) << error;
    std::vector<ContrastCheck> checks;
    ASSERT_TRUE(palette.contrastChecks(checks, &error)) << error;
    // An empty list would let the loop below pass without measuring a single pair.
    ASSERT_FALSE(checks.empty());
    for (const auto& c : checks)
        EXPECT_GE(c.ratio, c.required) << c.what << " on " << c.against << ": " << c.ratio << ":1";
    // The colours the play code tints with are in the file, as the look fixes them.
    const std::pair<const char*, const char*> fixed[] = {
        {"ink", "#200C04"},          {"line", "#8B2500"},          {"line_wrong", "#CD2626"},
        {"line_found", "#228B22"},   {"line_again", "#FFA500"},    {"preview_piece", "#703A28"},
        {"preview_letter", "#F3EAD2"},
    };
    for (const auto& [name, hex] : fixed) {
        Rgb c;
        ASSERT_TRUE(palette.color(name, c)) << name;
        EXPECT_EQ(toHex(c), hex) << name;
    }
}

}  // namespace
}  // namespace sheetgen
