#pragma once
// The desktop host's answers given by a person at the window: it watches a
// DesktopHost's calls and keeps the requests that wait for an answer, which
// the window shows with their keys and answers when a key is pressed.
//
// Waiting requests: purchases ("pay", by serial, oldest answered first),
// adverts that report back ("playAd" of every type but the banner, which
// only shows), social logins ("fbLogin"; several requests wait as one).
// Answers go through the game's callbacks (game/platform/HostBridge.h), the
// same ones a script's `host ...` lines call, so the window and the scripts
// answer the game in one way:
//   purchase(true/false)  payCallback(serial, 1 paid / 0 failed)
//   advert(true/false)    adCallback(type, 1 watched / 0 skipped); a watched
//                         rewarded video also pays rewardCallback(goods, count)
//   reward()              rewardCallback(goods, count) at any time
//   socialLogin()         faceBookLoginCall(id, name)
// key(NAME) maps the window's keys to these (see keyHelp()).
//
// Not owned: the host, which must outlive this object. The answers take over
// the host's observer while they live and pass every call on to `next`
// (the window prints them) before looking at it. Main thread only; an answer
// may make the game send new requests, which are seen at once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/desktop/DesktopHost.h"

namespace host {

class DesktopAnswers {
public:
    struct Settings {
        // What a watched rewarded video (or the reward key) pays: coins by default.
        int rewardGoods = 1000;
        int rewardCount = 25;
        // Who the social login signs in.
        std::string socialId = "100000000000001";
        std::string socialName = "Desktop Player";
    };

    explicit DesktopAnswers(DesktopHost& host, DesktopHost::Observer next = {});
    DesktopAnswers(DesktopHost& host, Settings settings, DesktopHost::Observer next = {});
    ~DesktopAnswers();
    DesktopAnswers(const DesktopAnswers&) = delete;
    DesktopAnswers& operator=(const DesktopAnswers&) = delete;

    // Called after the waiting requests changed (a new one, an answer).
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    // Each answers the oldest waiting request of its kind; false when none waits.
    bool purchase(bool paid);
    bool advert(bool watched);
    bool socialLogin();
    // Pays the reward, whether or not an advert waits.
    void reward();
    // The window's keys: Y / N purchase paid / failed, A / S advert watched /
    // skipped, F social login, R reward. False for other keys or when nothing
    // waits for that answer.
    bool key(const std::string& name);

    // One line per waiting request with its keys ("purchase coins_100 $0.99:
    // Y pays, N fails"), oldest kind first; empty when nothing waits.
    std::vector<std::string> prompts() const;
    // The keys, one line each, for a help text.
    static std::vector<std::string> keyHelp();

private:
    struct Purchase {
        int serial = 0;
        std::string product, price;
    };
    void seen(const HostCall& call);
    void changed() const {
        if (changed_) changed_();
    }

    DesktopHost& host_;
    Settings settings_;
    DesktopHost::Observer next_;
    std::function<void()> changed_;
    std::deque<Purchase> purchases_;
    std::deque<int> adverts_;  // advert types
    bool login_ = false;
};

}  // namespace host
