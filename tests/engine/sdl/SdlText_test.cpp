// Texts in the pixel backend: sizes from the real fonts, the cache of
// rendered lines, fallback faces and fonts that cannot be found, and
// bitmap-font labels.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "SdlFixture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/scene/Label.h"

using namespace sdltest;
using engine::Label;
using engine::RefPtr;
using engine::sdl::FontLibrary;

namespace {

// Pixels of the image that differ from the clear colour (black).
int inked(const Image& image, int top = 0, int bottom = -1) {
    if (bottom < 0) bottom = image.height;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            if (p[0] > 60 || p[1] > 60 || p[2] > 60) ++n;
        }
    return n;
}

}  // namespace

class SdlTextTest : public SdlFixture {
protected:
    Label* label(const std::string& text, const std::string& font = "Quicksand-Bold", float size = 24.f) {
        Label* l = Label::createWithSystemFont(text, font, size);
        l->setPosition(Vec2(100, 100));
        return l;
    }
};

TEST_F(SdlTextTest, LabelsAreSizedByTheFontsTheyAreDrawnWith) {
    RefPtr<Label> word = label("Hello", "LeagueSpartan-Bold", 30.f);
    const Size measured = FontLibrary::instance().measure("Hello", "LeagueSpartan-Bold", 30.f);
    EXPECT_GT(measured.width, 0.f);
    EXPECT_EQ(word->getContentSize(), measured);
    EXPECT_NE(word->getContentSize(), Label::estimateTextSize("Hello", 30.f));
    // Two lines are twice as high as one; a longer text is wider; another font measures otherwise.
    RefPtr<Label> two = label("Hello\nHello", "LeagueSpartan-Bold", 30.f);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * measured.height);
    EXPECT_FLOAT_EQ(two->getContentSize().width, measured.width);
    EXPECT_GT(FontLibrary::instance().measure("Hello, world", "LeagueSpartan-Bold", 30.f).width, measured.width);
    EXPECT_NE(FontLibrary::instance().measure("Hello", "Quicksand-Bold", 30.f).width, measured.width);
    // A fractional size scales exactly.
    const Size half = FontLibrary::instance().measure("Hello", "LeagueSpartan-Bold", 15.5f);
    EXPECT_GT(half.width, 0.f);
    EXPECT_LT(half.width, measured.width);
}

TEST_F(SdlTextTest, AnUnchangedLabelIsRasterisedOnceWhateverItsColourOrOpacity) {
    RefPtr<Label> l = label("Cached");
    draw(l.get());
    EXPECT_EQ(renderer->textRasterisations(), 1u);
    draw(l.get());
    l->setOpacity(100);
    l->setTextColor(Color4B(255, 0, 0, 255));
    draw(l.get());
    EXPECT_EQ(renderer->textRasterisations(), 1u);
    EXPECT_GE(renderer->textCacheHits(), 2u);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"text", [&] { l->setString("Changed"); }},
        {"size", [&] { l->setSystemFontSize(30.f); }},
        {"font", [&] { l->setSystemFontName("LeagueSpartan-Bold"); }},
    };
    uint64_t before = renderer->textRasterisations();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        draw(l.get());
        EXPECT_EQ(renderer->textRasterisations(), before + 1);
        before = renderer->textRasterisations();
    }
    // A cache too small for two lines lets the older one go.
    renderer->clearTextCache();
    renderer->setTextCacheBudget(1);
    RefPtr<Label> a = label("First"), b = label("Second");
    before = renderer->textRasterisations();
    draw(a.get());
    draw(b.get());
    draw(a.get());
    EXPECT_EQ(renderer->textRasterisations(), before + 3);
}

TEST_F(SdlTextTest, AColouredLabelShowsItsColourAndItsShadowsFromOneRasterisedLine) {
    // The white line is copied once per colour; each colour must still be the
    // one drawn, the shadow in its own, even when the cache can hold little.
    auto dominant = [](const Image& image) {
        long sum[3] = {0, 0, 0};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < 3; ++c) sum[c] += image.at(x, y)[c];
        return static_cast<int>(std::max_element(sum, sum + 3) - sum);
    };
    RefPtr<Label> l = label("Colour");
    for (size_t budget : {size_t(8) << 20, size_t(1)}) {
        SCOPED_TRACE(budget);
        renderer->clearTextCache();
        renderer->setTextCacheBudget(budget);
        const uint64_t before = renderer->textRasterisations();
        l->disableShadow();
        l->setTextColor(Color4B(255, 0, 0, 255));
        EXPECT_EQ(dominant(draw(l.get())), 0);
        l->setTextColor(Color4B(0, 0, 255, 255));
        EXPECT_EQ(dominant(draw(l.get())), 2);
        // A green shadow under a red text: both colours are on screen.
        l->setTextColor(Color4B(255, 0, 0, 255));
        l->enableShadow(Color4B(0, 255, 0, 255), Size(4, -4));
        const Image both = draw(l.get());
        int red = 0, green = 0;
        for (int y = 0; y < both.height; ++y)
            for (int x = 0; x < both.width; ++x) {
                const uint8_t* p = both.at(x, y);
                red += p[0] > 200 && p[1] < 60;
                green += p[1] > 200 && p[0] < 60;
            }
        EXPECT_GT(red, 20);
        EXPECT_GT(green, 5);
        // With room in the cache the line was rasterised once for all three colours.
        if (budget > 1) {
            EXPECT_EQ(renderer->textRasterisations(), before + 1);
        }
    }
}

