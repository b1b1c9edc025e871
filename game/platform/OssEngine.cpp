/*
 * Sends analytics, ad and price requests to the host and acts on its answers. Create ties three
 * host events to AdCallBack, RewardCall and updatePrice; before it runs and after Close those
 * answers go unheard here, while requests still go out. An ad result is only passed on as a game
 * event, a reward is checked and credited to the pack, and a price delivery refills the table that
 * GetGoodPrise reads.
 */
#include "game/platform/OssEngine.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/IGoodDataLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/ISL_Object.h"
#include "game/platform/HostBridge.h"
#include "game/platform/PlatformPlayer.h"
#include "game/script/StringUtil.h"

namespace {

// A missing global, data center or loader counts as unknown goods, so RewardCall refuses a reward
// it cannot check.
bool KnownGoods(int goodsId) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IGoodDataLoader* goods = data ? data->GetGoodDataLoader() : nullptr;
    return goods && goods->GetGoodData(goodsId);
}

}  // namespace

int COssEngine::Create() {
    // The three lambdas capture this, so they must not outlive the engine; Close or the
    // destructors of the listener members remove them. Calling Create again replaces the listeners
    // instead of doubling them.
    m_adListener.Listen("adCallback", [this](engine::EventCustom* event) {
        if (const auto* pair = FirstPair<HostIntMap>(event)) AdCallBack(pair->first, pair->second);
    });
    m_rewardListener.Listen("rewardCallback", [this](engine::EventCustom* event) {
        if (const auto* pair = FirstPair<HostIntMap>(event)) RewardCall(pair->first, pair->second);
    });
    m_priceListener.Listen("shopPrice", [this](engine::EventCustom* event) {
        if (const auto* pair = FirstPair<HostTextMap>(event)) updatePrice(pair->first, pair->second);
    });
    return 1;
}

void COssEngine::Close() {
    m_adListener.Stop();
    m_rewardListener.Stop();
    m_priceListener.Stop();
}

void COssEngine::OssEvent(std::string a, std::string b, std::string c) { Helper_OssEvent(a, b, c); }

void COssEngine::OssLevel(std::string name, int n) { Helper_OssLevel(name, n); }

void COssEngine::PlayAd(eADType type, int arg) {
    ISL_Player* player = platform::MainPlayer();
    // Without a main player there is no ad removal to consult, and the ad is requested.
    if (player && player->GetNumProp(PROP_NO_ADS) > 0) return;
    Helper_PlayAd(type, arg);
}

void COssEngine::HideAd(eADType type, int arg) { Helper_HideAd(type, arg); }

void COssEngine::Notify(std::string a, std::string b) { Helper_Notify(a, b); }

void COssEngine::GetShopInfo() { Helper_GetShopInfo(); }

std::string COssEngine::GetGoodPrise(std::string productId) {
    // A lookup with find leaves the table unchanged for an unknown id, where operator[] would
    // insert an empty price.
    auto found = m_mapPrice.find(productId);
    return found == m_mapPrice.end() ? std::string() : found->second;
}

void COssEngine::rateUs() {
    OssEvent("Function", "Rate Us", "Begin");
    Helper_Discoud();
}

void COssEngine::AdCallBack(int a, int b) {
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    // The payload lives on this frame, so a subscriber must copy the two ints and not keep the
    // pointer.
    int payload[2] = {a, b};
    events->FireExecute(EVENT_AD_RESULT, SOURCE_TYPE_GAME, 0, reinterpret_cast<char*>(payload),
                        static_cast<int>(sizeof(payload)));
}

void COssEngine::RewardCall(int goodsId, int count) {
    if (count <= 0) {
        engine::logf(engine::LogLevel::Warning, "reward: %d of goods %d is not a reward; ignored", count, goodsId);
        return;
    }
    if (!KnownGoods(goodsId)) {
        engine::logf(engine::LogLevel::Warning, "reward: goods %d is not in the goods table; ignored", goodsId);
        return;
    }
    ISL_Player* player = platform::MainPlayer();
    IContainer* pack = platform::MainContainer(player);
    // Leaving before the popup means the player is not shown a reward that has no pack to go into.
    if (!pack) return;
    platform::ShowRewardPopup(goodsId, count);
    pack->AddGoods(goodsId, count);
    // The popup saved before the goods were added; saving again now means a kill
    // right after the reward does not lose it.
    player->Save();
    // Going through PlayAd keeps the ad-removal check, and asking after the save means the reward
    // is already saved by then.
    PlayAd(AD_TYPE_INTERSTITIAL, 2);
}

void COssEngine::updatePrice(const std::string& prices, const std::string& productIds) {
    std::vector<std::string> priceList;
    std::vector<std::string> idList;
    CStringUtil::ToStrKenize(prices.c_str(), "+", priceList);
    CStringUtil::ToStrKenize(productIds.c_str(), "+", idList);
    if (priceList.size() != idList.size()) {
        engine::logf(engine::LogLevel::Warning,
                     "prices: %zu prices for %zu store products; only the first %zu are priced",
                     priceList.size(), idList.size(), std::min(priceList.size(), idList.size()));
    }
    m_mapPrice.clear();
    // Pairs go by position: prices "1+2+3" with ids "a+b" give a the price 1 and b the price 2,
    // and 3 is unused. An id listed twice keeps its last price.
    for (size_t i = 0; i < idList.size() && i < priceList.size(); ++i) m_mapPrice[idList[i]] = priceList[i];
    IClientGlobal* global = GetClientGlobal();
    if (IEventEngine* events = global ? global->GetEventEngine() : nullptr) {
        // Fired once the table is complete, so a subscriber that calls GetGoodPrise reads the new
        // prices.
        events->FireExecute(EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0);
    }
}
