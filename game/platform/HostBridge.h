#pragma once
// The game's two-way link to the host application.
//
// Outgoing: the Helper_* functions forward one request each to the installed
// IHostBridge (SetHostBridge). With no bridge installed a call does nothing, as
// when the host lacks the method: the game never depends on an answer.
//
// Incoming: the host answers by calling the six callbacks below (on the main
// thread). Each one turns its arguments into a one-pair map, dispatches the
// named engine custom event through engine::Director's event dispatcher with a
// pointer to that map as user data, and frees the map when the dispatch
// returns. So listeners read the map only during their call and never keep the
// pointer. The user data of each event:
//
//   event name        sent by                      user data
//   "loginCall"       loginCallback()              nullptr
//   "payCallback"     payCallback(serial, result)  HostIntMap*  {serial: result}
//   "adCallback"      adCallback(a, b)             HostIntMap*  {a: b}
//   "rewardCallback"  rewardCallback(id, count)    HostIntMap*  {goods id: count}
//   "facebookInfo"    faceBookLoginCall(a, b)      HostTextMap* {a: b}
//   "shopPrice"       shopPriceCall(prices, ids)   HostTextMap* {prices: ids}
//
// A listener casts with static_cast<HostIntMap*>(event->getUserData()), reads the
// first pair and ignores an empty map.
//
// Ownership: the bridge is not owned; whoever installs it uninstalls it
// (SetHostBridge(nullptr)) before destroying it.
//
// Re-entrancy: a bridge may call a callback from inside a Helper_* call, and a
// listener may call Helper_* functions or other callbacks (nested dispatch).
#include <map>
#include <string>

#include "game/platform/IHostBridge.h"

using HostIntMap = std::map<int, int>;
using HostTextMap = std::map<std::string, std::string>;

// --- The installed bridge --------------------------------------------------------
void SetHostBridge(IHostBridge* bridge);
IHostBridge* GetHostBridge();

// --- Requests to the host (each: nothing without a bridge) -------------------------
void Helper_Pay(int serial, int shopId, const std::string& productId, const std::string& priceText);
void Helper_OssEvent(const std::string& a, const std::string& b, const std::string& c);
void Helper_OssLevel(const std::string& levelName, int n);
void Helper_PlayAd(int type, int arg);
void Helper_HideAd(int type, int arg);
void Helper_Notify(const std::string& a, const std::string& b);
void Helper_GetShopInfo();
void Helper_Discoud();
void Helper_FbLogin();
void Helper_FbShare();
void Helper_FbShareScreen(const std::string& path);
void Helper_FbInvite();
void Helper_ExitGame();

// --- Answers from the host (dispatch the events of the table above) ---------------
void loginCallback();
void payCallback(int serial, int result);
void adCallback(int a, int b);
void rewardCallback(int goodsId, int count);
void faceBookLoginCall(const std::string& a, const std::string& b);
void shopPriceCall(const std::string& prices, const std::string& productIds);
