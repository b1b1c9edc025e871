#pragma once
// Shared fixture of the pixel backend's tests: a fresh Director drawing with
// an offscreen software renderer of 200 × 200 pixels at a 200 × 200 design
// size (one point is one pixel), the real text measurer, a temporary folder
// of test pictures made by the fixture (so no picture but the golden
// references is committed), and a log capture that fails the test on any
// warning or error it did not expect.
//
// Golden images: compareGolden(name, image) compares with
// tests/data/engine/sdl/NAME.png (tests/support/Golden.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "tests/support/Golden.h"

namespace sdltest {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::sdl::Image;

constexpr int kSide = 200;

// A picture of `w` × `h` whose pixel (x, y), top row 0, is `colour(x, y)`.
template <class F>
Image makeImage(int w, int h, F colour) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kYellow{255, 255, 0, 255};

class SdlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "wordlink_sdl_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        engine::FileUtils::getInstance().addSearchPath(folder);
        std::string error;
        renderer = engine::sdl::SdlRenderer::createOffscreen(kSide, kSide, &error);
        ASSERT_TRUE(renderer) << error;
        engine::Director::getInstance().setRenderer(renderer.get());
        engine::sdl::SdlRenderer::installTextMeasurer();
        // quad.png: four quadrants, red top-left, green top-right, blue
        // bottom-left, white bottom-right, so every turn and flip shows.
        writePicture("quad.png", makeImage(32, 32, [](int x, int y) {
                         return y < 16 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite);
                     }));
        writePicture("white.png", makeImage(16, 16, [](int, int) { return kWhite; }));
    }
    void TearDown() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::getInstance().reset();
        engine::Label::setTextMeasurer(nullptr);
        renderer.reset();
        engine::AutoreleasePool::drainCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        EXPECT_TRUE(log.problems().empty()) << "unexpected: " << (log.problems().empty() ? "" : log.problems()[0]);
    }

    // Asserts a warning or error containing `fragment` was logged, then forgets
    // every message so far.
    void expectProblem(const std::string& fragment) {
        bool found = false;
        for (const std::string& p : log.problems()) found = found || p.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << "no problem logged containing '" << fragment << "'";
        log.clear();
    }

    void writePicture(const std::string& name, const Image& image) {
        std::string error;
        ASSERT_TRUE(engine::sdl::saveImage(image, folder + name, &error)) << error;
    }

    // One frame of `root` (visited with its own transform) on a clear screen.
    Image draw(engine::Node* root) {
        renderer->beginFrame(Size(kSide, kSide));
        if (root) root->visit(*renderer);
        renderer->endFrame();
        return renderer->readScreen();
    }

    // The pixel at design point (x, y), y up.
    static Color4B at(const Image& image, int x, int y) {
        const uint8_t* p = image.at(x, image.height - 1 - y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    static ::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 10) {
        auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
        if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
            return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                                 << "), want (" << int(want.r) << ", " << int(want.g) << ", "
                                                 << int(want.b) << ")";
        return ::testing::AssertionSuccess();
    }

    void compareGolden(const std::string& name, const Image& image) {
        testsupport::compareGolden(std::string(WORDLINK_TEST_DATA) + "/engine/sdl/" + name + ".png", image);
    }

    engine::LogCapture log;
    std::string folder;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
};

}  // namespace sdltest
