#pragma once
// IOssEngine: the game's one door to the host's ad networks, analytics, store
// price list and rating page. Requests go to the host through the bridge
// (HostBridge.h); every ad is suppressed once the player has bought ad removal
// (PROP_NO_ADS above 0), hiding an ad never is. The engine also pays out what the
// host grants ("rewardCallback": a rewarded ad and the like), reports ad results
// as EVENT_AD_RESULT, and keeps the store prices of the host's last delivery
// ("shopPrice") for the shop (EVENT_PRICES_UPDATED).
//
// Owned by the platform system. The host's answers are outside input: a reward of
// goods the goods table does not know or of a count of 0 or less, and a price
// delivery whose two lists differ in length, are each logged once; nothing else
// happens for a bad reward, and a short price list maps only the pairs it has.
//
// Re-entrancy: the answers fire events, open the reward popup and change the pack,
// whose subscribers run inside the host's callback. Main thread only.
//
// "GetGoodPrise", "rateUs" and the host's "goDdiscuss" are the system's own
// spellings.
#include <string>

// Ad requests: what the host shows for each (type, argument) is its business.
// The game asks for (1, 1) when a level starts and after some windows open, (1, 2)
// after a granted reward was paid, (2, 1) at some level ends and when the wheel
// opens, (3, 1) for the home screen's ad wall and (5, 1) while the play screen is
// shown. Every int is a valid value.
enum eADType : int {
    AD_TYPE_INTERSTITIAL = 1,
    AD_TYPE_VIDEO = 2,
    AD_TYPE_WALL = 3,
    AD_TYPE_BANNER = 5,
};

class IOssEngine {
public:
    // Analytics: host "ossEvent"(a, b, c) and "ossLevel"(name, n).
    virtual void OssEvent(std::string a, std::string b, std::string c) = 0;
    virtual void OssLevel(std::string name, int n) = 0;
    // Host "playAd"(type, arg), unless the player has ads removed.
    virtual void PlayAd(eADType type, int arg) = 0;
    // Host "hideAd"(type, arg), always.
    virtual void HideAd(eADType type, int arg) = 0;
    // Host "notifyBack"(a, b).
    virtual void Notify(std::string a, std::string b) = 0;
    // Asks the host for the store prices (host "getShopInfo").
    virtual void GetShopInfo() = 0;
    // The price text of a store product from the last delivery, "" when none.
    virtual std::string GetGoodPrise(std::string productId) = 0;
    // OssEvent("Function", "Rate Us", "Begin"), then opens the rating page.
    virtual void rateUs() = 0;
    // Register / remove the listeners of "adCallback", "rewardCallback" and
    // "shopPrice".
    virtual int Create() = 0;
    virtual void Close() = 0;

protected:
    virtual ~IOssEngine() = default;
};
