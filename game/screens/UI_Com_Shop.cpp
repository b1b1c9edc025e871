/*
 * Builds the shop's list from the config table, sends purchases to the payment engine and books
 * what comes back. m_listed ties everything together: entry i of the list view belongs to shop id
 * m_listed[i], so price updates and captions find their row by index. Showing the window starts a
 * one-second timer that runs updateLimit, which works out both offers' state from the player's
 * properties and stops the timer once the limited offer is over. A click goes through onClickItem
 * to SendPay, and the answer returns later in OnReceiveResult, which changes the properties first
 * and then redraws from them.
 */
#include "game/screens/UI_Com_Shop.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/core/ITimerAxis.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/IShopConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/screens/ScreenAccess.h"
#include "game/script/StringUtil.h"
#include "game/ui/CommonTips.h"

namespace {
// Null as long as any link of the chain is missing, so callers test the result.
IShopConfigLoader* ShopTable() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    return data ? data->GetShopConf() : nullptr;
}

// An empty string stands for "no price", both here without an advert engine and in OnExecute,
// which then keeps the old title.
std::string Price(const std::string& productId) {
    IOssEngine* ads = screens::Ads();
    return ads ? ads->GetGoodPrise(productId) : "";
}

// Passes a null parent on as a null result, so lookups can be nested without a test at each step.
engine::Node* Child(engine::Node* from, const std::string& name) {
    return from ? CUIBase::SeekNodeFromRootNode(from, name) : nullptr;
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// A null node, or one that is not an ImageView, is left alone.
void LoadPicture(engine::Node* node, const std::string& frame) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

// Whole seconds, the unit in which updateLimit compares this with PROP_FIRST_LOGIN_TIME and
// kOfferSeconds.
long long NowSeconds() { return engine::Clock::current().nowMicros() / 1000000; }
}  // namespace

// The timer, the event engine and the payment engine have all been given this object's pointer, so
// each must drop it before the object goes. The subscription is still there only if OnFreeWiget
// has not run, which m_bSubscribed tells.
CUI_Com_Shop::~CUI_Com_Shop() {
    KillTick();
    if (m_bSubscribed) {
        if (IEventEngine* events = screens::Events()) events->UnSubscibe(this, EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0);
    }
    if (IPayEngine* pay = screens::Payments()) pay->ForgetHandler(this);
}

const std::vector<std::string>& CUI_Com_Shop::GetWidgetNames() const {
    static const std::vector<std::string> names = {
        "imgBg",    "BtClose", "listView", "panelItem", "imgLimit", "BtLimit", "Img_LimitEnd", "Img_Time",
        "lbTime",   "imgNovice", "BtNovice", "Img_NoviceEnd", "ImgFirstTips", "imgLable", "ImgIcon", "lbNum",
        "lbTips",   "ImgAd",   "ImgFirst", "BtClick"};
    return names;
}

// Null for an index past the end or when the list is not loaded; Child passes that null on.
engine::Node* CUI_Com_Shop::Entry(size_t i) {
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"));
    return list && i < list->getItems().size() ? list->getItem(i) : nullptr;
}

bool CUI_Com_Shop::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { onClose(); });
    screens::BindRelease(GetNode("BtLimit"), [this]() { onClickItem(kLimitOffer); });
    screens::BindRelease(GetNode("BtNovice"), [this]() { onClickItem(kNoviceOffer); });

    m_listed.clear();
    if (IShopConfigLoader* table = ShopTable()) table->GetAllShopInfo(m_listed);
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"));
    auto* model = dynamic_cast<engine::ui::Widget*>(GetNode("panelItem"));
    if (list && model) {
        list->setItemModel(model);
        // Entries already in the list would shift the indexes and break the match between entry i
        // and m_listed[i].
        list->removeAllItems();
        list->setScrollBarEnabled(false);
        const bool noAds = fight::Prop(PROP_NO_ADS) != 0;
        // A row missing from the table leaves no entry: m_listed keeps the ids made.
        std::vector<int> ids;
        // Moves the table's ids aside and leaves m_listed empty, to be refilled with the ids that
        // really get an entry.
        ids.swap(m_listed);
        for (int id : ids) {
            const sShopConfig* row = screens::ShopRow(id);
            if (!row) continue;
            // m_listed.size() is the number of entries made so far, hence the next index. With ids
            // 1, 2, 3 and no row for 2, id 1 gets entry 0 and id 3 gets entry 1.
            list->insertDefaultItem(m_listed.size());
            engine::Node* entry = list->getItem(m_listed.size());
            m_listed.push_back(id);
            if (engine::Node* label = Child(entry, "imgLable")) {
                if (row->tipPng.empty()) {
                    label->setVisible(false);
                } else {
                    LoadPicture(label, row->tipPng);
                }
            }
            LoadPicture(Child(entry, "ImgIcon"), row->iconPng);
            screens::SetText(Child(entry, "lbNum"), std::to_string(row->Coins));
            screens::SetText(Child(entry, "lbTips"), row->Tips);
            // The badge marks a pack that removes adverts, so it is pointless for a player who
            // already has that.
            if (engine::Node* badge = Child(entry, "ImgAd")) badge->setVisible(row->NoAds == 1 && !noAds);
            if (auto* buy = dynamic_cast<engine::ui::Button*>(Child(entry, "BtClick"))) {
                // The tag carries the shop id; the release handler reads it back from the button
                // when it is pressed.
                buy->setActionTag(id);
                buy->setTitleText("$ " + row->Dollar + ".00");
                screens::BindRelease(buy, [this, buy]() { onClickItem(buy->getActionTag()); });
            }
        }
    }
    if (IEventEngine* events = screens::Events()) {
        m_bSubscribed = events->Subscibe(this, EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0, "从Googleplay下发的数据");
    }
    // Called after subscribing, so that a price event raised during this very call already finds
    // its handler.
    if (IOssEngine* ads = screens::Ads()) ads->GetShopInfo();
    return true;
}

