// The browser build's entry: the game on the page's canvas, in real time, with
// the browser host (cli/web/shell.html) answering the bridge.
//
// The page mounts the save folder /save/ on the browser's persistent storage
// and has loaded it, the game's data (/res/) and fonts (/fonts/) before main
// runs. Every finished save (the rename that ends the crash-safe sequence in
// /save/) is flushed to that storage at once.
//
// Host calls go to the page (Module.wordlinkHost.call) and are printed as JSON
// lines on the console; the page's panel answers the waiting ones through the
// desktop host's answers (wl_host_key), so the page answers as the desktop
// window does; an exit request does nothing in a page.
//
// The page can also find what a player sees, for its tests: wl_find (a
// visible widget's centre in CSS pixels), wl_ring_path (the ring letters that
// spell a board word of the level), wl_state (the player).
//
// A page opened as the script runner (index.html?runner, or ?script=TEXT) starts
// no live game: wl_run_script plays a script of `wordlink run` against the game
// in virtual time, on a fresh save folder, and prints its JSON lines on the
// console; its shots are drawn on the page's hidden shot canvas and written
// to the file system.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/GameProbe.h"
#include "cli/HeadlessRunner.h"
#include "cli/JsonOutput.h"
#include "cli/RunScript.h"
#include "cli/Sky.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/web/WebAudioPlayer.h"
#include "engine/render/web/WebPage.h"
#include "engine/res/FileSystem.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/app/AppDelegate.h"
#include "game/platform/HostBridge.h"
#include "host/desktop/DesktopAnswers.h"
#include "host/desktop/DesktopHost.h"

namespace {

constexpr const char* kSaveDir = "/save/";
constexpr const char* kDataDir = "/res/";
constexpr double kLoginAnswerAfter = 1.0;  // seconds, as a phone's host answers after its own start

// clang-format off
EM_JS(void, wl_flush_saves, (), { Module.wordlinkFlushSaves(); });
EM_JS(void, wl_host_call, (const char* json), { Module.wordlinkHost.call(JSON.parse(UTF8ToString(json))); });
EM_JS(void, wl_host_waiting, (const char* json), { Module.wordlinkHost.waiting(JSON.parse(UTF8ToString(json))); });
EM_JS(void, wl_frame_drawn, (double seconds), { Module.wordlinkFrame(seconds); });
EM_JS(int, wl_login_held, (), { return Module.wordlinkHoldLogin ? 1 : 0; });
EM_JS(int, wl_runner_page, (), { return Module.wordlinkRunner ? 1 : 0; });
// clang-format on

// The system's file calls, with every save that lands in the save folder
// flushed to the browser's storage once the call that renamed it returns (the
// page starts the flush then, so a save's several renames make one whole flush).
class FlushingFileSystem : public engine::FileSystem {
public:
    int rename(const std::string& from, const std::string& to) override {
        const int rc = engine::FileSystem::rename(from, to);
        if (rc == 0 && to.rfind(kSaveDir, 0) == 0) wl_flush_saves();
        return rc;
    }
};

struct Game {
    std::unique_ptr<engine::web::WebPage> page;
    engine::web::WebAudioPlayer audio;
    host::DesktopHost host;
    std::unique_ptr<host::DesktopAnswers> answers;
    FlushingFileSystem files;
    std::vector<std::string> prompts;
    double start = 0, last = 0;
    bool loginAnswered = false;
};

Game* g_game = nullptr;

void frame() {
    Game& g = *g_game;
    const double now = engine::web::WebPage::seconds();
    g.page->pollEvents();
    if (!g.loginAnswered && !wl_login_held() && now - g.start >= kLoginAnswerAfter) {
        g.loginAnswered = true;
        loginCallback();
    }
    const double dt = std::min(now - g.last, 0.1);
    g.last = now;
    engine::Director& director = engine::Director::getInstance();
    if (director.isAnimating()) {
        director.mainLoop(static_cast<float>(dt));
        wl_frame_drawn(engine::web::WebPage::seconds() - now);
    }
}

}  // namespace

