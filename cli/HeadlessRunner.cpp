/*
 * Plays a parsed script against the game by putting the runner's own clock, host bridge and audio
 * player into the engine's global slots. run() creates a pixel backend if the script takes
 * pictures, calls setUp(), then runs each command's table entry with the runner as argument. Host
 * calls queue as text in pendingHost_, sounds stay in the audio player's list, and flushOutput()
 * writes out what is new in both. Failures travel as exceptions to run(), which turns them into
 * exit codes. The destructor calls shutdown(), so the global slots are emptied however a run ends.
 */
#include "cli/HeadlessRunner.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "cli/GameProbe.h"
#include "cli/JsonOutput.h"
#include "cli/RunScript.h"
#include "cli/ScriptRunner.h"
#include "cli/ScriptVerbs.h"
#include "cli/Sky.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/event/EventDispatcher.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/web/CanvasRenderer.h"
#else
#include "engine/render/sdl/ContactSheet.h"
#include "engine/render/sdl/SdlRenderer.h"
#endif
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Node.h"
#include "game/app/SearchPaths.h"
#include "game/core/EventDefine.h"
#include "game/core/EventEngine.h"
#include "game/platform/HostBridge.h"
#include "game/script/MathUtil.h"

namespace cli {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A float as the shortest decimal that reads back as the same float, so 0.3f
// prints as 0.3 and not as the double nearest to it.
double shortestDecimal(float v) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminator, so one byte of the buffer is held back for it.
    const auto result = std::to_chars(text, text + sizeof text - 1, v);
    *result.ptr = '\0';
#else
    // A library without floating-point to_chars (the browser build's): the
    // fewest significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        // For 0.25f one digit gives "0.2", which reads back as another float; two digits give
        // "0.25" and the loop stops. Nine digits are enough for a float.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
#endif
    return std::strtod(text, nullptr);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The empty type still lets sheetShots_ count shots, so saveSheet() can tell "no shot yet" from
// "no sheets in this build".
struct ScriptRunner::SheetShot {};
#else
// One shot kept for a later contact sheet, already scaled to kSheetCellWidth so that full screens
// are not held for the whole run.
struct ScriptRunner::SheetShot {
    std::string label;
    engine::sdl::Image cell;
};
#endif

ScriptRunner::ScriptRunner(const RunOptions& options, std::ostream& out) : options_(options), out_(out) {}

ScriptRunner::~ScriptRunner() { shutdown(); }

Json ScriptRunner::soundJson(const engine::AudioCall& call) {
    Json line = {{"type", "sound"}, {"call", call.call}};
    if (!call.file.empty()) line["file"] = call.file;
    // The test is for presence, not value: a volume of 0 or a loop of false is printed, and a
    // field the call did not set is left out.
    if (call.volume) line["volume"] = shortestDecimal(*call.volume);
    if (call.loop) line["loop"] = *call.loop;
    return line;
}

// The engine forgets its clock when it is reset (a restart), so it is installed
// again each time; the time itself goes on.
void ScriptRunner::installClock() {
    engine::Clock::setCurrent(&clock_);
    engine::Director::getInstance().setVirtualClock(&clock_);
}

void ScriptRunner::installRenderer() {
    if (pixels_) engine::Director::getInstance().setRenderer(pixels_.get());
}

// Draws the running scene on demand without stepping the director or touching clock_, so a shot
// adds no time to the script.
void ScriptRunner::saveShot(const std::string& path) {
    if (!pixels_) throw ScriptError{"shot: no pixel backend"};
    engine::Director& director = engine::Director::getInstance();
    pixels_->beginFrame(director.getWinSize());
    if (engine::Scene* scene = director.getRunningScene()) scene->visit(*pixels_);
    pixels_->endFrame();
    std::string error;
#ifdef __EMSCRIPTEN__
    if (!pixels_->saveScreen(path, &error)) throw ScriptError{"shot: " + error};
    sheetShots_.push_back({});
#else
    const engine::sdl::Image screen = pixels_->readScreen();
    if (!engine::sdl::saveImage(screen, path, &error)) throw ScriptError{"shot: " + error};
    // With no slash in the path, npos + 1 wraps to 0 and the whole name is kept; "out/a.png" gives
    // "a.png".
    std::string label = path.substr(path.find_last_of('/') + 1);
    label = label.substr(0, label.size() - 4);  // without ".png"
    sheetShots_.push_back({label, engine::sdl::scaleToWidth(screen, kSheetCellWidth)});
#endif
    print(Json{{"type", "shot"}, {"file", path}});
}

void ScriptRunner::saveSheet(const std::string& path, int columns, int cellWidth) {
    if (sheetShots_.empty()) throw ScriptError{"sheet: no shot taken yet"};
#ifdef __EMSCRIPTEN__
    (void)path;
    (void)columns;
    (void)cellWidth;
    throw ScriptError{"sheet: the browser's runner makes no contact sheets (the desktop's does)"};
#else
    std::vector<engine::sdl::SheetCell> cells;
    // The cells are copied and sheetShots_ is not emptied, so a later sheet holds these shots
    // again along with any newer ones.
    for (const SheetShot& shot : sheetShots_) cells.push_back({shot.label, shot.cell});
    const engine::sdl::Image sheet = engine::sdl::makeContactSheet(cells, columns, cellWidth);
    std::string error;
    if (!engine::sdl::saveImage(sheet, path, &error)) throw ScriptError{"sheet: " + error};
    print(Json{{"type", "sheet"}, {"file", path}, {"shots", static_cast<int>(cells.size())}});
#endif
}

// Everything the game may reach while starting is installed before startGame(), so calls made
// during the start are already recorded and use virtual time and the fixed seed.
void ScriptRunner::setUp() {
    clock_.set(options_.nowSeconds * 1000000LL);
    installClock();
    // Text sizes are the sizes the fonts draw, with or without pixels.
#ifdef __EMSCRIPTEN__
    engine::web::CanvasRenderer::installTextMeasurer();
#else
    engine::sdl::SdlRenderer::installTextMeasurer();
#endif
    installRenderer();
    engine::AudioPlayer::setInstance(&audio_);
    engine::FileUtils::getInstance().setWritablePath(options_.saveDir);
    engine::FileUtils::getInstance().setResourceRoot(options_.dataDir);
    host_.setObserver([this](const host::HostCall& call) { pendingHost_.push_back(host::renderHostCallLine(call)); });
    SetHostBridge(&host_);
    // Every event is noted as an (id, type) pair for eventsSinceLastLook(). The text is copied by
    // its length, without relying on a terminator; null data or a length of 0 or less gives an
    // empty message.
    SetEventExecuteObserver([this](unsigned short id, unsigned char type, unsigned int, const char* data, int len) {
        events_.emplace_back(id, type);
        // A save that failed is printed where it happened, among the other lines.
        if (id == EVENT_SAVE_FAILED && type == SOURCE_TYPE_SYSTEM)
            pendingHost_.push_back(jsonLine(Json{{"type", "error"}, {"what", "save"},
                                                 {"message", std::string(data ? data : "", data && len > 0 ? len : 0)}}));
    });
    // Every draw of the game comes from this seed, not from the start time.
    CMathUtil::SetFixedSeed(static_cast<long>(options_.seed));
    if (!probe::startGame()) throw ScriptError{"the game did not start"};
    started_ = true;
    flushOutput();
}

// Works from any state, including after a setUp() that threw halfway, and a second call does no
// more than clear the slots again. The game stops first, while its clock, bridge and audio player
// are still installed. The slots point at members of this object, so they must be emptied before
// it goes.
void ScriptRunner::shutdown() {
    if (started_) probe::stopGame();
    started_ = false;
    SetEventExecuteObserver(nullptr);
    CMathUtil::ClearFixedSeed();
    SetHostBridge(nullptr);
    engine::Director::getInstance().setRenderer(nullptr);
    engine::Label::setTextMeasurer(nullptr);
    engine::AudioPlayer::setInstance(nullptr);
    engine::Director::getInstance().setVirtualClock(nullptr);
    engine::Clock::setCurrent(nullptr);
}

void ScriptRunner::flushOutput() {
    const auto& calls = audio_.calls();
    // Quiet output is dropped, not delayed: the sounds are marked as printed so they do not appear
    // once quiet_ is off. The hostChecked_ and soundsChecked_ positions stay put, so expectations
    // still see these calls.
    if (quiet_) {
        pendingHost_.clear();
        soundsPrinted_ = calls.size();
        return;
    }
    for (auto& line : pendingHost_) out_ << line << '\n';
    pendingHost_.clear();
    // Within one flush the host lines come before the sounds, which is why callers flush after
    // each frame and each touch event.
    for (; soundsPrinted_ < calls.size(); ++soundsPrinted_) out_ << jsonLine(soundJson(calls[soundsPrinted_])) << '\n';
}

void ScriptRunner::print(const Json& line) {
    // Whatever happened before this line must be printed ahead of it. quiet_ silences only the
    // flush, not the line itself.
    flushOutput();
    out_ << jsonLine(line) << '\n';
}

void ScriptRunner::runFrames(long long n) {
    auto& director = engine::Director::getInstance();
    // The exit request is tested before each frame, so a wait ends early once the game has asked
    // to quit.
    for (long long i = 0; i < n && !host_.exitRequested(); ++i) {
        // Asynchronous loads finish before the frame, so their completions come on
        // the next frame as on a fast device, and every run is the same.
        probe::finishAsyncLoads();
        if (director.isAnimating()) {
            director.step();
        } else {
            // In the background no frames run, but the wall clock goes on.
            clock_.advanceSeconds(kFrame);
        }
        // Counted in both branches, so 90 turns add 1.5 s whether or not the game is in the
        // background. advanceClock() leaves it alone.
        elapsed_ += kFrame;
        flushOutput();
    }
}

void ScriptRunner::advanceClock(double seconds) {
    // Tested before the clock moves, so a refused advance leaves the time as it was. A clock at
    // 1,500,000 microseconds advanced by 2 would reach 3.5 s.
    const double reached = clock_.micros() / 1e6 + seconds;
    if (reached > static_cast<double>(kMaxClockSeconds))
        throw ScriptError{"advance: the clock would pass 9999-12-31 23:59:59 UTC (Unix " +
                          std::to_string(kMaxClockSeconds) + " s), the latest time a run may reach"};
    clock_.advanceSeconds(seconds);
}

void ScriptRunner::restart() {
    probe::stopGame();
    // Cleared until the new start succeeds, so that a failed restart does not make shutdown() stop
    // the game a second time.
    started_ = false;
    installClock();
    installRenderer();
    if (!probe::startGame()) throw ScriptError{"the game did not start again"};
    started_ = true;
}

void ScriptRunner::touchPath(const std::vector<std::string>& names, bool lift) {
    // All points are found before the finger goes down: a drag that names a
    // widget that is not on screen is a script error, not half a gesture.
    std::vector<engine::Vec2> points;
    for (const auto& name : names) {
        engine::Node* node = probe::findVisibleNode(name);
        if (!node && probe::isUnbuiltWindow(name)) throw ScriptError{"window '" + name + "' does not exist yet"};
        if (!node) throw ScriptError{"no visible widget '" + name + "'"};
        const auto& size = node->getContentSize();
        // The touch goes to the middle of the widget: a size of 100 x 40 gives the local point
        // (50, 20), then converted to world space.
        points.push_back(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    touchPoints(points, lift);
}

// Plays one finger, always id 0. Points A, B, C become began at A, moved to B, moved to C, ended
// at C. Without lift the end is left out and the last point is kept in held_ for release().
void ScriptRunner::touchPoints(const std::vector<engine::Vec2>& points, bool lift) {
    if (points.empty()) return;
    if (held_) throw ScriptError{"a finger is still down from hold (release it first)"};
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // A tap is down and up at one point; a drag moves through every later point.
    dispatcher.dispatchTouchBegan(0, points.front());
    flushOutput();
    for (size_t i = 1; i < points.size(); ++i) {
        dispatcher.dispatchTouchMoved(0, points[i]);
        flushOutput();
    }
    if (!lift) {
        held_ = points.back();
        return;
    }
    dispatcher.dispatchTouchEnded(0, points.back());
    flushOutput();
}

void ScriptRunner::release() {
    if (!held_) throw ScriptError{"release: no finger is down (hold first)"};
    // The point is copied out because reset() destroys it. Clearing held_ before the dispatch
    // means an exception from a touch handler does not leave the finger marked as down.
    const engine::Vec2 at = *held_;
    held_.reset();
    engine::Director::getInstance().getEventDispatcher().dispatchTouchEnded(0, at);
    flushOutput();
}

// Returns copies of the calls made since the previous look and moves the mark: with 5 calls and a
// mark of 3, the last 2 come back and the next look starts at 5.
std::vector<host::HostCall> ScriptRunner::hostCallsSinceLastLook() {
    const auto& calls = host_.calls();
    std::vector<host::HostCall> recent(calls.begin() + static_cast<long>(hostChecked_), calls.end());
    hostChecked_ = calls.size();
    return recent;
}

std::vector<engine::AudioCall> ScriptRunner::soundsSinceLastLook() {
    // soundsChecked_ is separate from soundsPrinted_, so printing a sound does not use it up for
    // expectations.
    const auto& calls = audio_.calls();
    std::vector<engine::AudioCall> recent(calls.begin() + static_cast<long>(soundsChecked_), calls.end());
    soundsChecked_ = calls.size();
    return recent;
}

std::vector<std::pair<int, int>> ScriptRunner::eventsSinceLastLook() { return std::exchange(events_, {}); }

std::string ScriptRunner::where(const ScriptCommand* cmd) const {
    std::string text = options_.scriptName.empty() ? "" : options_.scriptName + ": ";
    if (cmd) text += "line " + std::to_string(cmd->line) + ": ";
    return text;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
    const ScriptCommand* current = nullptr;
    try {
        // The backend must exist before setUp(), which installs it as the renderer. It is created
        // once, at the first shot or sheet, and current is still null, so a failure here is
        // reported without a line number.
        for (const auto& cmd : script) {
            if ((cmd.verb != "shot" && cmd.verb != "sheet") || pixels_) continue;
            std::string error;
            // What a player sees: the design resolution, one point a pixel.
#ifdef __EMSCRIPTEN__
            pixels_ = engine::web::CanvasRenderer::create("#shots", &error);
#else
            pixels_ = engine::sdl::SdlRenderer::createOffscreen(640, 1136, &error);
#endif
            if (!pixels_) throw ScriptError{"shot: " + error};
            applySky(*pixels_);
        }
        setUp();
        for (const auto& cmd : script) {
            // Set before the command is tried, so that an error names the line it came from.
            current = &cmd;
            if (!cmd.entry) throw ScriptError{"unknown command '" + cmd.verb + "'"};
            cmd.entry->run(*this, cmd);
            flushOutput();
            // The game asked the host to quit: the process would end here.
            if (host_.exitRequested()) break;
        }
    } catch (const ScriptError& e) {
        // What the game did before the failure is still printed, ahead of the error.
        flushOutput();
        err << "wordlink run: " << printable(where(current) + e.message) << '\n';
        return 2;
    } catch (const ExpectFailed& e) {
        flushOutput();
        print(Json{{"type", "fail"}, {"line", current ? current->line : 0}, {"expected", e.expected}, {"found", e.found}});
        err << "wordlink run: "
            << printable(where(current) + "expected " + e.expected.dump(-1, ' ', false, Json::error_handler_t::replace) +
                         ", found " + e.found.dump(-1, ' ', false, Json::error_handler_t::replace))
            << '\n';
        return 1;
    } catch (const std::exception& e) {
        flushOutput();
        err << "wordlink run: " << printable(where(current) + "the game failed: " + e.what()) << '\n';
        return 2;
    }
    return 0;
}

int runScript(const RunOptions& options, const std::vector<ScriptCommand>& script, std::ostream& out,
              std::ostream& err) {
    ScriptRunner runner(options, out);
    return runner.run(script, err);
}

}  // namespace cli