TEST_F(SdlTextTest, CharactersTheFontLacksComeFromTheFallbackFaces) {
    // Quicksand has no Chinese glyphs: they come from WenQuanYi Micro Hei.
    const Size cjk = FontLibrary::instance().measure("名字", "Quicksand-Bold", 24.f);
    EXPECT_GT(cjk.width, 30.f);
    RefPtr<Label> name = label("名字");
    const Image image = draw(name.get());
    EXPECT_GT(inked(image), 40);
    // An empty name and the default's name are the same font.
    EXPECT_EQ(FontLibrary::instance().keyFor(""), FontLibrary::instance().keyFor("Quicksand-Bold"));
    EXPECT_NE(FontLibrary::instance().keyFor("LeagueSpartan-Bold"), FontLibrary::instance().keyFor(""));
}

TEST_F(SdlTextTest, UnknownFontsAndMissingFontFilesFallBackToTheDefaultWithOneMessage) {
    const Size fallback = FontLibrary::instance().measure("Text", "Quicksand-Bold", 20.f);
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Comic Nonsense", "unknown font 'Comic Nonsense'; using Quicksand-Bold"},
        {"missing_font.ttf", "font file 'missing_font.ttf' not found; using Quicksand-Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FontLibrary::instance().measure("Text", c.name, 20.f), fallback);
        EXPECT_EQ(FontLibrary::instance().measure("Text", c.name, 20.f), fallback);
        ASSERT_EQ(log.problems().size(), 1u);
        expectProblem(c.message);
    }
}

TEST_F(SdlTextTest, FixedBoxesWrapLongLinesAndAlignThem) {
    // One long line in a narrow, tall box: several lines of ink, all inside the box.
    RefPtr<Label> l = label("one two three four five six", "Quicksand-Bold", 16.f);
    l->setDimensions(80.f, 160.f);
    l->setVerticalAlignment(engine::TextVAlignment::TOP);
    const Image image = draw(l.get());
    // The box spans x 60..140 and rows 20..180 (top down).
    int outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((x < 58 || x > 142) && image.at(x, y)[0] > 60) ++outside;
    EXPECT_EQ(outside, 0);
    const int skip = FontLibrary::instance().lineSkip("Quicksand-Bold", 16);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_GT(inked(image, 20 + line * skip, 20 + (line + 1) * skip), 30);
    }
    // Bottom alignment moves the block down to the box's bottom.
    l->setVerticalAlignment(engine::TextVAlignment::BOTTOM);
    const Image low = draw(l.get());
    EXPECT_EQ(inked(low, 20, 20 + skip), 0);
    EXPECT_GT(inked(low, 180 - skip, 180), 30);
}

TEST_F(SdlTextTest, BitmapFontLabelsDrawTheirGlyphsInTheTextColour) {
    writePicture("digits.png", makeImage(32, 32, [](int x, int) {
                     return x < 28 ? kWhite : Color4B(0, 0, 0, 0);
                 }));
    std::ofstream(folder + "digits.fnt") << "info face=\"digits\" size=32\n"
                                            "common lineHeight=36 base=29 scaleW=32 scaleH=32 pages=1\n"
                                            "page id=0 file=\"digits.png\"\n"
                                            "chars count=2\n"
                                            "char id=49 x=0 y=0 width=10 height=30 xoffset=0 yoffset=3 xadvance=12 page=0\n"
                                            "char id=50 x=10 y=0 width=18 height=30 xoffset=1 yoffset=3 xadvance=20 page=0\n";
    RefPtr<Label> digits = Label::createWithBMFont("digits.fnt", "1212");
    digits->setPosition(Vec2(100, 100));
    digits->setTextColor(Color4B(255, 201, 60, 255));
    const Image image = draw(digits.get());
    // Four glyphs, 12 + 20 + 12 + 20 = 64 wide, centred on x 100.
    EXPECT_TRUE(near(at(image, 72, 100), Color4B(255, 201, 60, 255)));
    EXPECT_TRUE(near(at(image, 127, 100), Color4B(255, 201, 60, 255)));
    EXPECT_TRUE(near(at(image, 140, 100), Color4B(0, 0, 0, 255)));
}