// Clearing the flag keeps the destructor from unsubscribing a second time, and a later load
// subscribes afresh.
void CUI_Com_Shop::OnFreeWiget() {
    if (m_bSubscribed) {
        if (IEventEngine* events = screens::Events()) events->UnSubscibe(this, EVENT_PRICES_UPDATED, SOURCE_TYPE_GAME, 0);
        m_bSubscribed = false;
    }
    KillTick();
}

void CUI_Com_Shop::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    // Started before updateLimit, which kills the timer again if the offer is over; in the other
    // order a finished offer would be left with a running timer.
    if (ITimerAxis* timers = screens::Timers()) timers->SetTimer(kTickTimer, 1000, this, 0, "CUI_Com_Shop countdown");
    screens::BounceIn(GetNode("imgBg"));
    updateLimit();
    updateView();
}

void CUI_Com_Shop::OnHidePre() { KillTick(); }

void CUI_Com_Shop::KillTick() {
    if (ITimerAxis* timers = screens::Timers()) timers->KillTimer(kTickTimer, this);
}

void CUI_Com_Shop::OnTimer(unsigned int id) {
    if (id == kTickTimer) updateLimit();
}

void CUI_Com_Shop::onClose() {
    engine::Node* body = GetNode("imgBg");
    if (!body) {
        Hide();
        return;
    }
    // Ends an entrance animation still running on the body, which would otherwise work against the
    // shrinking. A second press simply starts the closing anew.
    body->stopAllActions();
    // Hide waits for the 0.3 s shrink to finish; without the body there is nothing to animate and
    // the window hides at once.
    body->runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.3f, 0.f), 2.f),
                                             engine::CallFunc::create([this]() { Hide(); })));
}

void CUI_Com_Shop::onClickItem(int shopId) {
    sShopConfig* row = screens::ShopRow(shopId);
    IPayEngine* pay = screens::Payments();
    if (!row || !pay) return;
    // Raised only after the checks, so a missing row or engine leaves no indicator up, and before
    // SendPay, so that an answer given during the call finds it already started. OnReceiveResult
    // takes it down.
    m_wait.Start();
    pay->SendPay(this, shopId, 0, row, "");
}

// Runs on show, on each tick and after an offer is bought. It only ever ends an offer on screen;
// nothing here brings the buy button back.
void CUI_Com_Shop::updateLimit() {
    engine::Node* limit = GetNode("imgLimit");
    engine::Node* novice = GetNode("imgNovice");
    if (!limit || !novice || !GetNode("listView")) return;
    engine::Node* firstTips = GetNode("ImgFirstTips");
    const long long first = fight::Prop(PROP_FIRST_LOGIN_TIME);
    const long long now = NowSeconds();
    engine::Node* time = GetNode("lbTime");
    // The offer ends when 172800 s have passed: at 172799 s it still runs and the clock gets 1 s,
    // at 172800 s the test is true.
    if (fight::Prop(PROP_LIMIT_OFFER_BOUGHT) > 0 || now - first > kOfferSeconds - 1) {
        engine::Node* end = Child(limit, "Img_LimitEnd");
        engine::Node* buy = Child(limit, "BtLimit");
        engine::Node* clock = Child(limit, "Img_Time");
        if (end && buy && clock && time) {
            end->setVisible(true);
            buy->setVisible(false);
            clock->setVisible(false);
            time->setVisible(false);
        }
        // Outside the node check, so the ticking stops even if the layout lacks one of the four
        // nodes.
        KillTick();
        SetShown(firstTips, false);
    }
    // The novice offer has no time limit here: only its purchase flag closes it.
    if (fight::Prop(PROP_NOVICE_BOUGHT) == 1) {
        engine::Node* end = Child(novice, "Img_NoviceEnd");
        engine::Node* buy = Child(novice, "BtNovice");
        if (end && buy) {
            end->setVisible(true);
            buy->setVisible(false);
        }
        SetShown(firstTips, false);
    }
    if (time) screens::SetText(time, CStringUtil::shiftTime(static_cast<int>(first - now + kOfferSeconds)));
}

