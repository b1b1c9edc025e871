/*
 * Sells one offer through the payment service and applies the purchase when the answer comes.
 * onClickItem passes this object as the handler, and OnReceiveResult looks the shop row up again
 * by the answered id, so between the two the window keeps nothing but the waiting indicator. A
 * separate event subscription updates the price on the button. Both links hold a pointer to the
 * window, so the destructor cuts both.
 */
#include "game/screens/UI_Com_NewPackage.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/IShopConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

CUI_Com_NewPackage::~CUI_Com_NewPackage() {
    Unsubscribe();
    // An answer that arrives after destruction would otherwise call into freed memory.
    if (IPayEngine* pay = screens::Payments()) pay->ForgetHandler(this);
}

const std::vector<std::string>& CUI_Com_NewPackage::GetWidgetNames() const {
    static const std::vector<std::string> names = {"imgBg", "imgGuang", "BtClose", "BtClick"};
    return names;
}

bool CUI_Com_NewPackage::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { Hide(); });
    screens::BindRelease(GetNode("BtClick"), [this]() { onClickItem(kPackage); });
    if (IEventEngine* events = screens::Events()) {
        m_bSubscribed = events->Subscibe(this, EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0, "从Googleplay下发的数据");
    }
    return true;
}

void CUI_Com_NewPackage::OnFreeWiget() { Unsubscribe(); }

void CUI_Com_NewPackage::Unsubscribe() {
    // The flag makes a second call do nothing, as the destructor runs this again after
    // OnFreeWiget.
    if (!m_bSubscribed) return;
    m_bSubscribed = false;
    if (IEventEngine* events = screens::Events()) events->UnSubscibe(this, EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0);
}

void CUI_Com_NewPackage::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    screens::BounceIn(GetNode("imgBg"));
    engine::Node* glow = GetNode("imgGuang");
    if (!glow) return;
    glow->stopAllActions();
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.8f),
                                                                           engine::ScaleTo::create(0.3f, 1.f))));
    screens::AdAfterOpening(GetRootNode());
}

void CUI_Com_NewPackage::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                                   char* pData, int nLen) {
    (void)bSrcType;
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID != EVENT_PRICES_UPDATED) return;
    engine::Node* buy = GetNode("BtClick");
    IOssEngine* ads = screens::Ads();
    if (!buy || !ads) return;
    const std::string price = ads->GetGoodPrise(kProduct);
    // An empty price leaves the button's current title in place.
    if (!price.empty()) screens::SetText(buy, price);
}

void CUI_Com_NewPackage::onClickItem(int shopId) {
    sShopConfig* row = screens::ShopRow(shopId);
    IPayEngine* pay = screens::Payments();
    if (!row || !pay) return;
    // Started once the row and the service are known to exist, so a refused click leaves no
    // indicator up, and before SendPay, so an answer given inside that call still finds the wait
    // started.
    m_wait.Start();
    pay->SendPay(this, shopId, 0, row, "");
}

void CUI_Com_NewPackage::OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) {
    (void)parameter;
    (void)data;
    // Ends the wait whatever the result, so an unpaid answer does not leave the indicator up.
    m_wait.Done();
    IContainer* coins = fight::MainContainer();
    const sShopConfig* row = screens::ShopRow(itemId);
    if (result != PAY_RESULT_PAID || !fight::PackPart() || !coins || !row) return;
    if (row->NoAds == 1) fight::SetProp(PROP_NO_ADS, 1);
    fight::SetProp(PROP_NEW_PACKAGE_BOUGHT, 1);
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = row->Coins;
    tips.param = 0;
    tips.creditPending = 1;
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    coins->AddGoods(GOODS_COIN, row->Coins);
    // Comes after AddGoods, so this save holds the properties set above and the coins together.
    fight::SavePlayer();
    fight::RecordAchieve(5);
    Hide();
}
