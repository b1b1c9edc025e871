#pragma once
// A host bridge that records each call the game makes as one line of text, for
// the tests that check what the game asked of the host.
#include <string>
#include <vector>

#include "game/platform/HostBridge.h"

namespace platformtest {

// Each host call as "name(arg,arg,...)".
class RecordingBridge : public IHostBridge {
public:
    std::vector<std::string> calls;

    void pay(int serial, int shopId, const std::string& productId, const std::string& priceText) override {
        calls.push_back("pay(" + std::to_string(serial) + "," + std::to_string(shopId) + "," + productId + "," +
                        priceText + ")");
    }
    void ossEvent(const std::string& a, const std::string& b, const std::string& c) override {
        calls.push_back("ossEvent(" + a + "," + b + "," + c + ")");
    }
    void ossLevel(const std::string& name, int n) override {
        calls.push_back("ossLevel(" + name + "," + std::to_string(n) + ")");
    }
    void playAd(int type, int arg) override {
        calls.push_back("playAd(" + std::to_string(type) + "," + std::to_string(arg) + ")");
    }
    void hideAd(int type, int arg) override {
        calls.push_back("hideAd(" + std::to_string(type) + "," + std::to_string(arg) + ")");
    }
    void notifyBack(const std::string& a, const std::string& b) override {
        calls.push_back("notifyBack(" + a + "," + b + ")");
    }
    void getShopInfo() override { calls.push_back("getShopInfo()"); }
    void goDdiscuss() override { calls.push_back("goDdiscuss()"); }
    void fbLogin() override { calls.push_back("fbLogin()"); }
    void fbShare() override { calls.push_back("fbShare()"); }
    void fbScreenShare(const std::string& path) override { calls.push_back("fbScreenShare(" + path + ")"); }
    void invite() override { calls.push_back("invite()"); }
    void exitGame() override { calls.push_back("exitGame()"); }

    // How many calls read exactly `call`.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

}  // namespace platformtest