// Before the first purchase each caption shows the extra coins the doubling brings: a row of 500
// reads "+500", as OnReceiveResult would credit 1000. Afterwards the captions return to the
// table's text.
void CUI_Com_Shop::updateView() {
    engine::Node* firstTips = GetNode("ImgFirstTips");
    const bool firstOpen = fight::Prop(PROP_FIRST_PAY_DONE) < 1;
    SetShown(firstTips, true);
    if (!firstOpen) SetShown(firstTips, false);
    for (size_t i = 0; i < m_listed.size(); ++i) {
        engine::Node* entry = Entry(i);
        engine::Node* badge = Child(entry, "ImgFirst");
        engine::Node* caption = Child(entry, "lbTips");
        const sShopConfig* row = screens::ShopRow(m_listed[i]);
        if (!badge || !caption || !row) continue;
        badge->setVisible(firstOpen);
        screens::SetText(caption, firstOpen ? "+" + std::to_string(row->Coins) : row->Tips);
    }
}

void CUI_Com_Shop::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                             int nLen) {
    (void)bSrcType;
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID != EVENT_PRICES_UPDATED) return;
    for (size_t i = 0; i < m_listed.size(); ++i) {
        const sShopConfig* row = screens::ShopRow(m_listed[i]);
        if (!row) continue;
        const std::string price = Price(row->googleCode);
        engine::Node* buy = Child(Entry(i), "BtClick");
        // Without a store price the title set at load stays.
        if (!price.empty() && buy) screens::SetText(buy, price);
    }
    if (engine::Node* limit = GetNode("BtLimit")) {
        const std::string price = Price(kLimitProduct);
        if (price.empty()) return;
        screens::SetText(limit, price);
    }
    if (engine::Node* novice = GetNode("BtNovice")) {
        const std::string price = Price(kNoviceProduct);
        if (!price.empty()) screens::SetText(novice, price);
    }
}

void CUI_Com_Shop::OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) {
    (void)parameter;
    (void)data;
    // Comes before the result is looked at, so a cancelled or failed payment also takes the
    // indicator down.
    m_wait.Done();
    if (result != PAY_RESULT_PAID) return;
    IContainer* coins = fight::MainContainer();
    const sShopConfig* row = screens::ShopRow(itemId);
    if (!fight::PackPart() || !coins || !row) return;
    int credited = row->Coins;
    // A first pack of 500 coins credits 1000 and sets the flag. The limited offer neither doubles
    // nor uses up the flag, so a player who starts with it still gets the next pack doubled.
    if (fight::Prop(PROP_FIRST_PAY_DONE) == 0 && itemId != kLimitOffer) {
        credited = 2 * row->Coins;
        fight::SetProp(PROP_FIRST_PAY_DONE, 1);
        // Needs the flag already set: it then hides the first-purchase badges.
        updateView();
    }
    if (row->NoAds == 1) fight::SetProp(PROP_NO_ADS, 1);
    coins->AddGoods(GOODS_COIN, credited);
    fight::SavePlayer();
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = credited;
    tips.param = 0;
    // 0 tells the popup that the balance already holds the coins, so it subtracts them for its
    // starting count: after a credit of 500 to 1500, it counts from 1000.
    tips.creditPending = 0;
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    if (itemId == kLimitOffer) {
        fight::SetProp(PROP_LIMIT_OFFER_BOUGHT, 1);
        updateLimit();
    }
    if (itemId == kNoviceOffer) {
        fight::SetProp(PROP_NOVICE_BOUGHT, 1);
        updateLimit();
    }
    fight::RecordAchieve(5);
    // The offers' flags are part of what was bought: saved with it.
    if (itemId == kLimitOffer || itemId == kNoviceOffer) fight::SavePlayer();
}
