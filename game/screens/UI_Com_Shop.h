#pragma once
// CUI_Com_Shop, the shop "UI_Com_Shop" of the common layout: the coin packs of
// the shop table (show type 1, ascending id) as entries of "listView" made from
// the template "panelItem", the limited-time offer (shop id 8, "BtLimit") that
// runs 48 hours from the first login with a countdown in "lbTime", and the novice
// offer (shop id 7, "BtNovice"); each offer is bought once.
//
// A buy button sends the purchase to the payment engine, with the waiting
// indicator up until the store answers. A paid answer credits the row's coins,
// doubled on the player's first purchase unless it is the limited-time offer,
// sets the purchase flags (first purchase, no ads, the offers), saves, shows the
// reward popup and records the purchase achievement. Any other answer changes
// nothing. Store prices replace the table's "$ N.00" titles when they arrive.
//
// Timer 1 ticks the countdown once a second while shown and the offer runs. The
// price subscription lives from widget load to widget free. Main thread only.
// The buttons act on release and then play "click.mp3".
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/core/TimerHandler.h"
#include "game/platform/IPayEngine.h"
#include "game/screens/PurchaseWait.h"
#include "game/ui/UIBase.h"

class CUI_Com_Shop : public CUIBase, public IPayEngineHandler, public TimerHandler, public IEventExecuteSink {
public:
    static constexpr int kLimitOffer = 8;
    static constexpr int kNoviceOffer = 7;
    static constexpr const char* kLimitProduct = "com.vesk.tibra.word2";
    static constexpr const char* kNoviceProduct = "com.vesk.tibra.word5l";
    static constexpr int kOfferSeconds = 172800;  // 48 hours
    static constexpr unsigned int kTickTimer = 1;

    CUI_Com_Shop() : CUIBase("UI_Com_Shop", "UI_Com_Shop.json") {}
    ~CUI_Com_Shop() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHidePre() override;
    void OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) override;
    void OnTimer(unsigned int id) override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void onClickItem(int shopId);
    void updateLimit();
    void updateView();
    void onClose();

    const std::vector<int>& GetListed() const { return m_listed; }

private:
    engine::Node* Entry(size_t i);
    void KillTick();

    std::vector<int> m_listed;  // the listed shop ids, in entry order
    bool m_bSubscribed = false;
    CPurchaseWait m_wait;
};
