// The tool's outputs over a small art folder (tests/data/tools/sheetgen/art):
// the manifest read, a sheet drawn and listed, a lone picture, a bitmap font,
// and the manifest's mistakes reported by file and key.
#include "tools/sheetgen/Build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace sheetgen {
namespace {

namespace fs = std::filesystem;

// The macro has to expand to a string literal, because the path is formed by joining two adjacent
// literals at compile time.
const std::string kArt = WORDLINK_TEST_DATA "/tools/sheetgen/art";

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string rather than an error, so a missing output shows up as a failed search in the caller.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// PlistFrames fills this by position from its regex groups, so the field order must stay x, y, w,
// h.
struct Rect {
    int x, y, w, h;
};

// The frames of a plist written by sheetPlist.
std::map<std::string, Rect> PlistFrames(const std::string& plist) {
    std::map<std::string, Rect> out;
    // Only a key whose dict opens with a frame entry matches, so textureFileName is passed over.
    // For red.png, the text {{2,2},{30,20}} gives x=2, y=2, w=30, h=20. The numbers must be
    // unsigned integers.
    const std::regex frame("<key>([^<]+)</key>\\s*<dict>\\s*<key>frame</key><string>\\{\\{(\\d+),(\\d+)\\},\\{(\\d+),(\\d+)\\}\\}");
    // The iterator refers to both plist and frame, so both must outlive the loop. A name listed
    // twice keeps its last rectangle, which leaves the map smaller than the number of entries.
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), frame); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
    return out;
}

// Gives each test an empty output folder of its own, named after the test, so tests run side by
// side do not touch each other's files.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = fs::temp_directory_path() /
               ("sheetgen_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run may have left its folder behind. Old outputs would let the existence and
        // content checks pass or fail on stale files.
        fs::remove_all(out_);
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }
    // A copy of the fixture folder whose manifest is `manifest`.
    std::string ArtWithManifest(const std::string& manifest) {
        // The copy lies under out_, so TearDown removes it too. fs::copy throws when a target file
        // already exists, so a test that calls this repeatedly must delete the returned folder in
        // between.
        const fs::path art = out_ / "art";
        fs::copy(kArt, art, fs::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the manifest is fully on
        // disk before the path is returned.
        std::ofstream(art / "art.json", std::ios::trunc) << manifest;
        return art.string();
    }

    fs::path out_;
};

TEST_F(BuildTest, ReadsTheManifestAndExpandsEach) {
    Art art;
    std::string error;
    ASSERT_TRUE(art.load(kArt, &error)) << error;
    const SheetSpec* sheet = art.sheet("Mini");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->frames.size(), 3u);
    EXPECT_EQ(sheet->frames[1].frame, "blue_10.png");
    EXPECT_EQ(sheet->frames[2].frame, "blue_40.png");
    // Variable values are kept as text, even for numbers: w and S both hold the 40 that is also in
    // the frame's name.
    EXPECT_EQ(sheet->frames[2].vars.at("w"), "40");
    EXPECT_EQ(sheet->frames[2].vars.at("S"), "40");
    EXPECT_EQ(art.sheet("Other"), nullptr);
    ASSERT_NE(art.picture("UIImage/lone.png"), nullptr);
    ASSERT_NE(art.font("UI/digits.fnt"), nullptr);
}

