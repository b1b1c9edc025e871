// `wordlink play` in a real window on a virtual display (xvfb-run): the first
// screen drawn in the window, clicks that reach the game as touches, the
// host's waiting requests on their band and answered by keys, the save in the
// XDG data folder, and the errors of a play that cannot start.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"

namespace {

using namespace clitest;

struct PlayWindowTest : CliTest {
    // A play that does not end by itself is stopped after two minutes (exit 124).
    Result shell(const std::string& prefix, const std::string& args) { return run(args, prefix + " timeout 120"); }
    // Plays `demo` in a window of `size` on a fresh virtual display, with the
    // save in the XDG data folder under this test's folder. Under the
    // sanitizers leaks are not looked for in the windowed play: the X11 and
    // D-Bus client libraries SDL loads and unloads by itself keep memory for
    // the process that LeakSanitizer cannot name once they are unloaded (the
    // game's own code is leak-checked by every headless test).
    Result play(const std::string& demo, const std::string& size) {
        std::ofstream(dir / "demo.txt", std::ios::binary) << demo;
        // The play's own exit code is kept in a file: xvfb-run's may be its
        // own (it exits 5 when its clean-up of its temporary folder races).
        const fs::path code = dir / "code";
        Result r = shell("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" XDG_DATA_HOME=" + q(dir / "xdg") +
                             " xvfb-run -a -s '-screen 0 1280x1200x24' sh -c '\"$0\" \"$@\"; echo $? >" +
                             code.string() + "'",
                     "play --size " + size + " --demo " + q(dir / "demo.txt"));
        if (fs::exists(code)) r.code = std::stoi(readAll(code));
        return r;
    }
    engine::sdl::Image shot(const std::string& name) {
        std::string error;
        engine::sdl::Image image = engine::sdl::loadImage((dir / name).string(), &error);
        EXPECT_FALSE(image.empty()) << name << ": " << error;
        return image;
    }
    static bool has(const Result& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }
};

// Mean difference per channel between two pictures of one size, 0..255.
double meanDifference(const engine::sdl::Image& a, const engine::sdl::Image& b) {
    double total = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) total += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return total / static_cast<double>(a.pixels.size());
}

TEST_F(PlayWindowTest, OpensOnTheLoginScreenAndClicksAndKeysReachTheGameAndTheHost) {
    // The login screen before the host's login answer (after one second); then
    // the play screen, where a click on the offer wall asks the host for a
    // rewarded video, which waits on the band until A says it was watched.
    const std::string demo =
        "wait 0.3\nshot " + (dir / "login.png").string() +
        "\nwait 1.7\ntap BtAppWall\nwait 0.3\nshot " + (dir / "asked.png").string() +
        "\nkey A\nwait 0.3\nquit\n";
    const Result r = play(demo, "640x1136");
    ASSERT_EQ(r.code, 0) << r.err << r.out;

    // The window shows what the headless shot of the login screen shows.
    const engine::sdl::Image login = shot("login.png");
    std::string error;
    const engine::sdl::Image reference = engine::sdl::loadImage(WORDLINK_TEST_DATA "/cli/login.png", &error);
    ASSERT_FALSE(reference.empty()) << error;
    ASSERT_EQ(login.width, 640);
    ASSERT_EQ(login.height, 1136);
    EXPECT_LT(meanDifference(login, reference), 6.0) << "the window's first screen is not the login screen";

    EXPECT_TRUE(has(r, R"({"type": "host", "call": "playAd", "args": [2, 1]})")) << r.out;
    EXPECT_TRUE(has(r, R"({"type": "waiting", "requests": ["Rewarded video: A watched (+25), S skipped"]})")) << r.out;
    // Watched: the reward was paid, after which the game asks for its advert.
    EXPECT_TRUE(has(r, R"({"type": "host", "call": "playAd", "args": [1, 2]})")) << r.out;
    EXPECT_TRUE(has(r, R"({"type": "waiting", "requests": ["Advert: A watched, S skipped"]})")) << r.out;

    // The band lies across the window's foot, below the game: one line of 62
    // points at the scale of the column that fits above it (1077 pixels high,
    // so 59 pixels of band), dark and solid from edge to edge; the game ends
    // where it begins.
    const engine::sdl::Image asked = shot("asked.png");
    ASSERT_EQ(asked.height, 1136);
    auto isBand = [&](int x, int y) {
        const uint8_t* p = asked.at(x, y);
        return p[0] == 0x14 && p[1] == 0x1B && p[2] == 0x33;
    };
    int top = asked.height;
    while (top > 0 && isBand(2, top - 1)) --top;
    EXPECT_NEAR(top, 1136 - 59, 1) << "the band's top row";
    for (int x : {2, 320, 637}) EXPECT_TRUE(isBand(x, 1135)) << x;
    EXPECT_FALSE(isBand(320, top - 3)) << "the game shows right above the band";

    // The save is in the XDG data folder.
    const fs::path save = dir / "xdg" / "wordlink";
    EXPECT_NE(r.out.find(R"({"type": "play", "save": ")" + save.string() + "/\""), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_directory(save));
    EXPECT_FALSE(fs::is_empty(save)) << "nothing was saved";
}