extern "C" {

// A key of the desktop host's answers (Y N A S F R); 1 when it answered something.
EMSCRIPTEN_KEEPALIVE int wl_host_key(const char* key) {
    return key && g_game && g_game->answers && g_game->answers->key(key) ? 1 : 0;
}

// Answers the host's login now (a page that holds the login for a test).
EMSCRIPTEN_KEEPALIVE void wl_login() {
    if (!g_game || g_game->loginAnswered) return;
    g_game->loginAnswered = true;
    loginCallback();
}

// {"x": ..., "y": ...}: the centre of the visible widget NAME in CSS pixels from
// the canvas's top-left; "null" when no such widget is on screen.
EMSCRIPTEN_KEEPALIVE const char* wl_find(const char* name) {
    static std::string out;
    engine::Node* node = g_game ? cli::probe::findVisibleNode(name) : nullptr;
    if (!node) return "null";
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 at = g_game->page->toPage(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    out = nlohmann::json{{"x", at.x}, {"y", at.y}}.dump();
    return out.c_str();
}

// [{"x": ..., "y": ...}, ...]: the ring letters to drag across for board word n
// (1-based) of the current level, or with n = 0 for the first board word not
// found yet, in CSS pixels; "null" when it cannot be spelled now.
EMSCRIPTEN_KEEPALIVE const char* wl_ring_path(int n) {
    static std::string out;
    if (!g_game || !cli::probe::ringReady()) return "null";
    std::string why;
    const auto words = cli::probe::pickWords(n > 0 ? cli::probe::WordPick::Board : cli::probe::WordPick::BoardLeft,
                                             n, why);
    if (words.empty() || words.front().empty()) return "null";
    nlohmann::json points = nlohmann::json::array();
    for (const std::string& button : words.front()) {
        engine::Node* node = cli::probe::findVisibleNode(button);
        if (!node) return "null";
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 at =
            g_game->page->toPage(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        points.push_back({{"x", at.x}, {"y", at.y}});
    }
    out = points.dump();
    return out.c_str();
}

// {"level": N, "ring": [...], "board": [...], "bonus": [...]}: the current
// level's words from the level table; "null" before the player exists.
EMSCRIPTEN_KEEPALIVE const char* wl_level_words() {
    static std::string out;
    const auto words = cli::probe::currentLevelWords();
    if (!words) return "null";
    out = nlohmann::json{{"level", words->level}, {"ring", words->ring}, {"board", words->board},
                         {"bonus", words->bonus}}.dump();
    return out.c_str();
}

// The player as the runner's dump gives it, with the visible windows; "null" before it exists.
EMSCRIPTEN_KEEPALIVE const char* wl_state() {
    static std::string out;
    nlohmann::json state = cli::probe::playerState();
    if (state.is_null()) return "null";
    nlohmann::json result = {{"player", state}, {"windows", cli::probe::visibleWindows()}};
    if (auto props = cli::probe::playerProps()) result["props"] = *props;
    out = result.dump();
    return out.c_str();
}

// Plays a script as `wordlink run` does, at `nowSeconds` (0: the page's clock):
// {"code": 0|1|2, "lines": [...], "error": "..."}; each line is also printed on
// the console. Only in a runner page: the live game and a run would share the
// engine.
EMSCRIPTEN_KEEPALIVE const char* wl_run_script(const char* text, double nowSeconds) {
    static std::string out;
    static int runs = 0;
    nlohmann::json result;
    if (!wl_runner_page()) {
        result = {{"code", 2}, {"lines", nlohmann::json::array()},
                  {"error", "scripts run in a runner page (index.html?runner)"}};
        out = result.dump();
        return out.c_str();
    }
    std::vector<cli::ScriptCommand> script;
    std::string error;
    std::ostringstream lines, errors;
    int code = 2;
    if (!cli::parseScript(text ? text : "", script, error)) {
        errors << "wordlink run: " << error << '\n';
    } else {
        cli::RunOptions options;
        options.dataDir = kDataDir;
        options.saveDir = "/run/" + std::to_string(++runs) + "/";
        std::error_code ec;
        std::filesystem::create_directories(options.saveDir, ec);
        options.nowSeconds = nowSeconds > 0 ? static_cast<long long>(nowSeconds)
                                            : static_cast<long long>(emscripten_get_now() / 1000.0);
        options.scriptName = "script";
        code = cli::runScript(options, script, lines, errors);
    }
    result = {{"code", code}, {"lines", nlohmann::json::array()}, {"error", errors.str()}};
    std::istringstream in(lines.str());
    for (std::string line; std::getline(in, line);) {
        std::cout << line << std::endl;
        result["lines"].push_back(line);
    }
    if (!errors.str().empty()) std::cerr << errors.str() << std::flush;
    out = result.dump();
    return out.c_str();
}

}  // extern "C"

int main() {
    if (wl_runner_page()) return 0;  // scripts come through wl_run_script
    static Game game;
    g_game = &game;
    std::string error;
    game.page = engine::web::WebPage::open("#canvas", engine::Size(CAppDelegate::kDesignWidth,
                                                                  CAppDelegate::kDesignHeight), &error);
    if (!game.page) {
        std::cerr << "wordlink: " << error << std::endl;
        return 2;
    }
    // The desktop's sky, so both show one picture where the game draws no background.
    cli::applySky(game.page->renderer());
    engine::FileSystem::install(&game.files);
    engine::web::CanvasRenderer::installTextMeasurer();
    engine::AudioPlayer::setInstance(&game.audio);
    engine::FileUtils::getInstance().setWritablePath(kSaveDir);
    engine::FileUtils::getInstance().setResourceRoot(kDataDir);
    game.answers = std::make_unique<host::DesktopAnswers>(game.host, [](const host::HostCall& call) {
        const std::string line = host::renderHostCallLine(call);
        std::cout << line << std::endl;
        wl_host_call(line.c_str());
    });
    game.answers->setChanged([] {
        std::vector<std::string> prompts = g_game->answers->prompts();
        if (prompts == g_game->prompts) return;
        g_game->prompts = prompts;
        const std::string line = cli::jsonLine({{"type", "waiting"}, {"requests", prompts}});
        std::cout << line << std::endl;
        wl_host_waiting(line.c_str());
    });
    SetHostBridge(&game.host);
    engine::Director& director = engine::Director::getInstance();
    director.setOpenGLView(game.page->view());
    director.setRenderer(&game.page->renderer());
    if (!cli::probe::startGame()) {
        std::cerr << "wordlink: the game did not start" << std::endl;
        return 2;
    }
    engine::web::WebPage::Handlers handlers;
    handlers.background = [] { cli::probe::enterBackground(); };
    handlers.foreground = [] {
        cli::probe::enterForeground();
        // The time the page was hidden is not a frame's.
        g_game->last = engine::web::WebPage::seconds();
    };
    // The game's resolution policy, applied to the new column.
    handlers.resized = [](const engine::Size& frame) {
        g_game->page->view()->setDesignResolutionSize(CAppDelegate::kDesignWidth, CAppDelegate::kDesignHeight,
                                                      CAppDelegate::PolicyForFrame(frame.width, frame.height));
    };
    game.page->setHandlers(handlers);
    std::cout << cli::jsonLine({{"type", "play"}, {"save", kSaveDir}, {"keys", host::DesktopAnswers::keyHelp()}})
              << std::endl;
    game.start = game.last = engine::web::WebPage::seconds();
    // At the display's rate; main returns and the page keeps the game.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
