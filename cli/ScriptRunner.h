#pragma once
// The headless runner's side that script verbs act on (see cli/ScriptVerbs.cpp):
// the game in virtual time, its touches, its clock and what it did. The runner
// owns the run loop; each verb's action reaches the game through these methods
// and through cli/GameProbe.h.
#include <nlohmann/json.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/HeadlessRunner.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Vec2.h"
#include "host/desktop/DesktopHost.h"

// What shots are drawn with: the SDL pixel backend, or in the browser build the
// canvas backend on the page's hidden shot canvas.
#ifdef __EMSCRIPTEN__
namespace engine::web {
class CanvasRenderer;
}
namespace cli {
using ShotRenderer = engine::web::CanvasRenderer;
}
#else
namespace engine::sdl {
class SdlRenderer;
}
namespace cli {
using ShotRenderer = engine::sdl::SdlRenderer;
}
#endif

namespace cli {

using Json = nlohmann::ordered_json;

// A contact sheet's cell: a 640-wide shot at three eighths, as each shot keeps
// it; a sheet may shrink its cells down to the smallest width.
constexpr int kSheetCellWidth = 240;
constexpr int kSheetCellMinWidth = 80;

// Thrown by a verb that cannot go on: the run ends with exit code 2.
struct ScriptError {
    std::string message;
};
// Thrown by an expectation that does not hold: the run ends with exit code 1.
struct ExpectFailed {
    Json expected, found;
};

class ScriptRunner {
public:
    ScriptRunner(const RunOptions& options, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    int run(const std::vector<ScriptCommand>& script, std::ostream& err);

    // Runs n frames of 1/60 s (in the background the wall clock goes on alone).
    void runFrames(long long n);
    // Moves the wall clock only.
    void advanceClock(double seconds);
    // Touches down on the first widget's centre, moves through the others, lifts
    // on the last; a script error when one is not on screen.
    // With lift false the finger stays down on the last one (a drag held for a
    // shot) until release(); a touch while it is down is a script error.
    void touchPath(const std::vector<std::string>& names, bool lift = true);
    // Touches down at the first point (design coordinates), moves through the
    // others and lifts at the last (unless lift is false); one point is a tap.
    void touchPoints(const std::vector<engine::Vec2>& points, bool lift = true);
    // Lifts the finger a held drag left down; a script error when none is.
    void release();
    // Ends the game as the process would end and starts it again.
    void restart();
    // Prints one line of the log now (after anything still pending).
    void print(const Json& line);
    // Draws the screen as it is now (no time passes) at the design resolution
    // and writes it to `path` as PNG; a script error when it cannot.
    void saveShot(const std::string& path);
    // Writes one picture of every shot taken so far in the run, `columns` to a
    // row, each `cellWidth` pixels wide (at most kSheetCellWidth) and named by its
    // file name; a script error when there is none or it cannot be written, and
    // in the browser build, which has no contact sheets.
    void saveSheet(const std::string& path, int columns, int cellWidth = kSheetCellWidth);
    // Seconds of frames run since the start.
    double elapsedSeconds() const { return elapsed_; }
    // The coins the last `expect coins` saw (its gains count from there).
    std::optional<long long> coinsSeen;
    // While quiet, host calls and sounds are not printed (they are still
    // recorded and seen by the expectations); a long autoplay prints its own lines.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // Every sound call since the start.
    const std::vector<engine::AudioCall>& sounds() const { return audio_.calls(); }

    // What happened since the previous look of the same kind (the marks of
    // `expect host`, `expect sound` and `expect event`); each look moves its mark.
    std::vector<host::HostCall> hostCallsSinceLastLook();
    std::vector<engine::AudioCall> soundsSinceLastLook();
    std::vector<std::pair<int, int>> eventsSinceLastLook();  // (id, source type)

    // The log line of a sound call: {"type": "sound", "call": ..., "file": ...,
    // "volume": ..., "loop": ...}, with only the arguments the call has.
    static Json soundJson(const engine::AudioCall& call);

private:
    void setUp();
    void installClock();
    // Frames draw with the software pixel backend when the script takes
    // shots (so render textures hold what the game drew into them); other
    // scripts draw nothing and run faster.
    void installRenderer();
    void shutdown();
    void flushOutput();
    // "SCRIPT: line N: " for an error message (the parts that are known).
    std::string where(const ScriptCommand* cmd) const;

    RunOptions options_;
    std::ostream& out_;
    engine::VirtualClock clock_;
    engine::RecordingAudioPlayer audio_;
    host::DesktopHost host_;
    std::unique_ptr<ShotRenderer> pixels_;
    struct SheetShot;
    std::vector<SheetShot> sheetShots_;  // every shot so far, shrunk to a sheet cell
    bool started_ = false;
    bool quiet_ = false;
    std::optional<engine::Vec2> held_;  // where a held drag's finger is down
    double elapsed_ = 0;           // seconds of frames run since the start
    size_t soundsPrinted_ = 0;     // sound calls already printed
    size_t soundsChecked_ = 0;     // sound calls before the last look
    size_t hostChecked_ = 0;       // host calls before the last look
    std::vector<std::pair<int, int>> events_;  // (id, source type) since the last look
    std::vector<std::string> pendingHost_;     // rendered host lines not printed yet
};

}  // namespace cli
