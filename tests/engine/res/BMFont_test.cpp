#include "engine/res/BMFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {
namespace {

// Digits 0 and 1, a comma, a space and an x; 1 followed by 0 is kerned.
const char* kFont =
    "info face=\"digits\" size=32 bold=0 italic=0 charset=\"\" padding=0,0,0,0\n"
    "common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=5\n"
    "char id=48   x=0   y=0  width=20 height=30 xoffset=1 yoffset=3  xadvance=22 page=0 chnl=15\n"
    "char id=49   x=20  y=0  width=12 height=30 xoffset=2 yoffset=3  xadvance=14 page=0 chnl=15\n"
    "char id=44   x=32  y=0  width=6  height=8  xoffset=0 yoffset=26 xadvance=8  page=0 chnl=15\n"
    "char id=32   x=0   y=0  width=0  height=0  xoffset=0 yoffset=0  xadvance=10 page=0 chnl=15\n"
    "char id=120  x=40  y=0  width=18 height=20 xoffset=0 yoffset=10 xadvance=19 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=48 amount=-2\n";

TEST(BMFont, ReadsMetricsPagesGlyphsAndKernings) {
    BMFont font;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(BMFont::parse(kFont, "fonts/", font, &error, &warnings)) << error;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(font.getLineHeight(), 36.f);
    EXPECT_EQ(font.getBase(), 29.f);
    ASSERT_EQ(font.getPages().size(), 1u);
    EXPECT_EQ(font.getPageFile(0), "fonts/digits.png");  // not on disk: kept as joined
    EXPECT_EQ(font.getPageFile(1), "");
    EXPECT_EQ(font.getGlyphCount(), 5u);
    const BMFontGlyph* zero = font.getGlyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->rect, Rect(0, 0, 20, 30));
    EXPECT_EQ(zero->offset, Vec2(1, 3));
    EXPECT_EQ(zero->advance, 22.f);
    EXPECT_EQ(font.getGlyph('9'), nullptr);
    EXPECT_EQ(font.getKerning('1', '0'), -2.f);
    EXPECT_EQ(font.getKerning('0', '1'), 0.f);
}

TEST(BMFont, BadFilesAndLinesAreRefusedOrSkipped) {
    BMFont font;
    std::string error;
    EXPECT_FALSE(BMFont::parse("not a font at all", "", font, &error));
    EXPECT_NE(error.find("common"), std::string::npos);
    EXPECT_EQ(font.getGlyphCount(), 0u);

    std::vector<std::string> warnings;
    const std::string text =
        "common lineHeight=-5 base=10\n"
        "page id=0 file=\"a.png\"\n"
        "page id=1\n"                                                   // no file
        "char x=1 y=1 width=2 height=2\n"                               // no id
        "char id=65 x=0 y=0 width=99999999999999999999 height=-4 xadvance=-3 page=0\n"
        "char id=66 x=0 y=0 width=4 height=4 page=7\n"                  // a page the file lacks
        "char id=2000000 x=0 y=0 width=1 height=1 page=0\n";            // beyond Unicode: clamped
    ASSERT_TRUE(BMFont::parse(text, "", font, &error, &warnings));
    EXPECT_EQ(font.getLineHeight(), 0.f);  // negative sizes are clamped to 0
    EXPECT_EQ(warnings.size(), 3u);
    const BMFontGlyph* a = font.getGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect.size, Size(65536, 0));  // out-of-range numbers saturate
    EXPECT_EQ(a->advance, 0.f);
    EXPECT_EQ(font.getGlyph('B'), nullptr);
    EXPECT_NE(font.getGlyph(0x10FFFF), nullptr);
}

TEST(BMFont, LayoutPlacesGlyphsWithOffsetsKerningAndLines) {
    BMFont font;
    ASSERT_TRUE(BMFont::parse(kFont, "", font, nullptr));
    const BMFontLayout one = font.layout("10");
    ASSERT_EQ(one.glyphs.size(), 2u);
    // One line, 36 high: a glyph's top is yoffset below the line's top.
    EXPECT_EQ(one.glyphs[0].quad, Rect(2, 36 - 3 - 30, 12, 30));
    // Pen after "1" is 14, kerned by -2 before "0", plus its xoffset 1.
    EXPECT_EQ(one.glyphs[1].quad, Rect(14 - 2 + 1, 3, 20, 30));
    EXPECT_EQ(one.glyphs[1].textureRect, Rect(0, 0, 20, 30));
    EXPECT_EQ(one.size, Size(14 - 2 + 22, 36));

    // Two lines, the second centred under the wider first one.
    const BMFontLayout two = font.layout("1,0\n1", 0.5f);
    EXPECT_EQ(two.lineWidths, (std::vector<float>{14 + 8 + 22, 14}));
    EXPECT_EQ(two.size, Size(44, 72));
    ASSERT_EQ(two.glyphs.size(), 4u);
    EXPECT_EQ(two.glyphs[0].quad.origin.y, 72 - 3 - 30);  // first line at the top
    EXPECT_EQ(two.glyphs[3].quad.origin, Vec2(15 + 2, 36 - 3 - 30));  // (44 - 14) / 2 to the right

    // Characters the font lacks take no room and are reported once each.
    const BMFontLayout gaps = font.layout("1?1?\xE2\x82\xAC");
    EXPECT_EQ(gaps.glyphs.size(), 2u);
    EXPECT_EQ(gaps.size.width, 28.f);
    EXPECT_EQ(gaps.missing, (std::vector<uint32_t>{'?', 0x20AC}));
    // A space advances the pen without a quad of its own size.
    EXPECT_EQ(font.layout("1 1").size.width, 38.f);
    EXPECT_EQ(font.layout("").size, Size(0, 36));
}

// Kerning that pulls the pen back past the line's start leaves a box of no
// width, not a negative one (a label would turn inside out).
TEST(BMFont, LayoutOfALineKernedBackPastItsStartIsNoNarrowerThanNothing) {
    BMFont font;
    ASSERT_TRUE(BMFont::parse("common lineHeight=10\npage id=0 file=a.png\nchar id=65 xadvance=1\n"
                              "char id=86 xadvance=1\nkerning first=65 second=86 amount=-50\n",
                              "", font, nullptr));
    const BMFontLayout l = font.layout("AV", 1.f);
    EXPECT_EQ(l.lineWidths, (std::vector<float>{-48}));
    EXPECT_EQ(l.size, Size(0, 10));
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[1].quad.origin.x, -49.f + 48.f);  // right-aligned in the box: shifted by 0 - (-48)
}

TEST(BMFont, LoadFindsThePageBesideTheFileAndCaches) {
    LogCapture log;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("wordlink-bmfont-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "fonts");
    FileUtils& files = FileUtils::getInstance();
    files.reset();
    files.addSearchPath(dir.string());
    ASSERT_TRUE(files.writeStringToFile(kFont, (dir / "fonts/digits.fnt").string()));
    ASSERT_TRUE(files.writeStringToFile("png", (dir / "fonts/digits.png").string()));

    BMFont::purgeCache();
    std::shared_ptr<const BMFont> font = BMFont::load("fonts/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getPageFile(0), (dir / "fonts/digits.png").string());
    EXPECT_EQ(BMFont::load("fonts/digits.fnt"), font);  // cached
    EXPECT_TRUE(log.problems().empty());

    EXPECT_EQ(BMFont::load("fonts/none.fnt"), nullptr);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("none.fnt"), std::string::npos);

    BMFont::purgeCache();
    files.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
