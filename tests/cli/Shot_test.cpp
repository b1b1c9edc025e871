// `shot FILE.png` in `wordlink run`: what a player sees, drawn headless with
// the software pixel backend at the design resolution.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "tests/support/Golden.h"

namespace {

using namespace clitest;

struct ShotTest : CliTest {
    Result play(const std::string& script) {
        std::ofstream(dir / "s.script", std::ios::binary) << script;
        return run("run " + q(dir / "s.script") + " --now 1700000000");
    }
};

TEST_F(ShotTest, TheLoginScreenIsDrawnAtTheDesignResolutionAndMatchesItsReference) {
    const fs::path file = dir / "login.png";
    const Result r = play("wait 2f\nshot " + file.string() + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"({"type": "shot", "file": ")" + file.string() + "\"}"), std::string::npos) << r.out;
    std::string error;
    const engine::sdl::Image image = engine::sdl::loadImage(file.string(), &error);
    ASSERT_EQ(image.width, 640) << error;
    ASSERT_EQ(image.height, 1136);
    testsupport::compareGolden(WORDLINK_TEST_DATA "/cli/login.png", image);
}

TEST_F(ShotTest, EachShotShowsTheScreenOfItsMoment) {
    // Before the first frame nothing is shown yet; two frames later the login
    // scene is: the two pictures differ, and the same moment gives the same picture.
    const Result r = play("shot " + (dir / "a.png").string() + "\nwait 2f\nshot " + (dir / "b.png").string() +
                          "\nshot " + (dir / "c.png").string() + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto a = engine::sdl::loadImage((dir / "a.png").string());
    const auto b = engine::sdl::loadImage((dir / "b.png").string());
    const auto c = engine::sdl::loadImage((dir / "c.png").string());
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a.pixels, b.pixels);
    EXPECT_EQ(b.pixels, c.pixels);
}

TEST_F(ShotTest, ASheetHoldsEveryShotInItsColumnsAtItsCellWidth) {
    // Three shots: at 2 columns of the full 240-pixel cells two rows, at 3
    // columns of 120 one row of cells half as tall. Each cell has a margin of
    // 16 around it and a 44-pixel label under it; a shot is 1136/640 as tall as wide.
    const Result r = play("wait 2f\nshot " + (dir / "a.png").string() + "\nshot " + (dir / "b.png").string() +
                          "\nshot " + (dir / "c.png").string() + "\nsheet " + (dir / "wide.png").string() +
                          " 2\nsheet " + (dir / "small.png").string() + " 3 120\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"({"type": "sheet", "file": ")" + (dir / "small.png").string() + R"(", "shots": 3})"),
              std::string::npos)
        << r.out;
    const auto wide = engine::sdl::loadImage((dir / "wide.png").string());
    const auto small = engine::sdl::loadImage((dir / "small.png").string());
    EXPECT_EQ(wide.width, 2 * (240 + 16) + 16);
    EXPECT_EQ(wide.height, 2 * (426 + 44 + 16) + 16);
    EXPECT_EQ(small.width, 3 * (120 + 16) + 16);
    EXPECT_EQ(small.height, 213 + 44 + 16 + 16);
}

TEST_F(ShotTest, ASheetBeforeAnyShotIsAnError) {
    const Result r = play("wait 2f\nsheet " + (dir / "none.png").string() + "\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("sheet: no shot taken yet"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

}  // namespace

namespace {

TEST_F(ShotTest, TheHeadlessDemoOfMakeRunPlaysToItsEndAndWritesEachScreenshot) {
    // make run plays it where there is no display; a level set or screen that
    // breaks it must fail here, not in front of a person.
    const Result r = run("run " + q(fs::path(WORDLINK_TEST_DATA) / "../../scripts/first-session.script") +
                             " --save-dir " + q(dir) + " --now 1700000000",
                         "cd " + q(dir) + " &&");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    for (const char* name : {"1-login.png", "2-play.png", "3-first-word.png", "4-level-done.png", "5-back.png"}) {
        const auto image = engine::sdl::loadImage((dir / name).string());
        EXPECT_EQ(image.width, 640) << name;
    }
    // Both board words were found: the level was passed.
    EXPECT_NE(r.out.find(R"("pass.mp3")"), std::string::npos) << r.out;
}

}  // namespace
