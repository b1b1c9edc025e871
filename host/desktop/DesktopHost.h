#pragma once
// The host application on a desktop: the game's bridge requests (IHostBridge)
// are recorded in order instead of reaching a store, an ad network or a social
// network, so the headless runner can print them and tests can check them.
//
// It answers nothing by itself: a purchase, a price request or a login stays
// unanswered until the runner or a test calls the game's callback
// (game/platform/HostBridge.h, e.g. payCallback(serial, 1)). That keeps every
// answer visible in the script that drives the run. "exitGame" only sets a flag
// (exitRequested) for the runner to end the run; the desktop host never quits
// the process itself.
//
// Owns its records. It is installed with SetHostBridge(&host) by its owner and
// uninstalls itself on destruction if it is still the installed bridge.
//
// Re-entrancy: the observer is called after the call is recorded and may call
// the game's callbacks or make further requests (recorded after this one).
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/platform/IHostBridge.h"

namespace host {

// One argument as the game passed it: integers stay integers, texts stay texts.
using HostArg = std::variant<int, std::string>;

struct HostCall {
    std::string call;            // the host's method name: "pay", "playAd", ...
    std::vector<HostArg> args;   // in the order of the method's parameters

    bool operator==(const HostCall& other) const { return call == other.call && args == other.args; }
};

// The call as {"type": "host", "call": ..., "args": [...]}: keys in that order,
// ints as numbers, texts as JSON strings (UTF-8 kept; bytes that are not valid
// UTF-8 become U+FFFD, so any text can be printed).
nlohmann::ordered_json hostCallToJson(const HostCall& call);
// The same as one line without a trailing newline, spaced as
// {"type": "host", "call": "playAd", "args": [5, 1]}.
std::string renderHostCallLine(const HostCall& call);

class DesktopHost : public IHostBridge {
public:
    using Observer = std::function<void(const HostCall&)>;

    DesktopHost() = default;
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Called once for each call, after it is recorded (empty: none).
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Every call since construction or the last clearCalls, oldest first.
    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // True once the game asked to quit.
    bool exitRequested() const { return exitRequested_; }
    void clearExitRequest() { exitRequested_ = false; }

    // --- IHostBridge ------------------------------------------------------------
    void pay(int serial, int shopId, const std::string& productId, const std::string& priceText) override;
    void ossEvent(const std::string& a, const std::string& b, const std::string& c) override;
    void ossLevel(const std::string& name, int n) override;
    void playAd(int type, int arg) override;
    void hideAd(int type, int arg) override;
    void notifyBack(const std::string& a, const std::string& b) override;
    void getShopInfo() override;
    void goDdiscuss() override;
    void fbLogin() override;
    void fbShare() override;
    void fbScreenShare(const std::string& path) override;
    void invite() override;
    void exitGame() override;

private:
    void record(std::string call, std::vector<HostArg> args);

    std::vector<HostCall> calls_;
    Observer observer_;
    bool exitRequested_ = false;
};

}  // namespace host
