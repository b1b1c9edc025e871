/*
 * Runs the game in a desktop window, played by hand or driven by a demo file. The arguments, the
 * demo and the folders are checked before a window opens. Then the window, the audio player and
 * the host are hooked into engine-wide settings, the game is started, and a frame loop runs until
 * the window, the demo or the host ends it. Demo steps are turned into clicks and keys on the
 * window, timed by the sum of the frame times and not by the wall clock. PlayState takes the
 * engine-wide settings back on every return after it is created.
 */
#include "cli/PlayCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/GameProbe.h"
#include "cli/JsonOutput.h"
#include "cli/Sky.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/sdl/SdlAudioPlayer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/app/AppDelegate.h"
#include "game/platform/HostBridge.h"
#include "host/desktop/DesktopAnswers.h"
#include "host/desktop/DesktopHost.h"

namespace cli {
namespace {

const char* const kUsage = "play [--data DIR] [--save-dir DIR] [--size WxH] [--demo FILE]";
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLoginAnswerAfter = 1.0;  // seconds, as a phone's host answers after its own start

// One demo command. The verb decides which field counts: `seconds` for wait, `point` for click,
// `text` for key, tap and shot. `line` is kept for messages while the demo runs.
struct DemoStep {
    int line = 0;
    std::string verb;
    double seconds = 0;
    engine::Vec2 point;
    std::string text;
};

// Stops at the first bad line with its number in `error`; `steps` may by then hold the lines
// before it, so use them only when this returns true.
bool parseDemo(const std::string& path, std::vector<DemoStep>& steps, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read demo '" + path + "'";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t hash = line.find('#');
        // Cuts from the first '#' wherever it stands, so a widget or file name in a demo cannot
        // contain one.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        DemoStep s;
        s.line = n;
        // Blank and comment-only lines give no step, but n has counted them, so messages show the
        // line number an editor shows.
        if (!(words >> s.verb)) continue;
        std::string extra;
        bool ok = true;
        if (s.verb == "wait") {
            ok = bool(words >> s.seconds) && s.seconds >= 0;
        } else if (s.verb == "click") {
            ok = bool(words >> s.point.x >> s.point.y);
        } else if (s.verb == "key" || s.verb == "shot" || s.verb == "tap") {
            ok = bool(words >> s.text);
        } else if (s.verb != "quit") {
            error = path + ": line " + std::to_string(n) + ": unknown command '" + s.verb + "'";
            return false;
        }
        // A leftover word is an error too: "wait 1 2" is refused instead of silently waiting one
        // second.
        if (!ok || (words >> extra)) {
            error = path + ": line " + std::to_string(n) + ": " + s.verb +
                    (s.verb == "wait" ? " takes seconds" : s.verb == "click" ? " takes X Y" : " takes one word");
            return false;
        }
        steps.push_back(s);
    }
    return true;
}

// The player's data folder on this desktop: $XDG_DATA_HOME/wordlink/, or
// ~/.local/share/wordlink/ when that is unset or not an absolute path (as
// the XDG base directories say to treat it); empty without a home.
std::string userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return (std::filesystem::path(data) / "wordlink").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (std::filesystem::path(home) / ".local/share/wordlink").string();
    return {};
}

// Undoes the engine-wide settings of a play when it ends, however it ends.
struct PlayState {
    ~PlayState() {
        // `started` is set only after startGame has succeeded, so a failed start clears the
        // settings without stopping a game that never ran.
        if (started) probe::stopGame();
        SetHostBridge(nullptr);
        engine::Director::getInstance().setRenderer(nullptr);
        engine::Director::getInstance().setOpenGLView(nullptr);
        engine::AudioPlayer::setInstance(nullptr);
        engine::Label::setTextMeasurer(nullptr);
    }
    bool started = false;
};

}  // namespace

// The key lines come from DesktopAnswers, which also handles the keys; the demo commands are
// written out here and must be kept in step with parseDemo.
std::string playHelp() {
    std::string text = "Keys in the window:\n";
    for (const std::string& line : host::DesktopAnswers::keyHelp()) text += "  " + line + "\n";
    text += "The mouse is the finger. A demo file (--demo) has one command a line:\n"
            "  wait SECONDS | click X Y | tap WIDGET | key NAME | shot FILE.png | quit\n";
    return text;
}

