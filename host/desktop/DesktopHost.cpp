/*
 * Writes each bridge request down as a HostCall and shows it to the observer instead of carrying
 * it out. The IHostBridge methods all go through record(), which stores first and notifies second,
 * so calls() already holds the call when the observer runs. hostCallToJson and renderHostCallLine
 * give the same content as a JSON value and as a line of text.
 */
#include "host/desktop/DesktopHost.h"

#include "game/platform/HostBridge.h"

namespace host {

namespace {

std::string dumpValue(const nlohmann::ordered_json& value) {
    // replace: a text the game built from bad bytes must still print, not throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json argToJson(const HostArg& arg) {
    if (const int* n = std::get_if<int>(&arg)) return *n;
    return std::get<std::string>(arg);
}

}  // namespace

nlohmann::ordered_json hostCallToJson(const HostCall& call) {
    // ordered_json keeps the keys as inserted; plain json would sort them and put "args" first.
    nlohmann::ordered_json out;
    out["type"] = "host";
    out["call"] = call.call;
    out["args"] = nlohmann::ordered_json::array();
    for (const auto& arg : call.args) out["args"].push_back(argToJson(arg));
    return out;
}

std::string renderHostCallLine(const HostCall& call) {
    // Joined by hand because a compact dump() puts no space after ':' and ','. The values still go
    // through dumpValue, which adds their quotes and escapes.
    std::string line = "{\"type\": \"host\", \"call\": " + dumpValue(call.call) + ", \"args\": [";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) line += ", ";
        line += dumpValue(argToJson(call.args[i]));
    }
    return line + "]}";
}

DesktopHost::~DesktopHost() {
    if (GetHostBridge() == this) SetHostBridge(nullptr);
}

void DesktopHost::record(std::string call, std::vector<HostArg> args) {
    calls_.push_back({std::move(call), std::move(args)});
    if (observer_) {
        // A copy: the observer may make requests that grow calls_.
        const HostCall recorded = calls_.back();
        observer_(recorded);
    }
}

void DesktopHost::pay(int serial, int shopId, const std::string& productId, const std::string& priceText) {
    // DesktopAnswers::seen matches this name and reads the arguments by index, so both must change
    // together.
    record("pay", {serial, shopId, productId, priceText});
}
void DesktopHost::ossEvent(const std::string& a, const std::string& b, const std::string& c) {
    record("ossEvent", {a, b, c});
}
void DesktopHost::ossLevel(const std::string& name, int n) { record("ossLevel", {name, n}); }
void DesktopHost::playAd(int type, int arg) { record("playAd", {type, arg}); }
void DesktopHost::hideAd(int type, int arg) { record("hideAd", {type, arg}); }
void DesktopHost::notifyBack(const std::string& a, const std::string& b) { record("notifyBack", {a, b}); }
void DesktopHost::getShopInfo() { record("getShopInfo", {}); }
void DesktopHost::goDdiscuss() { record("goDdiscuss", {}); }
void DesktopHost::fbLogin() { record("fbLogin", {}); }
void DesktopHost::fbShare() { record("fbShare", {}); }
void DesktopHost::fbScreenShare(const std::string& path) { record("fbScreenShare", {path}); }
void DesktopHost::invite() { record("invite", {}); }
void DesktopHost::exitGame() {
    // Set before the observer runs, so it can already see the request.
    exitRequested_ = true;
    record("exitGame", {});
}

}  // namespace host
