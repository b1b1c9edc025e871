#include "cli/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>

#include "cli/GameProbe.h"
#include "cli/JsonOutput.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/app/SearchPaths.h"
#include "game/core/EventEngine.h"
#include "game/platform/HostBridge.h"
#include "game/script/MathUtil.h"
#include "host/desktop/DesktopHost.h"

using json = nlohmann::ordered_json;

namespace cli {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Raised by a command that cannot go on; caught once by the run loop.
struct ScriptError {
    std::string message;
};
struct ExpectFailed {
    json expected, found;
};

json soundLine(const std::string& logLine) {
    std::istringstream words(logLine);
    std::string call;
    words >> call;
    json line = {{"type", "sound"}, {"call", call}};
    std::string word;
    while (words >> word) {
        auto eq = word.find('=');
        if (eq == std::string::npos) {
            if (call.find("Volume") != std::string::npos)
                line["volume"] = std::atof(word.c_str());
            else
                line["file"] = word;
        } else if (word.compare(0, eq, "loop") == 0) {
            line["loop"] = word.substr(eq + 1) == "1";
        }
    }
    return line;
}

// A host call matches when its name is the same and the words given equal its
// first arguments (an integer argument as its decimal text): a script names as
// many arguments as it cares about.
bool callMatches(const host::HostCall& call, const std::string& name, std::vector<std::string>::const_iterator first,
                 std::vector<std::string>::const_iterator last) {
    if (call.call != name) return false;
    if (static_cast<size_t>(last - first) > call.args.size()) return false;
    for (size_t i = 0; first != last; ++first, ++i) {
        const auto& arg = call.args[i];
        const std::string text = std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                                                   : std::get<std::string>(arg);
        if (text != *first) return false;
    }
    return true;
}

bool compare(long long found, const std::string& op, long long want) {
    if (op == "==") return found == want;
    if (op == "!=") return found != want;
    if (op == "<") return found < want;
    return found > want;
}

class Runner {
public:
    Runner(const RunOptions& options, std::ostream& out) : options_(options), out_(out) {}
    ~Runner() { shutdown(); }

    int run(const std::vector<ScriptCommand>& script, std::ostream& err);

private:
    void setUp();
    void installClock();
    void shutdown();
    void frames(long long n);
    void flushOutput();
    void execute(const ScriptCommand& cmd);
    void expect(const ScriptCommand& cmd);
    void touchPath(const std::vector<std::string>& names);
    engine::Vec2 centreOf(const std::string& name);
    void print(const json& line) { out_ << jsonLine(line) << '\n'; }