int runPlayCommand(const Args& args) {
    std::string dataDir = WORDLINK_BUILD_RES, saveDir, demoPath;
    int width = 0, height = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Returns false when nothing follows.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--data") {
            if (!value(dataDir)) return usageError("play", kUsage);
        } else if (a == "--save-dir") {
            if (!value(saveDir)) return usageError("play", kUsage);
        } else if (a == "--demo") {
            if (!value(demoPath)) return usageError("play", kUsage);
        } else if (a == "--size") {
            char x = 0;
            // If the value is missing the stream stays empty and the read below fails, so that
            // case ends in the same message as a malformed size. "480x800" is read as 480, 'x',
            // 800.
            std::istringstream in;
            if (value(text)) in.str(text);
            if (!(in >> width >> x >> height) || x != 'x' || width < 180 || height < 320 || width > 8192 ||
                height > 8192)
                return fail("play", "--size takes WIDTHxHEIGHT, at least 180x320", 2);
        } else {
            return unknownOption("play", a, kUsage);
        }
    }
    std::vector<DemoStep> demo;
    std::string error;
    // The whole demo is parsed up front, so a typo in its last line is reported before the game
    // starts and not minutes into a play.
    if (!demoPath.empty() && !parseDemo(demoPath, demo, error)) return fail("play", error, 2);
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) return fail("play", "data folder '" + dataDir + "' is not a folder", 2);
    if (saveDir.empty()) saveDir = userDataFolder();
    if (saveDir.empty()) return fail("play", "no home folder for the save: give --save-dir DIR", 2);
    // The result is judged by the is_directory test that follows, so a folder that already exists
    // and one just made are treated alike.
    std::filesystem::create_directories(saveDir, ec);
    if (!std::filesystem::is_directory(saveDir, ec))
        return fail("play", "save folder '" + saveDir + "' cannot be made", 2);
    // back() needs a non-empty string. An empty dataDir has already failed the is_directory test,
    // and an empty saveDir was refused above.
    if (dataDir.back() != '/') dataDir += '/';
    if (saveDir.back() != '/') saveDir += '/';

    engine::sdl::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    std::unique_ptr<engine::sdl::SdlWindow> window = engine::sdl::SdlWindow::open(options, &error);
    if (!window) return fail("play", error + " (wordlink run SCRIPT plays without one)", 2);
    applySky(window->renderer());

    // Created after the window, so its destructor runs while the window still exists. The returns
    // further up need no undoing, as none of the engine-wide settings it clears has been made by
    // then.
    PlayState state;
    engine::sdl::SdlRenderer::installTextMeasurer();
    engine::sdl::SdlAudioPlayer audio;
    engine::AudioPlayer::setInstance(&audio);
    engine::FileUtils::getInstance().setWritablePath(saveDir);
    engine::FileUtils::getInstance().setResourceRoot(dataDir);
    host::DesktopHost host;
    // Every host call is printed; the waiting ones are shown over the game
    // with their keys (and printed once each time they change).
    host::DesktopAnswers answers(host, [](const host::HostCall& call) {
        std::cout << host::renderHostCallLine(call) << std::endl;
    });
    // Compares with the overlay already shown, so an unchanged list is neither printed nor set
    // again. The line is printed before the move, which gives the list away.
    answers.setChanged([&] {
        std::vector<std::string> prompts = answers.prompts();
        if (prompts == window->overlay()) return;
        std::cout << jsonLine({{"type", "waiting"}, {"requests", prompts}}) << std::endl;
        window->setOverlay(std::move(prompts));
    });
    // The bridge, view and renderer are set before startGame, so that they are in place when the
    // game starts up.
    SetHostBridge(&host);
    engine::Director& director = engine::Director::getInstance();
    director.setOpenGLView(window->view());
    director.setRenderer(&window->renderer());
    if (!probe::startGame()) return fail("play", "the game did not start", 2);
    state.started = true;
    std::cout << jsonLine({{"type", "play"}, {"save", saveDir}, {"keys", host::DesktopAnswers::keyHelp()}})
              << std::endl;

    bool quit = false;
    // The handlers capture locals by reference and are passed to pollEvents in each pass of the
    // loop; `quit` is only a flag, so the pass in which it is set still runs to its end.
    engine::sdl::SdlWindow::Handlers handlers;
    handlers.quit = [&] { quit = true; };
    handlers.background = [&] { probe::enterBackground(); };
    handlers.foreground = [&] { probe::enterForeground(); };
    handlers.key = [&](const std::string& name) { answers.key(name); };
    handlers.resized = [&](const engine::Size& frame) {
        // The game's resolution policy, applied to the new column.
        window->view()->setDesignResolutionSize(CAppDelegate::kDesignWidth, CAppDelegate::kDesignHeight,
                                                CAppDelegate::PolicyForFrame(frame.width, frame.height));
    };

    // The login answer and the demo's waits follow the game's own clock (the
    // frame times fed to it, each at most 0.1 s), so a slow machine or a
    // sanitizer build reaches the same moments of play as a fast one.
    double last = engine::sdl::SdlWindow::seconds();
    // demoUntil is the game time before which no further demo step runs. Both start at 0, so the
    // first step is due in the first pass.
    double gameTime = 0, demoUntil = 0;
    bool loginAnswered = false;
    size_t next = 0;
    int code = 0;
    while (!quit && !host.exitRequested()) {
        window->pollEvents(handlers);
        const double now = engine::sdl::SdlWindow::seconds();
        // The flag makes this happen once, in the first pass at or after the set time.
        if (!loginAnswered && gameTime >= kLoginAnswerAfter) {
            loginAnswered = true;
            loginCallback();
        }
        std::string shot;
        // Several steps can run in one pass; a wait with a positive time ends the run by moving
        // demoUntil ahead. At game time 2.0, "wait 1.5" holds the next step until 3.5.
        while (!demoPath.empty() && gameTime >= demoUntil) {
            // The demo's end also ends the play, but only once a closing wait has run out, since
            // the loop condition is tested first. Without --demo this loop is never entered.
            if (next >= demo.size()) {
                quit = true;
                break;
            }
            const DemoStep& s = demo[next++];
            if (s.verb == "wait") demoUntil = gameTime + s.seconds;
            else if (s.verb == "click") window->pushClick(s.point);
            else if (s.verb == "tap") {
                // At the widget's centre, as a player's click would be.
                engine::Node* node = probe::findVisibleNode(s.text);
                // The widget is looked up once, when the step is due, with no second try. A demo
                // must therefore wait until the widget is on screen; a miss ends the play with
                // exit code 1.
                if (!node) {
                    std::cerr << "wordlink play: " << demoPath << ": line " << s.line << ": no visible widget '"
                              << s.text << "'\n";
                    code = 1;
                    quit = true;
                    break;
                }
                const engine::Size& size = node->getContentSize();
                // The middle is computed in the node's own coordinates and then converted, so the
                // position and scale of its parents are taken into account.
                window->pushClick(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
            }
            else if (s.verb == "key") window->pushKey(s.text);
            else if (s.verb == "quit") quit = true;
            else if (s.verb == "shot") {
                // Only noted here, because this pass has not been drawn yet. The break keeps later
                // steps from changing the scene before the picture is taken.
                shot = s.text;
                break;
            }
        }
        // A stall of 3 s moves the game on by only 0.1 s, so animations and demo waits do not jump
        // ahead. `last` still takes the real time, so the rest of the stall is dropped and not
        // caught up later.
        const double dt = std::min(now - last, 0.1);
        last = now;
        gameTime += dt;
        // While the director is not animating no frame is run or shown, yet gameTime has already
        // moved on, so waits keep running out.
        if (director.isAnimating()) {
            director.mainLoop(static_cast<float>(dt));
            window->drawOverlay();
            if (!shot.empty()) {
                // Taken after the overlay is drawn and before present(), so the picture includes
                // any waiting prompts.
                if (window->renderer().saveScreen(shot, &error)) {
                    std::cout << jsonLine({{"type", "shot"}, {"file", shot}}) << std::endl;
                } else {
                    std::cerr << "wordlink play: shot: " << error << '\n';
                    code = 2;
                    quit = true;
                }
            }
            window->present();
        }
        // About 60 frames a second, also where the screen does not wait for its refresh.
        engine::sdl::SdlWindow::sleep(kFrame - (engine::sdl::SdlWindow::seconds() - now));
    }
    // 0 after a normal end, 1 when a tap found no widget, 2 when a picture could not be saved.
    return code;
}

}  // namespace cli