TEST_F(BuildTest, DrawsASheetAndListsEveryFrameWhereItLies) {
    Art art;
    std::string error;
    ASSERT_TRUE(art.load(kArt, &error)) << error;
    // Neither the contact folder nor UI exists yet under out_, so buildSheet has to create both.
    const fs::path contact = out_ / "contact" / "Mini.png";
    ASSERT_TRUE(buildSheet(art, *art.sheet("Mini"), out_.string(), contact.string(), &error)) << error;

    const std::string plist = Read(out_ / "UI" / "Mini.plist");
    EXPECT_NE(plist.find("<key>textureFileName</key><string>Mini.png</string>"), std::string::npos) << plist;
    const auto frames = PlistFrames(plist);
    ASSERT_EQ(frames.size(), 3u) << plist;
    Image page;
    ASSERT_TRUE(page.readPng((out_ / "UI" / "Mini.png").string(), &error)) << error;
    // Pixels are packed as alpha, red, green, blue from the top byte down, so 0xFFFF0000 is opaque
    // red.
    const std::pair<const char*, uint32_t> expected[] = {
        {"red.png", 0xFFFF0000u}, {"blue_10.png", 0xFF0000FFu}, {"blue_40.png", 0xFF0000FFu}};
    const std::map<std::string, std::pair<int, int>> sizes{{"red.png", {30, 20}}, {"blue_10.png", {10, 10}},
                                                            {"blue_40.png", {40, 40}}};
    for (const auto& [name, colour] : expected) {
        // The presence check comes first because at() throws on a missing name, which would hide
        // which frame was lost.
        ASSERT_TRUE(frames.count(name)) << name;
        const Rect r = frames.at(name);
        EXPECT_EQ(r.w, sizes.at(name).first) << name;
        EXPECT_EQ(r.h, sizes.at(name).second) << name;
        // Every corner pixel of the frame is its colour, and the pixel just
        // outside it is the transparent padding.
        for (const auto& [px, py] : {std::pair{r.x, r.y}, {r.x + r.w - 1, r.y + r.h - 1}})
            EXPECT_EQ(page.pixel(px, py), colour) << name << " at " << px << "," << py;
        // The far edges are exclusive: a 30x20 frame at (2,2) ends at pixel (31,21), so the two
        // probes are (1,2) and (32,22). Frames therefore need a gap to their left and beyond their
        // bottom right corner.
        EXPECT_EQ(page.pixel(r.x - 1, r.y), 0u) << name;
        EXPECT_EQ(page.pixel(r.x + r.w, r.y + r.h), 0u) << name;
    }
    Image review;
    ASSERT_TRUE(review.readPng(contact.string(), &error)) << error;
    EXPECT_GT(review.width(), 0);
}

TEST_F(BuildTest, DrawsALonePicture) {
    Art art;
    std::string error;
    ASSERT_TRUE(art.load(kArt, &error)) << error;
    ASSERT_TRUE(buildPicture(art, *art.picture("UIImage/lone.png"), out_.string(), &error)) << error;
    Image image;
    ASSERT_TRUE(image.readPng((out_ / "UIImage" / "lone.png").string(), &error)) << error;
    EXPECT_EQ(image.width(), 12);
    EXPECT_EQ(image.height(), 7);
    // In a 12x7 image (11,6) is the last pixel, so the drawing must reach the far corner in opaque
    // white.
    EXPECT_EQ(image.pixel(11, 6), 0xFFFFFFFFu);
}

TEST_F(BuildTest, DrawsABitmapFontWithEveryGlyphOnItsPage) {
    Art art;
    std::string error;
    ASSERT_TRUE(art.load(kArt, &error)) << error;
    ASSERT_TRUE(buildFont(art, *art.font("UI/digits.fnt"), WORDLINK_NUMBER_FONT, out_.string(), &error)) << error;
    const std::string fnt = Read(out_ / "UI" / "digits.fnt");
    EXPECT_NE(fnt.find("page id=0 file=\"digits.png\""), std::string::npos) << fnt;
    std::smatch common;
    // The match holds iterators into fnt, so fnt must stay alive and unchanged while the groups
    // are read.
    ASSERT_TRUE(std::regex_search(fnt, common, std::regex("lineHeight=(\\d+) base=(\\d+) scaleW=(\\d+) scaleH=(\\d+)")));
    const int lineHeight = std::stoi(common[1]), base = std::stoi(common[2]);
    EXPECT_GT(lineHeight, 28);
    EXPECT_GT(base, 16);
    // The base is measured down from the top of the line, so it cannot exceed the line height.
    EXPECT_LE(base, lineHeight);
    Image page;
    ASSERT_TRUE(page.readPng((out_ / "UI" / "digits.png").string(), &error)) << error;
    EXPECT_EQ(page.width(), std::stoi(common[3]));
    // xoffset is matched but not captured, so group 6 is yoffset and group 7 is xadvance.
    const std::regex glyph("char id=(\\d+) x=(\\d+) y=(\\d+) width=(\\d+) height=(\\d+) xoffset=-?\\d+ yoffset=(-?\\d+) xadvance=(\\d+)");
    std::string seen;
    for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), glyph); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        // The id is a character code, so 48 becomes '0' and 120 becomes 'x'.
        const char c = static_cast<char>(std::stoi(m[1]));
        seen += c;
        const int x = std::stoi(m[2]), y = std::stoi(m[3]), w = std::stoi(m[4]), h = std::stoi(m[5]);
        EXPECT_GT(std::stoi(m[7]), 8) << c << " advances";
        EXPECT_LE(x + w, page.width()) << c;
        EXPECT_LE(y + h, page.height()) << c;
        // The glyph's box on the page holds ink, and a digit stands on the baseline.
        Image cut = page.crop(x, y, w, h);
        int ix = 0, iy = 0, iw = 0, ih = 0;
        // Only the return value matters here; the bounds are required by the call and then
        // ignored.
        EXPECT_TRUE(cut.inkBounds(ix, iy, iw, ih, 128)) << c << " is blank";
        if (c != 'x') {
            // yoffset plus height is the glyph's bottom edge below the line top. With a base of
            // 30, an offset of 8 and a height of 21 give 29, within the 3 pixels allowed for
            // rounding.
            EXPECT_NEAR(std::stoi(m[6]) + h, base, 3) << c;
        }
        EXPECT_GT(h, c == 'x' ? 10 : 18) << c;
    }
    // Comparing the whole string catches a missing, repeated or reordered glyph, and also a line
    // the regex failed to match.
    EXPECT_EQ(seen, "0123x");
}