    RunOptions options_;
    std::ostream& out_;
    engine::VirtualClock clock_;
    engine::RecordingAudioPlayer audio_;
    host::DesktopHost host_;
    bool started_ = false;
    double elapsed_ = 0;           // seconds of frames run since the start
    size_t soundsPrinted_ = 0;     // audio log lines already printed
    size_t soundsChecked_ = 0;     // audio log lines before the last `expect sound`
    size_t hostChecked_ = 0;       // host calls before the last `expect host`
    std::vector<std::pair<int, int>> events_;  // (id, source type) since the last `expect event`
    std::vector<std::string> pendingHost_;  // rendered host lines not printed yet
};

// The engine forgets its clock when it is reset (a restart), so it is installed
// again each time; the time itself goes on.
void Runner::installClock() {
    engine::Clock::setCurrent(&clock_);
    engine::Director::getInstance().setVirtualClock(&clock_);
}

void Runner::setUp() {
    clock_.set(options_.nowSeconds * 1000000LL);
    installClock();
    engine::AudioPlayer::setInstance(&audio_);
    engine::FileUtils::getInstance().setWritablePath(options_.saveDir);
    engine::FileUtils::getInstance().setResourceRoot(options_.dataDir);
    host_.setObserver([this](const host::HostCall& call) { pendingHost_.push_back(host::renderHostCallLine(call)); });
    SetHostBridge(&host_);
    SetEventExecuteObserver([this](unsigned short id, unsigned char type, unsigned int, const char*, int) {
        events_.emplace_back(id, type);
    });
    // Every draw of the game comes from this seed, not from the start time.
    CMathUtil::SetFixedSeed(static_cast<long>(options_.seed));
    if (!probe::startGame()) throw ScriptError{"the game did not start"};
    started_ = true;
    flushOutput();
}

void Runner::shutdown() {
    if (started_) probe::stopGame();
    started_ = false;
    SetEventExecuteObserver(nullptr);
    CMathUtil::ClearFixedSeed();
    SetHostBridge(nullptr);
    engine::AudioPlayer::setInstance(nullptr);
    engine::Director::getInstance().setVirtualClock(nullptr);
    engine::Clock::setCurrent(nullptr);
}

void Runner::flushOutput() {
    for (auto& line : pendingHost_) out_ << line << '\n';
    pendingHost_.clear();
    const auto& log = audio_.log();
    for (; soundsPrinted_ < log.size(); ++soundsPrinted_) print(soundLine(log[soundsPrinted_]));
}

void Runner::frames(long long n) {
    auto& director = engine::Director::getInstance();
    for (long long i = 0 ; i < n && !host_.exitRequested(); ++i) {
        // Asynchronous loads finish before the frame, so their completions come on
        // the next frame as on a fast device, and every run is the same.
        probe::finishAsyncLoads();
        if (director.isAnimating()) {
            director.step();
        } else {
            // In the background no frames run, but the wall clock goes on.
            clock_.advanceSeconds(kFrame);
        }
        elapsed_ += kFrame;
        flushOutput();
    }
}

engine::Vec2 Runner::centreOf(const std::string& name) {
    engine::Node* node = probe::findVisibleNode(name);
    if (!node && probe::isUnbuiltWindow(name)) throw ScriptError{"window '" + name + "' does not exist yet"};
    if (!node) throw ScriptError{"no visible widget '" + name + "'"};
    const auto& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void Runner::touchPath(const std::vector<std::string>& names) {
    // All points are found before the finger goes down: a drag that names a
    // widget that is not on screen is a script error, not half a gesture.
    std::vector<engine::Vec2> points;
    for (const auto& name : names) points.push_back(centreOf(name));
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // A tap is down and up at one point; a drag moves through every later point.
    dispatcher.dispatchTouchBegan(0, points.front());
    flushOutput();
    for (size_t i = 1; i < points.size(); ++i) {
        dispatcher.dispatchTouchMoved(0, points[i]);
        flushOutput();
    }
    dispatcher.dispatchTouchEnded(0, points.back());
    flushOutput();
}

void Runner::execute(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    if (v == "wait") {
        frames(cmd.frames);
    } else if (v == "advance") {
        clock_.advanceSeconds(cmd.seconds);
    } else if (v == "tap") {
        touchPath({a[0]});
    } else if (v == "drag") {
        touchPath(a);
    } else if (v == "spell") {
        std::string why;
        auto buttons = probe::ringButtonsFor(a[0], why);
        if (buttons.empty()) throw ScriptError{"cannot spell '" + a[0] + "': " + why};
        touchPath(buttons);
    } else if (v == "key") {
        engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(
            engine::EventKeyboard::KeyCode::KEY_BACK);
    } else if (v == "background") {
        probe::enterBackground();
    } else if (v == "foreground") {
        probe::enterForeground();
    } else if (v == "restart") {
        probe::stopGame();
        started_ = false;
        installClock();
        if (!probe::startGame()) throw ScriptError{"the game did not start again"};
        started_ = true;
    } else if (v == "host") {
        const std::string& cb = a[0];
        auto num = [&](size_t i) { return static_cast<int>(std::strtoll(a[i].c_str(), nullptr, 10)); };
        if (cb == "loginCall") loginCallback();
        else if (cb == "payCallback") payCallback(num(1), num(2));
        else if (cb == "adCallback") adCallback(num(1), num(2));
        else if (cb == "rewardCallback") rewardCallback(num(1), num(2));
        else if (cb == "facebookInfo") faceBookLoginCall(a[1], a[2]);
        else if (cb == "shopPrice") shopPriceCall(a[1], a[2]);
    } else if (v == "expect") {
        expect(cmd);
    } else if (v == "dump") {
        json line = {{"type", "dump"}, {"time", std::round(elapsed_ * 1000.0) / 1000.0}, {"layouts", probe::visibleLayouts()},
                     {"windows", probe::visibleWindows()}};
        auto props = probe::playerProps();
        line["props"] = props ? json(*props) : json(nullptr);
        auto coins = probe::coins();
        line["coins"] = coins ? json(*coins) : json(nullptr);
        print(line);
    } else if (v == "shot") {
        throw ScriptError{"shot needs a render backend, which this build does not have yet"};
    }
    flushOutput();
}

void Runner::expect(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& kind = a[0];
    if (kind == "visible" || kind == "hidden") {
        const bool want = kind == "visible";
        if (probe::isUnbuiltWindow(a[1])) throw ScriptError{"window '" + a[1] + "' does not exist yet"};
        auto window = probe::windowVisible(a[1]);
        bool found = window ? *window : probe::findVisibleNode(a[1]) != nullptr;
        if (found != want)
            throw ExpectFailed{json{{kind, a[1]}}, json{{found ? "visible" : "hidden", a[1]}}};
    } else if (kind == "text") {
        engine::Node* node = probe::findVisibleNode(a[1]);
        if (!node) throw ExpectFailed{json{{"text", a[1]}, {"value", a[2]}}, json{{"hidden", a[1]}}};
        std::string text = probe::textOf(node);
        if (text != a[2]) throw ExpectFailed{json{{"text", a[1]}, {"value", a[2]}}, json{{"text", a[1]}, {"value", text}}};
    } else if (kind == "prop") {
        auto props = probe::playerProps();
        if (!props) throw ExpectFailed{json{{"prop", cmd.args[1]}}, json{{"player", nullptr}}};
        int id = std::atoi(a[1].c_str());
        long long found = (*props)[id];
        if (!compare(found, a[2], cmd.number))
            throw ExpectFailed{json{{"prop", id}, {"op", a[2]}, {"value", cmd.number}}, json{{"prop", id}, {"value", found}}};
    } else if (kind == "coins") {
        auto coins = probe::coins();
        if (!coins) throw ExpectFailed{json{{"coins", a[1] + " " + a[2]}}, json{{"player", nullptr}}};
        if (!compare(*coins, a[1], cmd.number))
            throw ExpectFailed{json{{"coins", a[1] + " " + a[2]}}, json{{"coins", *coins}}};
    } else if (kind == "host") {
        const auto& calls = host_.calls();
        json want = {{"call", a[1]}, {"args", std::vector<std::string>(a.begin() + 2, a.end())}};
        bool hit = false;
        json seen = json::array();
        for (size_t i = hostChecked_; i < calls.size(); ++i) {
            seen.push_back(host::hostCallToJson(calls[i]));
            if (!hit && callMatches(calls[i], a[1], a.begin() + 2, a.end())) hit = true;
        }
        hostChecked_ = calls.size();
        if (!hit) throw ExpectFailed{want, json{{"calls", seen}}};
    } else if (kind == "sound") {
        const auto& log = audio_.log();
        bool hit = false;
        json seen = json::array();
        for (size_t i = soundsChecked_; i < log.size(); ++i) {
            json s = soundLine(log[i]);
            if (s.contains("file") && s["file"] == a[1]) hit = true;
            seen.push_back(std::move(s));
        }
        soundsChecked_ = log.size();
        if (!hit) throw ExpectFailed{json{{"sound", a[1]}}, json{{"sounds", seen}}};
    } else if (kind == "event") {
        int id = std::atoi(a[1].c_str()), src = std::atoi(a[2].c_str());
        bool hit = false;
        json seen = json::array();
        for (auto& e : events_) {
            if (e.first == id && e.second == src) hit = true;
            seen.push_back({e.first, e.second});
        }
        events_.clear();
        if (!hit) throw ExpectFailed{json{{"event", id}, {"src", src}}, json{{"events", seen}}};
    }
}

int Runner::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
    const ScriptCommand* current = nullptr;
    try {
        setUp();
        for (const auto& cmd : script) {
            current = &cmd;
            execute(cmd);
            // The game asked the host to quit: the process would end here.
            if (host_.exitRequested()) break;
        }
    } catch (const ScriptError& e) {
        flushOutput();
        err << "wordlink run: " << (current ? "line " + std::to_string(current->line) + ": " : "") << e.message
            << '\n';
        return 2;
    } catch (const ExpectFailed& e) {
        flushOutput();
        print(json{{"type", "fail"}, {"line", current ? current->line : 0}, {"expected", e.expected}, {"found", e.found}});
        err << "wordlink run: line " << (current ? current->line : 0) << ": expected " << e.expected.dump()
            << ", found " << e.found.dump() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int runScript(const RunOptions& options, const std::vector<ScriptCommand>& script, std::ostream& out,
              std::ostream& err) {
    Runner runner(options, out);
    return runner.run(script, err);
}

}  // namespace cli
