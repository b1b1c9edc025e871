/*
 * Carries calls between the game and its host in both directions. Requests go out through one
 * file-wide bridge pointer and are dropped while it is null. Answers come in as plain function
 * calls and leave as engine custom events, so the caller need not know who listens. The two
 * directions share no state: an answer is dispatched even when no bridge is installed.
 */
#include "game/platform/HostBridge.h"

#include "engine/app/Director.h"
#include "engine/event/EventDispatcher.h"

namespace {

IHostBridge* g_bridge = nullptr;

// The map lives on this frame, so it is freed when the dispatch returns,
// whatever the listeners did.
template <typename Map>
void dispatchPair(const char* eventName, typename Map::key_type key, typename Map::mapped_type value) {
    // The map holds exactly one entry: payCallback(7, 1) sends {7: 1}. Key and value were passed
    // by value, so listeners see copies, not the caller's strings.
    Map data{{std::move(key), std::move(value)}};
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(eventName, &data);
}

}  // namespace

void SetHostBridge(IHostBridge* bridge) { g_bridge = bridge; }
IHostBridge* GetHostBridge() { return g_bridge; }

void Helper_Pay(int serial, int shopId, const std::string& productId, const std::string& priceText) {
    if (g_bridge) g_bridge->pay(serial, shopId, productId, priceText);
}
void Helper_OssEvent(const std::string& a, const std::string& b, const std::string& c) {
    if (g_bridge) g_bridge->ossEvent(a, b, c);
}
void Helper_OssLevel(const std::string& levelName, int n) {
    if (g_bridge) g_bridge->ossLevel(levelName, n);
}
void Helper_PlayAd(int type, int arg) {
    if (g_bridge) g_bridge->playAd(type, arg);
}
void Helper_HideAd(int type, int arg) {
    if (g_bridge) g_bridge->hideAd(type, arg);
}
void Helper_Notify(const std::string& a, const std::string& b) {
    if (g_bridge) g_bridge->notifyBack(a, b);
}
void Helper_GetShopInfo() {
    if (g_bridge) g_bridge->getShopInfo();
}
void Helper_Discoud() {
    if (g_bridge) g_bridge->goDdiscuss();
}
void Helper_FbLogin() {
    if (g_bridge) g_bridge->fbLogin();
}
void Helper_FbShare() {
    if (g_bridge) g_bridge->fbShare();
}
void Helper_FbShareScreen(const std::string& path) {
    if (g_bridge) g_bridge->fbScreenShare(path);
}
void Helper_FbInvite() {
    if (g_bridge) g_bridge->invite();
}
void Helper_ExitGame() {
    if (g_bridge) g_bridge->exitGame();
}

// With no map attached, FirstPair returns null for this event; a listener has to take its arrival
// as the whole message.
void loginCallback() {
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent("loginCall", nullptr);
}
void payCallback(int serial, int result) { dispatchPair<HostIntMap>("payCallback", serial, result); }
void adCallback(int a, int b) { dispatchPair<HostIntMap>("adCallback", a, b); }
void rewardCallback(int goodsId, int count) { dispatchPair<HostIntMap>("rewardCallback", goodsId, count); }
// CFacebookEngine::myInfo reads a, the key, as the user id and b as the name.
void faceBookLoginCall(const std::string& a, const std::string& b) {
    dispatchPair<HostTextMap>("facebookInfo", a, b);
}
// Each whole list travels as one string, so a delivery is a single pair however many products it
// prices.
void shopPriceCall(const std::string& prices, const std::string& productIds) {
    dispatchPair<HostTextMap>("shopPrice", prices, productIds);
}
