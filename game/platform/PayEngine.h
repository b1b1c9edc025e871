#pragma once
// CPayEngine: the payment engine (see IPayEngine). Owns its open purchases (an
// ordered map from serial to node) and the listener of the host's "payCallback".
// Serials start at 1 and grow by one per purchase, so two purchases started
// before either is answered get n and n + 1 and are answered independently.
#include <map>
#include <memory>

#include "game/platform/HostListener.h"
#include "game/platform/IPayEngine.h"

class CPayEngine : public IPayEngine {
public:
    CPayEngine() = default;
    ~CPayEngine() override = default;
    CPayEngine(const CPayEngine&) = delete;
    CPayEngine& operator=(const CPayEngine&) = delete;

    void SendPay(IPayEngineHandler* handler, int itemId, int parameter, void* data, std::string text) override;
    void OnReceivePayResult(int serial, ePayResult result) override;
    int Create() override;
    void Close() override;
    void ForgetHandler(IPayEngineHandler* handler) override;
    const sPayNode* GetPayNode(int serial) const override;

private:
    std::map<int, std::unique_ptr<sPayNode>> m_mapPay;
    int m_nSerial = 0;  // the last serial handed out
    CHostListener m_payListener;
};