TEST_F(BuildTest, ManifestMistakesNameTheFileAndKey) {
    struct Case {
        const char* manifest;
        const char* mentions;
    };
    // Indexes in the expected keys count from zero. In the chars case the raw string passes the
    // escape on to the JSON parser, which takes exactly four hex digits: the text is 0, é, 1.
    const Case cases[] = {
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": [{"frame": "a.png", "svg": "src/box.svg"},
                                                                {"frame": "a.png", "svg": "src/box.svg"}]}]})",
         "a.png named twice"},
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": [{"frame": "a.png", "svg": "src/box.svg"}]},
                        {"name": "A", "folder": "UI", "frames": [{"frame": "b.png", "svg": "src/box.svg"}]}]})",
         "sheet A named twice"},
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": [{"frame": "a.png"}]}]})", "frames[0].svg"},
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": []}]})", "sheets[0].frames"},
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": [{"each": {"L": "AB", "N": "12"}, "frame": "{L}.png",
             "svg": "src/box.svg"}]}]})",
         ".each"},
        {R"({"sheets": [{"name": "A", "folder": "UI", "frames": [{"frame": "a.png", "svg": "src/box.svg",
             "vars": {"w": true}}]}]})",
         "vars.w"},
        {R"({"fonts": [{"file": "UI/f.fnt", "svg": "src/glyph.svg", "chars": "0\u00e91"}]})", "fonts[0].chars"},
        {R"({"fonts": [{"file": "UI/f.fnt", "svg": "src/glyph.svg", "chars": "01", "size": 2}]})", "fonts[0].size"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        const std::string folder = ArtWithManifest(c.manifest);
        Art art;
        // Declared inside the loop so that a message from an earlier case cannot satisfy this one.
        std::string error;
        // EXPECT rather than ASSERT lets the remaining cases run and the folder be removed after a
        // failure.
        EXPECT_FALSE(art.load(folder, &error)) << c.manifest;
        EXPECT_NE(error.find("art.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.mentions << " in: " << error;
        fs::remove_all(folder);
    }
}

TEST_F(BuildTest, ASourceMistakeFailsTheSheetAndWritesNothing) {
    const std::string folder = ArtWithManifest(
        R"({"sheets": [{"name": "Bad", "folder": "UI", "frames": [{"frame": "a.png", "svg": "src/box.svg",
            "vars": {"fill": "{{gold}}", "w": "4", "h": "4"}}]}]})");
    Art art;
    std::string error;
    // Loading accepts the unknown {{gold}} inside a variable's value; the mistake surfaces only
    // when the sheet is built.
    ASSERT_TRUE(art.load(folder, &error)) << error;
    EXPECT_FALSE(buildSheet(art, *art.sheet("Bad"), out_.string(), "", &error));
    EXPECT_NE(error.find("{{gold}}"), std::string::npos) << error;
    EXPECT_NE(error.find("box.svg"), std::string::npos) << error;
    // Both outputs are checked, since a page without its plist, or the reverse, would be a
    // half-written sheet.
    EXPECT_FALSE(fs::exists(out_ / "UI" / "Bad.png"));
    EXPECT_FALSE(fs::exists(out_ / "UI" / "Bad.plist"));
}

}  // namespace
}  // namespace sheetgen