TEST_F(PlayWindowTest, AWideWindowShowsThePhoneColumnCentredAndClicksStillHitTheirWidgets) {
    const std::string demo = "wait 2\nshot " + (dir / "plain.png").string() + "\ntap BtAppWall\nwait 0.3\nshot " +
                             (dir / "wide.png").string() + "\n";
    const Result r = play(demo, "900x600");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(has(r, R"({"type": "host", "call": "playAd", "args": [2, 1]})")) << r.out;
    const engine::sdl::Image plain = shot("plain.png");
    const engine::sdl::Image wide = shot("wide.png");
    ASSERT_EQ(plain.width, 900);
    ASSERT_EQ(wide.width, 900);
    ASSERT_EQ(wide.height, 600);
    // Before the tap the column is 338 pixels wide in the middle (x 281 to
    // 619); after it the host's band of 31 pixels lies across the foot and the
    // column above it is 320 wide (x 290 to 610, rows 0 to 568). In both the
    // screen's backdrop goes on beside the column, mirrored, so its sky and
    // hills meet themselves at both edges from the top to the foot; and the
    // reward's popup dims the column and the bars alike.
    struct Seam {
        const engine::sdl::Image* image;
        const char* what;
        int left, right, rows;
    } seams[] = {{&plain, "before the tap", 281, 619, 600}, {&wide, "under the popup", 290, 610, 568}};
    for (const Seam& seam : seams) {
        for (int y = 10; y < seam.rows; y += 30) {
            for (const auto& [bar, inside] : {std::pair{seam.left - 2, seam.left + 1}, {seam.right + 1, seam.right - 2}}) {
                SCOPED_TRACE(testing::Message() << seam.what << ": row " << y << ", pixels " << bar << " and " << inside);
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(seam.image->at(bar, y)[c], seam.image->at(inside, y)[c], 8) << c;
            }
        }
    }
    // The bars' sky at the top, where it hardly changes with the column's
    // size, is dimmed to half.
    for (const auto& [x, y] : {std::pair{10, 6}, {890, 6}, {150, 12}, {750, 12}}) {
        SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(wide.at(x, y)[c], plain.at(x, y)[c] * 127 / 255, 4) << c;
    }
}

TEST_F(PlayWindowTest, APlayThatCannotStartSaysWhy) {
    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no display", "play --save-dir " + q(dir / "s"), 2, "no display"},
        {"size too small", "play --size 100x100", 2, "--size takes WIDTHxHEIGHT"},
        {"size not a size", "play --size big", 2, "--size takes WIDTHxHEIGHT"},
        {"no demo file", "play --demo " + q(dir / "none.txt"), 2, "cannot read demo"},
        {"unknown demo line", "play --demo " + q(dir / "bad.txt"), 2, "bad.txt: line 2: unknown command 'jump'"},
        {"no data folder", "play --data " + q(dir / "nothing"), 2, "is not a folder"},
        {"unknown option", "play --fullscreen", 2, "--fullscreen"},
    };
    std::ofstream(dir / "bad.txt") << "wait 1\njump 3\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a display even where the test runs on one.
        const Result r = shell("env -u DISPLAY -u WAYLAND_DISPLAY", c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(PlayWindowTest, ADemoThatTapsAWidgetNotOnScreenFails) {
    const Result r = play("wait 0.2\ntap NoSuchButton\nwait 1\n", "320x568");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("line 2: no visible widget 'NoSuchButton'"), std::string::npos) << r.err;
}

}  // namespace
