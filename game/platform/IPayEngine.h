#pragma once
// IPayEngine: store purchases through the host. A window asks for a purchase of a
// shop item (SendPay); the engine gives it the next serial number, keeps it as an
// open purchase and asks the host's store for it ("pay"). The host answers with
// payCallback(serial, result); the engine then closes that purchase and hands the
// result to the window that asked (IPayEngineHandler::OnReceiveResult), which
// credits what was bought.
//
// Every open purchase is answered at most once: a result for a serial that was
// never handed out or was answered already changes nothing (one log line). Open
// purchases live in memory only; after a restart a late answer finds nothing.
//
// Re-entrancy: OnReceiveResult runs inside OnReceivePayResult (inside the host's
// callback) after the purchase was closed, so it may start new purchases or see
// a repeated answer ignored. Main thread only.
#include <string>

// The host's result of a purchase: 1 paid; any other value not paid (cancelled or
// failed). Every int is a valid value, so any host answer can be carried.
enum ePayResult : int {
    PAY_RESULT_FAILED = 0,
    PAY_RESULT_PAID = 1,
};

class IPayEngineHandler {
public:
    // The purchase of shop item itemId ended with result; parameter and data are
    // what the window passed to SendPay, unchanged.
    virtual void OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) = 0;

protected:
    virtual ~IPayEngineHandler() = default;
};

// One open purchase.
struct sPayNode {
    int serial = 0;
    IPayEngineHandler* handler = nullptr;  // not owned
    int itemId = 0;                        // the shop table's "Id"
    int parameter = 0;                     // passed back unchanged
    void* data = nullptr;                  // passed back unchanged (the item's sShopConfig)
    std::string text;                      // the caller's text, kept
    std::string productId;                 // the item's store product id ("googleCode")
};

class IPayEngine {
public:
    // Opens a purchase of shop item itemId for handler. Nothing happens for a null
    // handler, an item id of 0 or an id the shop table does not hold (logged).
    // The store is asked only when "SYSTEM_SDK_HAVE" of section "SYSTEM" in
    // config.ini is non-zero: host "pay"(serial, item id, "googleCode", "Dollar").
    virtual void SendPay(IPayEngineHandler* handler, int itemId, int parameter, void* data, std::string text) = 0;
    // The host's answer for a purchase: closes it, calls its handler, then hides the
    // network-waiting window "UI_Com_NetLoding" if it is shown. An unknown serial
    // changes nothing.
    virtual void OnReceivePayResult(int serial, ePayResult result) = 0;
    // Register / remove the listener of the host's "payCallback".
    virtual int Create() = 0;
    virtual void Close() = 0;
    // Forgets handler in every open purchase (their answers then only close the
    // waiting window), for a handler that goes away before its answers come.
    virtual void ForgetHandler(IPayEngineHandler* handler) = 0;
    // The open purchase under serial, or null (for tools and tests).
    virtual const sPayNode* GetPayNode(int serial) const = 0;

protected:
    virtual ~IPayEngine() = default;
};
