#include "game/platform/PayEngine.h"

#include <climits>

#include "engine/base/Log.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/IShopConfigLoader.h"
#include "game/platform/HostBridge.h"
#include "game/script/IniReader.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {

const char* const kPayEvent = "payCallback";
const char* const kWaitingWindow = "UI_Com_NetLoding";

sShopConfig* FindShopItem(int itemId) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IShopConfigLoader* shop = data ? data->GetShopConf() : nullptr;
    return shop ? shop->GetConfig(itemId) : nullptr;
}

// A build without a store (or without its configuration) opens purchases that
// the store never hears of.
bool StoreAvailable() {
    IClientGlobal* global = GetClientGlobal();
    CIniReader* config = global ? global->GetIniConfig("config.ini") : nullptr;
    return config && config->getInt("SYSTEM", "SYSTEM_SDK_HAVE", 0) != 0;
}

}  // namespace

int CPayEngine::Create() {
    m_payListener.Listen(kPayEvent, [this](engine::EventCustom* event) {
        if (const auto* pair = FirstPair<HostIntMap>(event)) {
            OnReceivePayResult(pair->first, static_cast<ePayResult>(pair->second));
        }
    });
    return 1;
}

void CPayEngine::Close() { m_payListener.Stop(); }

void CPayEngine::SendPay(IPayEngineHandler* handler, int itemId, int parameter, void* data, std::string text) {
    if (!handler || itemId == 0) return;
    // The store product and its price come from the shop table under the item's
    // id, so what the store is asked for always matches what will be credited.
    const sShopConfig* item = FindShopItem(itemId);
    if (!item) {
        engine::logf(engine::LogLevel::Warning, "payment: shop item %d does not exist; no purchase made", itemId);
        return;
    }
    m_nSerial = m_nSerial == INT_MAX ? 1 : m_nSerial + 1;
    const int serial = m_nSerial;
    auto node = std::make_unique<sPayNode>();
    node->serial = serial;
    node->handler = handler;
    node->itemId = itemId;
    node->parameter = parameter;
    node->data = data;
    node->text = std::move(text);
    node->productId = item->googleCode;
    const std::string price = item->Dollar;
    const std::string productId = node->productId;
    m_mapPay[serial] = std::move(node);
    // The host may answer from inside this call; the purchase is open by then.
    if (StoreAvailable()) Helper_Pay(serial, itemId, productId, price);
}

void CPayEngine::OnReceivePayResult(int serial, ePayResult result) {
    auto found = m_mapPay.find(serial);
    if (found == m_mapPay.end()) {
        engine::logf(engine::LogLevel::Warning,
                     "payment: result %d for purchase %d, which is not open (never made or already answered); ignored",
                     static_cast<int>(result), serial);
        return;
    }
    // Closed before the handler runs: a repeated answer from inside it finds nothing.
    std::unique_ptr<sPayNode> node = std::move(found->second);
    m_mapPay.erase(found);
    if (node->handler) node->handler->OnReceiveResult(node->itemId, result, node->parameter, node->data);
    if (CUIBase* waiting = CUIMgr::getInstance()->GetWnd(kWaitingWindow)) {
        if (waiting->IsVisable()) waiting->Hide();
    }
}

void CPayEngine::ForgetHandler(IPayEngineHandler* handler) {
    for (auto& entry : m_mapPay) {
        if (entry.second->handler == handler) entry.second->handler = nullptr;
    }
}

const sPayNode* CPayEngine::GetPayNode(int serial) const {
    auto found = m_mapPay.find(serial);
    return found == m_mapPay.end() ? nullptr : found->second.get();
}
