/*
 * Holds the game's requests until a key answers them. The host's observer feeds seen(), which
 * files purchases, adverts and logins; purchase(), advert() and socialLogin() each take a waiting
 * request off and then call the game's callback for it. prompts() reads the same queues to show
 * what waits, and changed() tells the window when to read them again.
 */
#include "host/desktop/DesktopAnswers.h"

#include <utility>

#include "game/platform/HostBridge.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPayEngine.h"

namespace host {

namespace {

// Arguments are read by position. A missing one, or one of the other kind, gives 0 here and an
// empty text in textAt, where a bare std::get would throw.
int intAt(const HostCall& call, size_t i) {
    return i < call.args.size() && std::holds_alternative<int>(call.args[i]) ? std::get<int>(call.args[i]) : 0;
}
std::string textAt(const HostCall& call, size_t i) {
    return i < call.args.size() && std::holds_alternative<std::string>(call.args[i]) ? std::get<std::string>(call.args[i])
                                                                                     : std::string();
}

}  // namespace

DesktopAnswers::DesktopAnswers(DesktopHost& host, DesktopHost::Observer next)
    : DesktopAnswers(host, Settings(), std::move(next)) {}

DesktopAnswers::DesktopAnswers(DesktopHost& host, Settings settings, DesktopHost::Observer next)
    : host_(host), settings_(std::move(settings)), next_(std::move(next)) {
    host_.setObserver([this](const HostCall& call) { seen(call); });
}

// Leaves the host with `next`, not with an observer it may have had before construction. The
// lambda set by the constructor holds this pointer, so it must not stay in the host.
DesktopAnswers::~DesktopAnswers() { host_.setObserver(next_); }

void DesktopAnswers::seen(const HostCall& call) {
    if (next_) next_(call);
    if (call.call == "pay") {
        // The arguments of "pay" are serial, shop id, product and price; index 1, the shop id, is
        // not kept.
        purchases_.push_back({intAt(call, 0), textAt(call, 2), textAt(call, 3)});
    } else if (call.call == "playAd" && intAt(call, 0) != AD_TYPE_BANNER) {
        adverts_.push_back(intAt(call, 0));
    } else if (call.call == "fbLogin") {
        login_ = true;
    } else {
        // Banners and all other calls leave the queues as they were, so changed() is not run.
        return;
    }
    changed();
}

bool DesktopAnswers::purchase(bool paid) {
    if (purchases_.empty()) return false;
    const int serial = purchases_.front().serial;
    // Taken off before answering: the game may start the next purchase from its answer.
    purchases_.pop_front();
    payCallback(serial, paid ? PAY_RESULT_PAID : PAY_RESULT_FAILED);
    changed();
    return true;
}

bool DesktopAnswers::advert(bool watched) {
    if (adverts_.empty()) return false;
    const int type = adverts_.front();
    adverts_.pop_front();
    adCallback(type, watched ? 1 : 0);
    // With the default settings a watched video gives adCallback(type, 1), then
    // rewardCallback(1000, 25); a skipped one gives only adCallback(type, 0).
    if (watched && type == AD_TYPE_VIDEO) rewardCallback(settings_.rewardGoods, settings_.rewardCount);
    changed();
    return true;
}

bool DesktopAnswers::socialLogin() {
    if (!login_) return false;
    // Reset before the callback, so a login requested during the answer is kept as a new one.
    login_ = false;
    faceBookLoginCall(settings_.socialId, settings_.socialName);
    changed();
    return true;
}

void DesktopAnswers::reward() { rewardCallback(settings_.rewardGoods, settings_.rewardCount); }

bool DesktopAnswers::key(const std::string& name) {
    if (name == "Y" || name == "N") return purchase(name == "Y");
    if (name == "A" || name == "S") return advert(name == "A");
    if (name == "F") return socialLogin();
    if (name == "R") {
        reward();
        return true;
    }
    return false;
}

std::vector<std::string> DesktopAnswers::prompts() const {
    std::vector<std::string> lines;
    if (!purchases_.empty()) {
        const Purchase& p = purchases_.front();
        std::string line = "Purchase " + p.product;
        if (!p.price.empty()) line += " " + p.price;
        // Three waiting purchases, the first for coins_100 at $0.99, give "Purchase coins_100
        // $0.99 (+2 more): Y pays, N fails".
        if (purchases_.size() > 1) line += " (+" + std::to_string(purchases_.size() - 1) + " more)";
        lines.push_back(line + ": Y pays, N fails");
    }
    if (!adverts_.empty()) {
        const int type = adverts_.front();
        std::string line = type == AD_TYPE_VIDEO ? "Rewarded video" : type == AD_TYPE_WALL ? "Offer wall" : "Advert";
        line += ": A watched";
        if (type == AD_TYPE_VIDEO) line += " (+" + std::to_string(settings_.rewardCount) + ")";
        lines.push_back(line + ", S skipped");
    }
    if (login_) lines.push_back("Social login: F signs in " + settings_.socialName);
    return lines;
}

std::vector<std::string> DesktopAnswers::keyHelp() {
    return {"Y / N: the waiting purchase is paid / fails",
            "A / S: the waiting advert is watched / skipped (a watched video pays)",
            "F: the waiting social login signs in",
            "R: the host pays a reward now",
            "Esc: back"};
}

}  // namespace host
