#pragma once
// Golden images: a picture drawn by the pixel backend compared with its
// committed reference (tests/data/...), with a small tolerance, since
// antialiasing and font hinting may move a pixel's colour a little.
//
// WORDLINK_UPDATE_GOLDEN=1 rewrites the references instead (`make golden`);
// look at them before committing. A mismatch writes the image drawn next to
// the test (in its working folder) as NAME.actual.png and names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"

namespace testsupport {

inline void compareGolden(const std::string& reference, const engine::sdl::Image& image) {
    std::string error;
    if (const char* update = std::getenv("WORDLINK_UPDATE_GOLDEN"); update && *update && *update != '0') {
        ASSERT_TRUE(engine::sdl::saveImage(image, reference, &error)) << error;
        std::printf("golden: wrote %s\n", reference.c_str());
        return;
    }
    const engine::sdl::Image want = engine::sdl::loadImage(reference, &error);
    ASSERT_FALSE(want.empty()) << error << " (make golden writes the references)";
    ASSERT_EQ(want.width, image.width);
    ASSERT_EQ(want.height, image.height);
    size_t far = 0;
    double total = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int d = std::abs(int(image.pixels[i + c]) - int(want.pixels[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 48) ++far;
    }
    const double pixels = static_cast<double>(image.width) * image.height;
    const double farShare = static_cast<double>(far) / pixels;
    const double meanDiff = total / (pixels * 4);
    if (farShare > 0.005 || meanDiff > 1.5) {
        const std::string actual = std::filesystem::path(reference).stem().string() + ".actual.png";
        engine::sdl::saveImage(image, actual, &error);
        ADD_FAILURE() << reference << ": " << farShare * 100 << " % of pixels differ by more than 48, mean difference "
                      << meanDiff << "; drawn image in " << std::filesystem::absolute(actual).string();
    }
}

}  // namespace testsupport
