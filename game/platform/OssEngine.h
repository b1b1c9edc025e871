#pragma once
// COssEngine: the ads and analytics engine (see IOssEngine). Owns the price list
// of the host's last delivery (store product id -> price text, replaced whole by
// each delivery, not saved) and its three host listeners.
#include <map>
#include <string>

#include "game/platform/HostListener.h"
#include "game/platform/IOssEngine.h"

class COssEngine : public IOssEngine {
public:
    COssEngine() = default;
    ~COssEngine() override = default;
    COssEngine(const COssEngine&) = delete;
    COssEngine& operator=(const COssEngine&) = delete;

    void OssEvent(std::string a, std::string b, std::string c) override;
    void OssLevel(std::string name, int n) override;
    void PlayAd(eADType type, int arg) override;
    void HideAd(eADType type, int arg) override;
    void Notify(std::string a, std::string b) override;
    void GetShopInfo() override;
    std::string GetGoodPrise(std::string productId) override;
    void rateUs() override;
    int Create() override;
    void Close() override;

    // The host's answers, as its listeners call them.
    // "adCallback" {a: b}: fires EVENT_AD_RESULT with {int a, int b}.
    void AdCallBack(int a, int b);
    // "rewardCallback" {goods id: count}: a known goods id and a count above 0 open
    // the reward popup (credit pending), add count to the pack's main container,
    // save the player, then PlayAd(1, 2). Anything else is logged and ignored.
    void RewardCall(int goodsId, int count);
    // "shopPrice" {prices: product ids}: both split at "+"; product id i gets
    // price i for every i both lists have; then EVENT_PRICES_UPDATED.
    void updatePrice(const std::string& prices, const std::string& productIds);

private:
    std::map<std::string, std::string> m_mapPrice;
    CHostListener m_adListener;
    CHostListener m_rewardListener;
    CHostListener m_priceListener;
};
