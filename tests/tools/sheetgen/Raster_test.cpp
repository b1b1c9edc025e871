/*
 * Checks SVG text rendered to pixels and rectangles packed onto one page. The packing test judges
 * results by geometry and not by fixed positions, so the placement method may change as long as
 * borders, gaps and page size hold. Failures must name the file or the size limit in the error
 * text.
 */
#include "tools/sheetgen/Raster.h"

#include <gtest/gtest.h>

#include <random>

namespace sheetgen {
namespace {

TEST(RasterTest, RendersAnSvgAtItsOwnSize) {
    Image image;
    std::string error;
    ASSERT_TRUE(renderSvg("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                          "<rect x='10' width='10' height='10' fill='#FF0000'/></svg>",
                          "t.svg", image, &error))
        << error;
    EXPECT_EQ(image.width(), 20);
    EXPECT_EQ(image.height(), 10);
    // Pixels hold alpha, red, green and blue from the top byte down, so opaque red is 0xFFFF0000.
    EXPECT_EQ(image.pixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(5, 5), 0u) << "outside the rectangle stays transparent";
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(image.inkBounds(x, y, w, h));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    // Coordinates restart at the cut: pixel 0, 0 of the piece is pixel 10, 0 of the source, in the
    // rectangle's first column.
    const Image right = image.crop(10, 0, 10, 10);
    EXPECT_EQ(right.pixel(0, 0), 0xFFFF0000u);
}

TEST(RasterTest, RefusesDocumentsItCannotSize) {
    const char* cases[] = {
        "<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>",  // no size
        "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect",  // cut off
        "not svg at all",
    };
    for (const char* svg : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(renderSvg(svg, "ui/broken.svg", image, &error)) << svg;
        EXPECT_NE(error.find("ui/broken.svg"), std::string::npos) << error;
    }
}

TEST(RasterTest, PacksWithoutOverlapOnTheSmallestPowerOfTwoPage) {
    std::mt19937 random(7);
    std::vector<PackItem> items;
    for (int i = 0; i < 60; ++i)
        items.push_back({static_cast<int>(8 + random() % 100), static_cast<int>(8 + random() % 100), 0, 0});
    items.push_back({300, 20, 0, 0});  // one wide frame
    const int padding = 2;
    int pageW = 0, pageH = 0;
    std::string error;
    ASSERT_TRUE(packRects(items, padding, 4096, pageW, pageH, &error)) << error;
    // A power of two has one bit set, so n & (n - 1) is zero: 512 & 511 = 0. The wide frame needs
    // 2 + 300 + 2 = 304, so the width must be at least 512.
    EXPECT_EQ(pageW & (pageW - 1), 0);
    EXPECT_EQ(pageH & (pageH - 1), 0);
    long long area = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& a = items[i];
        area += static_cast<long long>(a.width + 2 * padding) * (a.height + 2 * padding);
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + a.width + padding, pageW);
        EXPECT_LE(a.y + a.height + padding, pageH);
        for (size_t j = i + 1; j < items.size(); ++j) {
            const auto& b = items[j];
            // Both neighbours bring their own padding, so 4 pixels lie between them: a frame at x
            // 2, 10 wide, lets the next start at 16 or later.
            const bool apart = a.x + a.width + 2 * padding <= b.x || b.x + b.width + 2 * padding <= a.x ||
                               a.y + a.height + 2 * padding <= b.y || b.y + b.height + 2 * padding <= a.y;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j << " touch";
        }
    }
    // The next smaller page (halving the longer side) could not hold the area.
    EXPECT_GT(area, static_cast<long long>(pageW) * pageH / 2);
}

TEST(RasterTest, SaysWhenFramesDoNotFit) {
    // The first set fails on one frame wider than the page, the second on area: 40 * 104 * 104 =
    // 432640 against 512 * 512 = 262144.
    std::vector<PackItem> tooWide{{600, 10, 0, 0}};
    std::vector<PackItem> tooMany(40, PackItem{100, 100, 0, 0});
    for (auto* items : {&tooWide, &tooMany}) {
        int pageW = 0, pageH = 0;
        std::string error;
        EXPECT_FALSE(packRects(*items, 2, 512, pageW, pageH, &error));
        EXPECT_NE(error.find("512"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sheetgen
