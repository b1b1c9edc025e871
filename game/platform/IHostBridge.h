#pragma once
// The other side of the host bridge: the requests the game sends to the host
// application (store, ads, analytics, social network, rating page, exit). One
// method per host call, named as the host names it; nothing is returned, the
// host answers later, if at all, through the callbacks of HostBridge.h.
//
// Implementations: the desktop host (host/desktop/DesktopHost.h, records the
// calls for the headless runner and tests) and the Android glue (host/jni/).
// The game never calls these directly: it uses the Helper_* functions of
// HostBridge.h, which forward to the installed bridge.
//
// Texts are UTF-8. Calls arrive on the game's main thread; an implementation may
// answer at once by calling a HostBridge.h callback from inside a call (the
// callback's listeners then run before the call returns).
#include <string>

class IHostBridge {
public:
    virtual ~IHostBridge() = default;

    // A store purchase of shop item `shopId` as store product `productId`, shown
    // at `priceText`; answered by payCallback(serial, result).
    virtual void pay(int serial, int shopId, const std::string& productId,
                     const std::string& priceText) = 0;
    // An analytics event of three texts.
    virtual void ossEvent(const std::string& a, const std::string& b, const std::string& c) = 0;
    // An analytics level event: the level's name and a number.
    virtual void ossLevel(const std::string& name, int n) = 0;
    // Show / hide an ad; what type and argument mean is the host's business.
    virtual void playAd(int type, int arg) = 0;
    virtual void hideAd(int type, int arg) = 0;
    // A notification of two texts.
    virtual void notifyBack(const std::string& a, const std::string& b) = 0;
    // Asks for the store prices; answered by shopPriceCall(prices, ids).
    virtual void getShopInfo() = 0;
    // Opens the rating page (the host's own spelling).
    virtual void goDdiscuss() = 0;
    // Social-network login; answered by faceBookLoginCall(id, name).
    virtual void fbLogin() = 0;
    virtual void fbShare() = 0;
    // Shares the picture at `path` (a file the game wrote, e.g. a screenshot).
    virtual void fbScreenShare(const std::string& path) = 0;
    virtual void invite() = 0;
    // Quits the application.
    virtual void exitGame() = 0;
};
